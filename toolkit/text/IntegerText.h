#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Converts text to a 32-bit signed integer, or throws EConvertError naming the
// whole text. Accepted, after any leading spaces (code 32 only):
//   decimal:      [+|-]digits, within the 32-bit signed range;
//   hexadecimal:  $, x, X, 0x or 0X, then hex digits, at most eight of them
//                 significant, read as a 32-bit two's-complement value.
// Nothing else is skipped or accepted; the text is read as bytes, so any
// character outside ASCII makes it invalid.
std::int32_t StrToInt(std::string_view text);

// Decimal digits, "-" when negative; no plus sign, padding or grouping.
std::string IntToStr(std::int32_t value);
