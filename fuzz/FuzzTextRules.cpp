// The forms layer's text rules over any bytes, each judged by a reference
// of this file's own: where a pasted text's first line ends, the cut that
// keeps a long message's start and end, UTF-8 to UTF-16 and back at the
// toolkit's edge, the entry limit's count, and how the entry takes a change
// that no user's editing made.
#include "BoxText.h"
#include "EntryLimit.h"
#include "LineBreaks.h"
#include "QtForms.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A broken rule ends the run, and says which.
void RequireAt(bool holds, int line)
{
    if (!holds) {
        std::fprintf(stderr, "FuzzTextRules.cpp:%d: a rule does not hold\n", line);
        std::abort();
    }
}
#define Require(holds) RequireAt(holds, __LINE__)

// --- References ---

bool IsLineBreak(char32_t c)
{
    return c == 0x0D || c == 0x0A || c == 0x2028 || c == 0x2029;
}

// The code points of strict UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF), or nothing.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes)
{
    std::u32string decoded;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t size = lead < 0x80         ? 1
                                 : (lead >> 5) == 0x6  ? 2
                                 : (lead >> 4) == 0xE  ? 3
                                 : (lead >> 3) == 0x1E ? 4
                                                       : 0;
        if (size == 0 || i + size > bytes.size()) {
            return std::nullopt;
        }
        char32_t c = size == 1 ? lead : lead & (0x7F >> size);
        for (std::size_t k = 1; k < size; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[size] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            return std::nullopt;
        }
        decoded += c;
        i += size;
    }
    return decoded;
}

std::u16string EncodeUtf16(const std::u32string &text)
{
    std::u16string units;
    for (const char32_t c : text) {
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return units;
}

// Characters start at every byte that does not continue one.
std::size_t Characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Every line break as "\n", a CR LF as one.
std::string PlainBreaks(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\r\n")) {
            i += 1;
        } else if (rest.starts_with("\u2028") || rest.starts_with("\u2029")) {
            i += 2;
        } else if (rest[0] != '\r' && rest[0] != '\n') {
            plain += rest[0];
            continue;
        }
        plain += '\n';
    }
    return plain;
}

// The first `count` characters of a text, or its last.
std::string_view Head(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) {
            break;
        }
    }
    return text.substr(0, i);
}

std::string_view Tail(std::string_view text, std::size_t count)
{
    return text.substr(Head(text, Characters(text) - count).size());
}

// A message cut to `kept` characters around an ellipsis, the odd one in front.
std::string Cut(std::string_view message, std::size_t kept)
{
    return PlainBreaks(std::string(Head(message, (kept + 1) / 2)) + "\u2026" + std::string(Tail(message, kept / 2)));
}

// --- Checks ---

// Where the first line of arbitrary UTF-16 units ends, lone surrogates and all.
void CheckFirstLine(const std::uint8_t *data, std::size_t size)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    std::size_t end = 0;
    while (end < units.size() && !IsLineBreak(units[end])) {
        ++end;
    }
    Require(FirstLineLength(units.data(), units.size()) == end);
}

// How many bytes the line break at the start of UTF-8 text takes.
void CheckLineBreakLength(std::string_view text)
{
    std::size_t expected = 0;
    if (text.starts_with("\r\n")) {
        expected = 2;
    } else if (text.starts_with('\r') || text.starts_with('\n')) {
        expected = 1;
    } else if (text.starts_with("\u2028") || text.starts_with("\u2029")) {
        expected = 3;
    }
    Require(LineBreakLength(text) == expected);
}

// Whole where it fits; otherwise the most characters around the ellipsis
// that fit, and never a text measured that could not possibly fit.
void CheckFitMessage(std::string_view message, std::size_t most, std::size_t limit, bool byBytes)
{
    std::size_t longest = 0;
    const auto fits = [&](std::string_view text) {
        longest = std::max(longest, Characters(text));
        return (byBytes ? text.size() : Characters(text)) <= limit;
    };
    const std::string shown = FitMessage(message, most, fits);
    Require(longest <= most + 1);
    const std::size_t length = Characters(message);
    longest = 0;
    if (length <= most && fits(PlainBreaks(message))) {
        Require(shown == PlainBreaks(message));
        return;
    }
    const std::size_t bound = std::min(length == 0 ? 0 : length - 1, most);
    // How many characters were kept: a CR LF kept whole shows as one, so
    // the shown text has fewer, and one more kept can show the same.
    const std::size_t shownCharacters = Characters(shown);
    const std::size_t pairs = static_cast<std::size_t>(std::count(message.begin(), message.end(), '\r'));
    std::optional<std::size_t> kept;
    const std::size_t fewest = std::max<std::size_t>(shownCharacters, 1) - 1;
    for (std::size_t k = fewest; k <= std::min(bound, shownCharacters + pairs); ++k) {
        kept = Cut(message, k) == shown ? std::optional<std::size_t>(k) : kept;
    }
    Require(kept.has_value());
    Require(*kept == 0 || fits(shown));
    Require(*kept == bound || !fits(Cut(message, *kept + 1)));
}

// Valid UTF-8 crosses into UTF-16 and back unchanged; anything else comes
// back as valid UTF-8, which then crosses unchanged.
void CheckEdge(const std::string &text)
{
    const QString wide = ToQString(text);
    const std::string back = ToStdString(wide);
    if (const std::optional<std::u32string> decoded = DecodeUtf8(text)) {
        const std::u16string units = EncodeUtf16(*decoded);
        Require(static_cast<std::size_t>(wide.size()) == units.size()
                && std::equal(units.begin(), units.end(), wide.utf16()));
        Require(back == text);
    } else {
        Require(DecodeUtf8(back).has_value());
        Require(ToStdString(ToQString(back)) == back);
    }
}

// An entry of `length` units with `replaced` selected takes `inserted` more
// exactly when what it then holds is at most 100,000 units.
void CheckEntryLimit(const std::uint8_t *data, std::size_t size, const QString &inserted)
{
    std::uint64_t numbers[2] = {};
    std::memcpy(numbers, data, std::min(size, sizeof numbers));
    const auto units = static_cast<std::uint64_t>(inserted.size());
    const std::uint64_t replaced = numbers[1] % 200001;
    // What the entry keeps of its own: mostly within 3 units of the room the
    // insertion leaves, now and then anything up to the largest size.
    const auto room = static_cast<std::int64_t>(100000 - std::min<std::uint64_t>(units, 100000));
    const auto kept = static_cast<std::uint64_t>(std::max<std::int64_t>(0, room + static_cast<std::int64_t>(numbers[0] % 7) - 3));
    const std::uint64_t length = numbers[0] & 0x8000 ? std::max(numbers[0], replaced) : replaced + kept;
    const bool expected = static_cast<unsigned __int128>(length) - replaced + units <= 100000;
    Require(EntryTakes(length, replaced, static_cast<std::size_t>(units)) == expected);
}

// A change that an entry sees as its text before and after, from another
// way than the user's editing, is taken as a paste of what differs: the
// first line of the differing run of the text after, in place of the
// differing run of the text before, and only where the entry then holds at
// most 100,000 units. The two texts are the input's halves, around a long
// common start now and then, so that the limit is met.
void CheckOutsideChange(const std::uint8_t *data, std::size_t size, const QString &whole)
{
    if (size == 0) {
        return;
    }
    const qsizetype half = whole.size() * (data[0] % 17) / 16;
    const QString common = data[0] == 0x80 ? QString(99990, QLatin1Char('0')) : QString();
    const std::u16string before = (common + whole.left(half)).toStdU16String();
    const std::u16string after = (common + whole.mid(half)).toStdU16String();

    std::size_t start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start]) {
        ++start;
    }
    std::size_t end = 0;
    while (start + end < before.size() && start + end < after.size()
           && before[before.size() - 1 - end] == after[after.size() - 1 - end]) {
        ++end;
    }
    const std::size_t replaced = before.size() - start - end;
    const std::u16string inserted = after.substr(start, after.size() - start - end);
    std::size_t line = 0;
    while (line < inserted.size() && !IsLineBreak(inserted[line])) {
        ++line;
    }
    std::optional<TextChange> expected;
    if (inserted.empty()) {
        expected = TextChange{start, replaced, 0};
    } else if (line == 0) {
        expected = TextChange{start, 0, 0};
    } else if (before.size() - replaced + line <= 100000) {
        expected = TextChange{start, replaced, line};
    }
    const TextChange change = ChangeBetween(before.data(), before.size(), after.data(), after.size());
    Require(change == (TextChange{start, replaced, inserted.size()}));
    Require(TakenChange(change, before.size(), after.data()) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    CheckFirstLine(data, size);
    CheckLineBreakLength(text);
    CheckEdge(text);
    const QString wide = ToQString(text);
    CheckEntryLimit(data, size, wide);
    CheckOutsideChange(data, size, wide);
    if (size >= 2) {
        CheckFitMessage(std::string_view(text).substr(2), data[0], data[1] % 96, (data[0] & 1) != 0);
    }
    return 0;
}
