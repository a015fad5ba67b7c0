// The forms layer's rules for the entry's text over any bytes, each judged by
// a reference of its own (TextReferences.h): where a pasted text's first line
// ends, UTF-8 to UTF-16 and back at the toolkit's edge, the entry limit's
// count, the verdict on what any route brings into the entry, and how the
// entry takes a change that no route made. One function a rule, each called
// for every input; each reads the input in time that grows with it no faster
// than its length. How a box cuts a message is fuzzed apart (FuzzBoxText.cpp):
// it costs several times all of these.
#include "EntryLimit.h"
#include "LineBreaks.h"
#include "QtForms.h"
#include "ReferenceFacts.h"
#include "Require.h"
#include "TextReferences.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Where the first line of arbitrary UTF-16 units ends, lone surrogates and all.
void CheckFirstLine(const std::uint8_t *data, std::size_t size)
{
    std::u16string units;
    units.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    std::size_t end = 0;
    while (end < units.size() && !reference::IsLineBreak(units[end])) {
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

// Valid UTF-8 crosses into UTF-16 and back unchanged; anything else comes
// back as valid UTF-8, which then crosses unchanged.
void CheckEdge(const std::string &text, const QString &wide)
{
    const std::string back = ToStdString(wide);
    if (const std::optional<std::u32string> decoded = reference::DecodeUtf8(text)) {
        const std::u16string units = reference::EncodeUtf16(*decoded);
        Require(static_cast<std::size_t>(wide.size()) == units.size()
                && std::equal(units.begin(), units.end(), wide.utf16()));
        Require(back == text);
    } else {
        Require(reference::DecodeUtf8(back).has_value());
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
    const std::uint64_t replaced = numbers[1] % (2 * kEntryHoldsAtMost + 1);
    // What the entry keeps of its own: mostly within 3 units of the room the
    // insertion leaves, now and then anything up to the largest size.
    const auto room = static_cast<std::int64_t>(kEntryHoldsAtMost - std::min<std::uint64_t>(units, kEntryHoldsAtMost));
    const auto kept = static_cast<std::uint64_t>(std::max<std::int64_t>(0, room + static_cast<std::int64_t>(numbers[0] % 7) - 3));
    const std::uint64_t length = numbers[0] & 0x8000 ? std::max(numbers[0], replaced) : replaced + kept;
    const bool expected = static_cast<unsigned __int128>(length) - replaced + units <= kEntryHoldsAtMost;
    Require(EntryTakes(length, replaced, static_cast<std::size_t>(units)) == expected);
}

// The one run in which `after` differs from `before`: from where they first
// differ, up to where they last do, counted from the end.
TextChange DifferingRun(const std::u16string &before, const std::u16string &after)
{
    std::size_t start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start]) {
        ++start;
    }
    std::size_t end = 0;
    while (start + end < before.size() && start + end < after.size()
           && before[before.size() - 1 - end] == after[after.size() - 1 - end]) {
        ++end;
    }
    return {start, before.size() - start - end, after.size() - start - end};
}

// What the entry makes of bringing `units` of `brought` in place of
// `replaced` of its `length` units, by whatever route: the first line, where
// the entry then holds at most 100,000 units; nothing where that line is
// empty; refused otherwise.
Insertion ExpectedInsertion(std::size_t length, std::size_t replaced, const char16_t *brought, std::size_t units)
{
    std::size_t line = 0;
    while (line < units && !reference::IsLineBreak(brought[line])) {
        ++line;
    }
    if (line == 0) {
        return {Verdict::Nothing, 0};
    }
    if (static_cast<unsigned __int128>(length) - replaced + line <= kEntryHoldsAtMost) {
        return {Verdict::Take, line};
    }
    return {Verdict::Refuse, 0};
}

// ... and of `change` to a text of `length` units that no route made, `after`
// being the text the change left: a deletion whole, otherwise what a paste
// of what it brought in place of what it replaced would make.
ChangeVerdict ExpectedChange(const TextChange &change, std::size_t length, const char16_t *after)
{
    if (change.inserted == 0) {
        return {Verdict::Take, change};
    }
    const Insertion insertion = ExpectedInsertion(length, change.replaced, after + change.start, change.inserted);
    if (insertion.verdict != Verdict::Take) {
        return {insertion.verdict, {}};
    }
    return {Verdict::Take, {change.start, change.replaced, insertion.length}};
}

// The two texts of a change that an entry sees only as its text before and
// after, from another way than the user's editing: the input's halves.
struct OutsideChange
{
    std::u16string before;
    std::u16string after;
};

std::u16string UnitsOf(QStringView text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}

OutsideChange HalvesOf(const std::uint8_t *data, std::size_t size, const QString &whole)
{
    const qsizetype half = size == 0 ? 0 : whole.size() * (data[0] % 17) / 16;
    return {UnitsOf(QStringView(whole).left(half)), UnitsOf(QStringView(whole).mid(half))};
}

// Such a change is the one run in which the texts differ.
void CheckChangeBetween(const OutsideChange &texts)
{
    const TextChange change = ChangeBetween(texts.before.data(), texts.before.size(), texts.after.data(), texts.after.size());
    Require(change == DifferingRun(texts.before, texts.after));
}

// A common start that brings the texts to the entry's limit.
constexpr std::size_t kLongCommonStart = kEntryHoldsAtMost - 10;

// The text after a change behind a long common start. The start stays from
// one input to the next: writing 100,000 units for each cost more than every
// check together.
const std::u16string &BehindLongStart(const std::u16string &after)
{
    static std::u16string text;
    text.resize(kLongCommonStart, u'0');
    text += after;
    return text;
}

// ... and it is taken as a paste of what differs, now and then behind a
// long common start, where the limit is met. That start moves the change
// and no more (the unit tests hold ChangeBetween to it on texts past the
// limit), so the change is found in the halves alone and judged as a paste
// of what it brought: running it over the start too made each such input
// cost ten times another. Without the start, the whole of JudgeChange.
void CheckJudgeChange(const std::uint8_t *data, std::size_t size, const OutsideChange &texts)
{
    if (size > 0 && data[0] == 0x80) {
        const std::u16string &after = BehindLongStart(texts.after);
        TextChange change = DifferingRun(texts.before, texts.after);
        change.start += kLongCommonStart;
        const std::size_t length = kLongCommonStart + texts.before.size();
        Require(JudgeInsertion(length, change.replaced, after.data() + change.start, change.inserted)
                == ExpectedInsertion(length, change.replaced, after.data() + change.start, change.inserted));
        return;
    }
    const ChangeVerdict verdict = JudgeChange(texts.before.data(), texts.before.size(), texts.after.data(), texts.after.size());
    Require(verdict == ExpectedChange(DifferingRun(texts.before, texts.after), texts.before.size(), texts.after.data()));
}

// Any text brought into an entry of any length, with any selection.
void CheckJudgeInsertion(const std::uint8_t *data, std::size_t size, const QString &brought)
{
    std::uint64_t numbers[2] = {};
    std::memcpy(numbers, data, std::min(size, sizeof numbers));
    const auto *units = reinterpret_cast<const char16_t *>(brought.utf16());
    const std::size_t replaced = numbers[1] % (kEntryHoldsAtMost + 1);
    const std::size_t length = replaced + numbers[0] % (kEntryHoldsAtMost + 2);
    const auto count = static_cast<std::size_t>(brought.size());
    Require(JudgeInsertion(length, replaced, units, count) == ExpectedInsertion(length, replaced, units, count));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const QString wide = ToQString(text);
    CheckFirstLine(data, size);
    CheckLineBreakLength(text);
    CheckEdge(text, wide);
    CheckEntryLimit(data, size, wide);
    CheckJudgeInsertion(data, size, wide);
    const OutsideChange texts = HalvesOf(data, size, wide);
    CheckChangeBetween(texts);
    CheckJudgeChange(data, size, texts);
    return 0;
}
