/*
 * Converts text between UTF-8 and UTF-16 in two passes, one to measure and one to fill, and builds
 * lower-casing and the reading and writing of window text on that.
 */
#include "Win32Forms.h"

#include "ApplicationTitle.h"

#include <stdexcept>
#include <utility>

namespace {

// The conversion calls take an int count, in which -1 would mean NUL-terminated, so a larger size
// throws rather than wraps.
int Length(std::size_t size)
{
    if (!std::in_range<int>(size)) {
        throw std::length_error("Text too long");
    }
    return static_cast<int>(size);
}

} // namespace

std::wstring Widen(std::string_view utf8)
{
    // The API rejects a zero length as an error.
    if (utf8.empty()) {
        return {};
    }
    // Without MB_ERR_INVALID_CHARS a malformed sequence becomes U+FFFD.
    const int length = Length(utf8.size());
    // An explicit length keeps embedded NULs and counts no terminator: the two bytes of "é" give
    // one unit.
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Narrow(std::wstring_view utf16)
{
    if (utf16.empty()) {
        return {};
    }
    // Without WC_ERR_INVALID_CHARS an unpaired surrogate becomes U+FFFD.
    const int length = Length(utf16.size());
    std::string narrow(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, narrow.data(), static_cast<int>(narrow.size()), nullptr,
                        nullptr);
    return narrow;
}

std::string LowerCase(std::string_view text)
{
    std::wstring wide = Widen(text);
    CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Narrow(wide);
}

std::wstring WideTextOf(HWND window)
{
    // One more for the terminator GetWindowTextW writes; resizing to the count it returns drops
    // that again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string TextOf(HWND window)
{
    return Narrow(WideTextOf(window));
}

void SetTextOf(HWND window, const std::string &text)
{
    // The window's text ends at the first NUL.
    SetWindowTextW(window, Widen(text).c_str());
}
