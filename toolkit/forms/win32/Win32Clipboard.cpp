// The clipboard: what the labels' Copy and the boxes' Ctrl+C put there, and
// what a paste into the entry brings.
#include "Win32Forms.h"

#include "Clipboard.h"
#include "TApplication.h"

#include <cstring>
#include <cwchar>

std::wstring ClipboardText(HWND owner)
{
    std::wstring text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *locked = static_cast<const wchar_t *>(GlobalLock(data))) {
            text.assign(locked, wcsnlen(locked, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

namespace {

// The window that the user copied from, a form with its menu or a box, or
// else the main form, owns what is put there: a clipboard opened for no
// window cannot be written to once emptied.
HWND ClipboardOwner()
{
    if (const HWND active = GetActiveWindow()) {
        return active;
    }
    return Application != nullptr && Application->MainForm() != nullptr ? FormWindow(*Application->MainForm())
                                                                          : nullptr;
}

} // namespace

void CopyToClipboard(const std::string &utf8)
{
    const std::wstring text = Widen(utf8);
    if (!OpenClipboard(ClipboardOwner())) {
        return;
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
}
