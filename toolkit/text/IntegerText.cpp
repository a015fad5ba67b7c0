#include "IntegerText.h"

#include "Exception.h"

#include <algorithm>
#include <charconv>
#include <cstring>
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

// True when the text is nothing but '0' characters. memcmp against a block
// of them checks many bytes a cycle, where a loop would take one.
bool AllZeros(std::string_view text)
{
    static const std::string zeros(4096, '0');
    while (!text.empty()) {
        const std::size_t n = std::min(text.size(), zeros.size());
        if (std::memcmp(text.data(), zeros.data(), n) != 0) {
            return false;
        }
        text.remove_prefix(n);
    }
    return true;
}

// Reads all of the digits, leading zeros allowed, as an unsigned 32-bit
// number in base 10 or 16. Fails on no digits, on any other character (a sign
// too, since from_chars takes none for an unsigned type) and above 0xFFFFFFFF.
bool ParseDigits(std::string_view digits, int base, std::uint32_t &value)
{
    // No 32-bit value needs more digits than this; anything before them must
    // be zeros, or the text is out of range or not a number, invalid alike.
    const std::size_t longest = base == 16 ? 8 : 10;
    if (digits.size() > longest) {
        if (!AllZeros(digits.substr(0, digits.size() - longest))) {
            return false;
        }
        digits.remove_prefix(digits.size() - longest);
    }
    const char *last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, value, base);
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
