#include "Win32Forms.h"

#include "ApplicationTitle.h"

#include <commctrl.h>

namespace {

std::wstring ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Whether the window is that of one of the application's forms.
bool IsFormWindow(HWND window, const std::vector<TForm *> &forms)
{
    for (const TForm *form : forms) {
        if (WindowOf(*form) == window) {
            return true;
        }
    }
    return false;
}

} // namespace

TApplication::TApplication(int & /*argc*/, char ** /*argv*/) : m_impl(std::make_unique<Impl>())
{
    m_impl->instance = GetModuleHandleW(nullptr);
    Application = this;
}

void TApplication::Initialize()
{
    const std::wstring path = ExecutablePath();
    m_title = TitleFromFileName(Narrow(std::wstring_view(path).substr(path.find_last_of(L"\\/") + 1)));
    // Version 6 of the common controls, which the manifest asks for, draws
    // the controls in the system's visual style.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

int TApplication::RunMessageLoop()
{
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        // Tab, the arrow keys and access keys move about a form as in a
        // dialog. Enter and Escape become IDOK and IDCANCEL, which no control
        // of a form answers to.
        const HWND root = GetAncestor(message.hwnd, GA_ROOT);
        if (root != nullptr && IsFormWindow(root, m_forms) && IsDialogMessageW(root, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}
