#pragma once

// Reading the windows of another process, as Windows' own accessibility and
// test tools do: their texts and places, and a control found by its name.
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>

// How long, in ms, a test waits for anything the program is asked to do.
// Every wait ends as soon as it is done; the longest is an input method's
// commit of 100,000 characters, which come as as many posted messages, and
// which Wine's message queue has been seen to take over 20 s to hand over.
constexpr DWORD kPatience = 45000;

inline std::string Narrow(const std::wstring &text)
{
    const int size = static_cast<int>(text.size());
    std::string narrow(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), size, nullptr, 0, nullptr, nullptr)),
                       '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), size, narrow.data(), static_cast<int>(narrow.size()), nullptr, nullptr);
    return narrow;
}

inline std::wstring Widen(const std::string &text)
{
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// A message sent to a window of another process and answered: the answer,
// or none where the program did not take it within kPatience (busy past
// that, or gone). A message sent so waits however long the program is busy
// before that, where SMTO_ABORTIFHUNG would give up at once on a program
// that has not looked at its queue for five seconds.
inline std::optional<DWORD_PTR> Answer(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kPatience, &answer)) {
        return std::nullopt;
    }
    return answer;
}

// The text of a window of another process, which only a message can read.
inline std::wstring TextOf(HWND window)
{
    const std::optional<DWORD_PTR> length = Answer(window, WM_GETTEXTLENGTH);
    if (!length) {
        return L"<no answer>";
    }
    std::wstring text(*length + 1, L'\0');
    const std::optional<DWORD_PTR> copied = Answer(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    if (!copied) {
        return L"<no answer>";
    }
    text.resize(*copied);
    return text;
}

inline RECT BoundsOf(HWND window)
{
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

// The control of a form that carries this name, as the forms layer names
// each control's window with a property.
inline HWND ControlNamed(HWND form, const std::string &name)
{
    struct Search
    {
        std::wstring name;
        HWND found = nullptr;
    } search{Widen(name)};
    EnumChildWindows(form, [](HWND child, LPARAM context) {
        auto &s = *reinterpret_cast<Search *>(context);
        if (GetPropW(child, s.name.c_str()) != nullptr) {
            s.found = child;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Puts a text on the clipboard, in place of whatever it held.
inline bool SetClipboardText(const std::wstring &text)
{
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    bool set = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!set) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    return set;
}

inline std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}
