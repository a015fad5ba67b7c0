#pragma once

#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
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

namespace line_breaks_detail {

// The line breaks in UTF-8, and the bytes that they start with.
struct Encoded
{
    std::array<std::string, std::size(kLineBreaks)> breaks;
    std::string leads;
};

inline const Encoded &Utf8LineBreaks()
{
    static const Encoded encoded = [] {
        Encoded e;
        std::transform(std::begin(kLineBreaks), std::end(kLineBreaks), e.breaks.begin(), Utf8Of);
        for (const std::string &lineBreak : e.breaks) {
            e.leads += lineBreak.front();
        }
        return e;
    }();
    return encoded;
}

} // namespace line_breaks_detail

// How many bytes of UTF-8 text its first line break takes where the text
// starts with one ("\r\n" is one break), or 0.
inline std::size_t LineBreakLength(std::string_view utf8)
{
    if (utf8.starts_with("\r\n")) {
        return 2;
    }
    for (const std::string &lineBreak : line_breaks_detail::Utf8LineBreaks().breaks) {
        if (utf8.starts_with(lineBreak)) {
            return lineBreak.size();
        }
    }
    return 0;
}

// The first line break of UTF-8 text from byte `from` on: where it starts
// and how many bytes it takes, or the text's size and 0 where there is none.
struct LineBreakAt
{
    std::size_t start;
    std::size_t length;
};

inline LineBreakAt FindLineBreak(std::string_view utf8, std::size_t from)
{
    const std::string &leads = line_breaks_detail::Utf8LineBreaks().leads;
    for (std::size_t at = utf8.find_first_of(leads, from); at != std::string_view::npos;
         at = utf8.find_first_of(leads, at + 1)) {
        if (const std::size_t length = LineBreakLength(utf8.substr(at)); length != 0) {
            return {at, length};
        }
    }
    return {utf8.size(), 0};
}
