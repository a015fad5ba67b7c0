#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

// The characters that end a line, the same on every platform: a carriage
// return, a line feed (the two together end one line), and Unicode's line
// and paragraph separators. A one-line entry takes a pasted text up to the
// first of them; a box breaks its lines at each.
inline constexpr char16_t kLineBreaks[] = {u'\r', u'\n', u'\u2028', u'\u2029'};

// The same characters in UTF-8, in the same order.
inline constexpr std::string_view kUtf8LineBreaks[] = {"\r", "\n", "\u2028", "\u2029"};
static_assert(std::size(kUtf8LineBreaks) == std::size(kLineBreaks));

// Where the first line of UTF-16 text ends, Qt's and Windows' alike: at its
// first line break, or at its end.
template <typename Char>
std::size_t FirstLineLength(const Char *text, std::size_t length)
{
    static_assert(sizeof(Char) == 2, "UTF-16 code units");
    const Char *end = std::find_first_of(text, text + length, std::begin(kLineBreaks), std::end(kLineBreaks),
                                         [](Char unit, char16_t lineBreak) { return static_cast<char16_t>(unit) == lineBreak; });
    return static_cast<std::size_t>(end - text);
}

// How many bytes of UTF-8 text its first line break takes where the text
// starts with one ("\r\n" is one break), or 0.
constexpr std::size_t LineBreakLength(std::string_view utf8)
{
    if (utf8.starts_with("\r\n")) {
        return 2;
    }
    for (const std::string_view lineBreak : kUtf8LineBreaks) {
        if (utf8.starts_with(lineBreak)) {
            return lineBreak.size();
        }
    }
    return 0;
}

// The bytes that a line break's UTF-8 starts with, so that text is searched
// for them rather than tried for a break at every byte.
inline constexpr auto kLineBreakLeads = [] {
    std::array<char, std::size(kUtf8LineBreaks)> leads{};
    std::transform(std::begin(kUtf8LineBreaks), std::end(kUtf8LineBreaks), leads.begin(),
                   [](std::string_view lineBreak) { return lineBreak.front(); });
    return leads;
}();

// The first line break of UTF-8 text from byte `from` on: where it starts
// and how many bytes it takes, or the text's size and 0 where there is none.
struct LineBreakAt
{
    std::size_t start;
    std::size_t length;
};

constexpr LineBreakAt FindLineBreak(std::string_view utf8, std::size_t from)
{
    const std::string_view leads(kLineBreakLeads.data(), kLineBreakLeads.size());
    for (std::size_t at = utf8.find_first_of(leads, from); at != std::string_view::npos;
         at = utf8.find_first_of(leads, at + 1)) {
        if (const std::size_t length = LineBreakLength(utf8.substr(at)); length != 0) {
            return {at, length};
        }
    }
    return {utf8.size(), 0};
}
