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

// How many characters a paste into a one-line edit brings: the clipboard's
// text up to its first line break, where the edit control stops.
std::size_t ClipboardFirstLineLength(HWND owner)
{
    std::size_t length = 0;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) {
        return 0;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *text = static_cast<const wchar_t *>(GlobalLock(data))) {
            const std::wstring_view whole(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
            length = std::min(whole.size(), whole.find_first_of(L"\r\n"));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return length;
}
