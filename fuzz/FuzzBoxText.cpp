// How a message box shows a message, over any bytes, judged by a reference of
// its own (TextReferences.h): whole where it fits, otherwise cut to the most
// characters around an ellipsis that fit, and never a text measured that
// could not possibly fit. The input's first two bytes choose how many
// characters may fit at most and the box's room; the rest is the message.
#include "BoxText.h"
#include "Require.h"
#include "TextReferences.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// How many characters of a message a cut kept: the most whose cut shows as
// `shown`, since a CR LF kept whole shows as one and one more kept can show
// the same. Only cuts of the same length are compared.
std::optional<std::size_t> KeptCharacters(const reference::Message &message, std::size_t most, const std::string &shown)
{
    const std::size_t characters = reference::Characters(shown);
    for (std::size_t kept = most + 1; kept-- > 0;) {
        if (message.CutCharacters(kept) == characters && message.Cut(kept) == shown) {
            return kept;
        }
    }
    return std::nullopt;
}

// Whole where it fits; otherwise the most characters around the ellipsis
// that fit, and never a text measured that could not possibly fit.
void CheckFitMessage(std::string_view text, std::size_t most, std::size_t limit, bool byBytes)
{
    std::size_t longest = 0;
    const auto fits = [&](std::string_view candidate) {
        const std::size_t characters = reference::Characters(candidate);
        longest = std::max(longest, characters);
        return (byBytes ? candidate.size() : characters) <= limit;
    };
    const std::string shown = FitMessage(text, most, fits);
    Require(longest <= most + 1);
    const reference::Message message(text);
    const std::size_t length = message.Characters();
    if (length <= most && fits(reference::PlainBreaks(text))) {
        Require(shown == reference::PlainBreaks(text));
        return;
    }
    const std::size_t bound = std::min(length == 0 ? 0 : length - 1, most);
    const std::optional<std::size_t> kept = KeptCharacters(message, bound, shown);
    Require(kept.has_value());
    Require(*kept == 0 || fits(shown));
    Require(*kept == bound || !fits(message.Cut(*kept + 1)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size >= 2) {
        const std::string_view message(reinterpret_cast<const char *>(data) + 2, size - 2);
        CheckFitMessage(message, data[0], data[1] % 96, (data[0] & 1) != 0);
    }
    return 0;
}
