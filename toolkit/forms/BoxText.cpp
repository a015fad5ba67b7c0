#include "BoxText.h"

#include "LineBreaks.h"
#include "Utf8.h"

#include <algorithm>
#include <vector>

namespace {

// Where each character starts in UTF-8 text, and the text's end.
std::vector<std::size_t> CharacterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            starts.push_back(i);
        }
    }
    starts.push_back(text.size());
    return starts;
}

// Every line break as "\n": each platform's box breaks lines at "\n" alone.
std::string WithPlainLineBreaks(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    std::size_t from = 0;
    for (LineBreakAt at = FindLineBreak(text, 0); at.length != 0; at = FindLineBreak(text, from)) {
        plain.append(text.substr(from, at.start - from)).append(1, '\n');
        from = at.start + at.length;
    }
    plain.append(text.substr(from));
    return plain;
}

constexpr std::string_view kEllipsis = "\u2026";

} // namespace

std::string FitMessage(std::string_view message, std::size_t mostCharacters,
                       const std::function<bool(std::string_view)> &fits)
{
    const std::vector<std::size_t> starts = CharacterStarts(message);
    const std::size_t length = starts.size() - 1;
    // A huge message is cut to what could possibly fit before anything is
    // measured or its line breaks rewritten.
    auto cut = [&](std::size_t kept) {
        const std::size_t head = (kept + 1) / 2;
        const std::size_t tail = kept - head;
        std::string shown(message.substr(0, starts[head]));
        shown += kEllipsis;
        shown += message.substr(starts[length - tail]);
        return WithPlainLineBreaks(shown);
    };
    if (length <= mostCharacters) {
        std::string whole = WithPlainLineBreaks(message);
        if (fits(whole)) {
            return whole;
        }
    }
    // The most characters that fit around the ellipsis, found by halving.
    std::size_t low = 0;
    std::size_t high = std::min(length == 0 ? 0 : length - 1, mostCharacters);
    while (low < high) {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (fits(cut(middle))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return cut(low);
}

int EvenLinesWidth(int width, int longestRun, const std::function<std::size_t(int)> &linesAt)
{
    const std::size_t count = linesAt(width);
    if (count <= 1 || longestRun >= width) {
        return width;
    }
    // Fewer pixels never give fewer lines, so halving finds the narrowest.
    int low = std::max(1, longestRun);
    int narrowest = width;
    while (low < narrowest) {
        const int middle = low + (narrowest - low) / 2;
        if (linesAt(middle) <= count) {
            narrowest = middle;
        } else {
            low = middle + 1;
        }
    }
    return narrowest;
}

int EvenLinesWidth(int width, const std::function<std::size_t(int)> &linesAt)
{
    return EvenLinesWidth(width, 1, linesAt);
}

std::string BoxAsText(std::string_view caption, std::string_view message, std::string_view button,
                      std::string_view newline)
{
    constexpr std::string_view rule = "---------------------------";
    std::string text;
    for (const std::string_view part : {rule, caption, rule, message, rule}) {
        text.append(part).append(newline);
    }
    // Windows follows each button's text with three blanks.
    text.append(button).append("   ").append(newline);
    text.append(rule).append(newline);
    return text;
}
