#pragma once

// Whether a byte of UTF-8 text continues a character rather than starts one.
constexpr bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
