#pragma once

#include "Utf8.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

// The characters that end a line, the same on every platform: a carriage
// return, a line feed (the two together end one line), and Unicode's line
// and paragraph separators. A one-line entry takes a pasted text up to the
// first of them; a box breaks its lines at each.
inline constexpr char32_t kLineBreaks[] = {U'\r', U'\n', U'\u2028', U'\u2029'};

// Where the first line of UTF-16 text ends, Qt's and Windows' alike: at its
// first line break, or at its end.
template <typename Char>
std::size_t FirstLineLength(const Char *text, std::size_t length)
{
    static_assert(sizeof(Char) == 2, "UTF-16 code units");
    const Char *end = std::find_first_of(text, text + length, std::begin(kLineBreaks), std::end(kLineBreaks),
                                         [](Char unit, char32_t lineBreak) { return static_cast<char32_t>(unit) == lineBreak; });
    return static_cast<std::size_t>(end - text);
}

// How many bytes of UTF-8 text its first line break takes where the text
// starts with one ("\r\n" is one break), or 0.
inline std::size_t LineBreakLength(std::string_view utf8)
{
    if (utf8.starts_with("\r\n")) {
        return 2;
    }
    for (const char32_t lineBreak : kLineBreaks) {
        if (const std::string encoded = Utf8Of(lineBreak); utf8.starts_with(encoded)) {
            return encoded.size();
        }
    }
    return 0;
}
