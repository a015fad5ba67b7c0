#pragma once

// An oracle for the soak tests of both platforms, independent of the
// program's own conversion.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

// What an entry (UTF-8) stands for, worked out from the rules a user reads (leading
// blanks; decimal with a sign, or hexadecimal after $, x, X, 0x or 0X with at
// most eight significant digits, as 32-bit two's complement) and not by the
// program's own conversion; nothing when it is no integer.
inline std::optional<std::int32_t> ReferenceValue(const std::string &entry)
{
    std::string rest = entry.substr(std::min(entry.find_first_not_of(' '), entry.size()));
    const auto only = [](const std::string &text, const char *set) {
        return !text.empty() && text.find_first_not_of(set) == std::string::npos;
    };
    const auto significant = [](std::string digits) {
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        return digits;
    };
    for (const char *prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.rfind(prefix, 0) == 0) {
            const std::string digits = rest.substr(std::strlen(prefix));
            if (!only(digits, "0123456789ABCDEFabcdef") || significant(digits).size() > 8) {
                return std::nullopt;
            }
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::strtoull(digits.c_str(), nullptr, 16)));
        }
    }
    const bool negative = !rest.empty() && rest[0] == '-';
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
        rest.erase(0, 1);
    }
    if (!only(rest, "0123456789") || significant(rest).size() > 10) {
        return std::nullopt;
    }
    const long long value = (negative ? -1 : 1) * std::strtoll(significant(rest).c_str(), nullptr, 10);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}
