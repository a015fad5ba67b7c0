// The clipboard: what the labels' Copy and the boxes' Ctrl+C put there, and
// what a paste into the entry would bring.
#include "Win32Forms.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string_view>

bool CopyToClipboard(HWND owner, const std::wstring &text)
{
    if (!OpenClipboard(owner)) {
        return false;
    }
    bool copied = false;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (EmptyClipboard()) {
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void *locked = GlobalLock(memory)) {
                std::memcpy(locked, text.c_str(), bytes);
                GlobalUnlock(memory);
                // The clipboard owns the memory once it has taken it.
                copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            if (!copied) {
                GlobalFree(memory);
            }
        }
    }
    CloseClipboard();
    return copied;
}

// What a paste into a one-line entry brings: the clipboard's text up to its
// first line break of any kind, as the Qt entry takes it. (The edit
// controls of Windows and of Wine stop at different ones.)
std::wstring ClipboardFirstLine(HWND owner)
{
    std::wstring line;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) {
        return line;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *text = static_cast<const wchar_t *>(GlobalLock(data))) {
            const std::wstring_view whole(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
            line = whole.substr(0, whole.find_first_of(L"\r\n\u2028\u2029"));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return line;
}
