#include "IntegerText.h"

#include "Exception.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

namespace {

[[noreturn]] void ThrowNotAnInteger(std::string_view text)
{
    // The entry is data: it is appended, never used as a format.
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(std::move(message));
}

// Reads all of the digits, leading zeros allowed, as an unsigned number in
// the given base. Fails on no digits, on any other character (a sign too,
// since from_chars takes none for an unsigned type) and above 0xFFFFFFFF.
bool ParseDigits(std::string_view digits, int base, std::uint32_t &value)
{
    if (digits.empty()) {
        return false;
    }
    // Skipping the zeros first is many times faster than letting from_chars
    // accumulate a million of them one by one.
    const std::string_view significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    value = 0;
    if (significant.empty()) {
        return true;
    }
    const char *last = significant.data() + significant.size();
    const auto [end, error] = std::from_chars(significant.data(), last, value, base);
    return error == std::errc() && end == last;
}

// The text after a hexadecimal prefix, or nothing when there is no prefix.
std::optional<std::string_view> AfterHexPrefix(std::string_view rest)
{
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            return rest.substr(prefix.size());
        }
    }
    return std::nullopt;
}

} // namespace

std::int32_t StrToInt(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        ThrowNotAnInteger(text);
    }
    const std::string_view rest = text.substr(start);

    if (const auto digits = AfterHexPrefix(rest)) {
        // Eight significant digits at most: exactly what fits 32 bits.
        std::uint32_t bits = 0;
        if (!ParseDigits(*digits, 16, bits)) {
            ThrowNotAnInteger(text);
        }
        return static_cast<std::int32_t>(bits); // two's complement since C++20
    }

    const bool negative = rest.starts_with('-');
    const std::string_view digits = (negative || rest.starts_with('+')) ? rest.substr(1) : rest;
    std::uint32_t magnitude = 0;
    if (!ParseDigits(digits, 10, magnitude)) {
        ThrowNotAnInteger(text);
    }
    const std::int64_t value = negative ? -std::int64_t{magnitude} : std::int64_t{magnitude};
    if (!std::in_range<std::int32_t>(value)) {
        ThrowNotAnInteger(text);
    }
    return static_cast<std::int32_t>(value);
}

std::string IntToStr(std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
