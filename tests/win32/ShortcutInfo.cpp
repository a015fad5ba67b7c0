// A Start-menu shortcut as the shell reads it, for the installer's test:
// which Programs folder holds NAME.lnk (all users' or the user's own), what
// it starts, in which folder, and with which icon.
//   shortcut_info.exe NAME
// prints four lines, FOLDER (common|user), TARGET, WORKING-DIRECTORY and
// ICON,INDEX, or ends with status 1 when there is no such shortcut.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <cstdio>
#include <string>

namespace {

using Microsoft::WRL::ComPtr;

std::string Narrow(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::wstring Widen(const char *text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    return wide;
}

std::wstring ProgramsFolder(int which)
{
    wchar_t path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathW(nullptr, which, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : L"";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: shortcut_info NAME\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return 1;
    }
    const std::wstring file = Widen(argv[1]) + L".lnk";
    int status = 1;
    for (const auto &[folder, name] : {std::pair{CSIDL_COMMON_PROGRAMS, "common"}, std::pair{CSIDL_PROGRAMS, "user"}}) {
        const std::wstring path = ProgramsFolder(folder) + L"\\" + file;
        ComPtr<IShellLinkW> link;
        ComPtr<IPersistFile> persisted;
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ||
            FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))) ||
            FAILED(link.As(&persisted)) || FAILED(persisted->Load(path.c_str(), STGM_READ))) {
            continue;
        }
        wchar_t target[MAX_PATH] = {};
        wchar_t directory[MAX_PATH] = {};
        wchar_t icon[MAX_PATH] = {};
        int index = 0;
        link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        link->GetWorkingDirectory(directory, MAX_PATH);
        link->GetIconLocation(icon, MAX_PATH, &index);
        std::printf("%s\n%s\n%s\n%s,%d\n", name, Narrow(target).c_str(), Narrow(directory).c_str(),
                    Narrow(icon).c_str(), index);
        status = 0;
        break;
    }
    CoUninitialize();
    return status;
}
