// Properties of the entry conversion and the calculate command over any
// bytes, judged by the tests' own references: what an entry stands for, and
// 0! .. 12! written out.
#include "CalculateCommand.h"
#include "Exception.h"
#include "IntegerText.h"
#include "RecordingHost.h"
#include "ReferenceFacts.h"
#include "ReferenceInteger.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <iterator>
#include <vector>

namespace {

// The largest N whose N! the program shows.
constexpr std::int32_t kLargestN = static_cast<std::int32_t>(std::size(kReferenceFactorials)) - 1;

void Require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

std::optional<std::int32_t> TryStrToInt(const std::string &entry)
{
    try {
        const std::int32_t value = StrToInt(entry);
        // An accepted value formats back to text that converts to it again.
        Require(StrToInt(IntToStr(value)) == value);
        return value;
    } catch (const EConvertError &error) {
        Require(error.Message() == "'" + entry + "' is not a valid integer value");
        return std::nullopt;
    }
}

bool IsPlainDecimal(const std::string &entry)
{
    return entry.find_first_not_of("0123456789+- ") == std::string::npos;
}

// strtoll with the range check: the independent reading of plain decimal text.
std::optional<std::int32_t> ReferenceDecimal(const std::string &entry)
{
    const char *begin = entry.c_str();
    char *end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin || end != begin + entry.size() || errno == ERANGE
        || value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void CheckCommand(const std::string &entry, const std::optional<std::int32_t> &n)
{
    RecordingHost host(entry);
    try {
        Calculate(host);
    } catch (const EConvertError &) {
        Require(!n && host.effects.empty());
        return;
    } catch (const EIntOverflow &) {
        Require(n && *n > kLargestN && host.effects.empty());
        return;
    }
    if (entry.empty()) {
        Require(host.effects == std::vector<std::string>{"message: Введите значение!"});
        return;
    }
    Require(n && *n <= kLargestN && host.effects.size() == 2);
    const std::string value = std::to_string(kReferenceFactorials[std::max(*n, 0)]);
    Require(host.effects[0] == "recursive: n!=" + value + " (рекурсия)" && host.effects[1] == "iterative: n!=" + value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string entry(reinterpret_cast<const char *>(data), size);
    // Anything but the two errors of ours escaping is a failure too: libFuzzer
    // reports an uncaught exception as a crash.
    const std::optional<std::int32_t> n = ReferenceValue(entry);
    Require(TryStrToInt(entry) == n);
    if (IsPlainDecimal(entry)) {
        Require(n == ReferenceDecimal(entry));
    }
    CheckCommand(entry, n);
    return 0;
}
