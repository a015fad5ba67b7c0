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

struct Encoded
{
    char bytes[3]{};
    std::size_t size = 0;
};

// The UTF-8 of a character of the Basic Multilingual Plane.
constexpr Encoded Utf8Of(char32_t c)
{
    if (c < 0x80) {
        return {{static_cast<char>(c)}, 1};
    }
    if (c < 0x800) {
        return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}, 2};
    }
    return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))},
            3};
}

inline constexpr auto kUtf8LineBreaks = [] {
    std::array<Encoded, std::size(kLineBreaks)> encoded{};
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        encoded[i] = Utf8Of(kLineBreaks[i]);
    }
    return encoded;
}();

} // namespace line_breaks_detail

// How many bytes of UTF-8 text its first line break takes where the text
// starts with one ("\r\n" is one break), or 0.
constexpr std::size_t LineBreakLength(std::string_view utf8)
{
    if (utf8.starts_with("\r\n")) {
        return 2;
    }
    for (const line_breaks_detail::Encoded &lineBreak : line_breaks_detail::kUtf8LineBreaks) {
        if (utf8.starts_with(std::string_view(lineBreak.bytes, lineBreak.size))) {
            return lineBreak.size;
        }
    }
    return 0;
}
