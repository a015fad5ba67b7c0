#pragma once

#include <string>

// Whether a byte of UTF-8 text continues a character rather than starts one.
constexpr bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The UTF-8 of a character; nothing for 0, a surrogate or what lies past
// Unicode's last character, which no text holds.
inline std::string Utf8Of(char32_t c)
{
    std::string text;
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return text;
    }
    if (c < 0x80) {
        text += static_cast<char>(c);
        return text;
    }
    // The lead byte's marker and how many continuation bytes follow it.
    const int more = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(kLead[more] | (c >> (6 * more)));
    for (int shift = 6 * (more - 1); shift >= 0; shift -= 6) {
        text += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
    }
    return text;
}
