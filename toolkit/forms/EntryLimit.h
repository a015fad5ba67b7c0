#pragma once

#include "LineBreaks.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>

// What the entry takes from the user, the same on every platform.

// The most characters (UTF-16 code units, as both platforms count them) that
// a user can put into an entry: far beyond anything typed, and few enough
// that the entry, which lays out and draws its whole line for every repaint,
// still answers at once. An insertion that would pass it is refused whole,
// never cut: a cut entry could read as a different number. Text that the
// program itself sets is not bound.
inline constexpr std::size_t kMostEntryCharacters = 100000;

// What the entry tells the user when it refuses an insertion.
inline constexpr const char *kEntryFullMessage =
    "The entry holds at most 100,000 characters, so nothing was added to it.";

// Whether an entry of `length` characters takes `inserted` more in place of
// `replaced` of its own (the selection).
constexpr bool EntryTakes(std::size_t length, std::size_t replaced, std::size_t inserted)
{
    return inserted <= kMostEntryCharacters && length - replaced <= kMostEntryCharacters - inserted;
}

// A change to an entry's text that the entry sees only as its text before
// and after: from `start` on, `replaced` characters of the text before gave
// way to `inserted` characters of the text after.
struct TextChange
{
    std::size_t start = 0;
    std::size_t replaced = 0;
    std::size_t inserted = 0;

    friend bool operator==(const TextChange &, const TextChange &) = default;
};

// The one run of characters in which `after` differs from `before`, the
// longest common start and end left out.
template <typename Char>
TextChange ChangeBetween(const Char *before, std::size_t beforeLength, const Char *after, std::size_t afterLength)
{
    const std::size_t start = static_cast<std::size_t>(
        std::mismatch(before, before + beforeLength, after, after + afterLength).first - before);
    const std::size_t most = std::min(beforeLength, afterLength) - start;
    const std::size_t end = static_cast<std::size_t>(
        std::mismatch(std::make_reverse_iterator(before + beforeLength),
                      std::make_reverse_iterator(before + beforeLength - most),
                      std::make_reverse_iterator(after + afterLength))
            .first
        - std::make_reverse_iterator(before + beforeLength));
    return {start, beforeLength - start - end, afterLength - start - end};
}

// How an entry takes `change` to its text, which came by another way than
// the user's own editing or the program's (an assistive technology's insert
// or set value, another program's message): as a paste of what it inserted
// in place of what it replaced, up to the first line break and whole. The
// change that the entry makes instead, `change` itself where it is taken
// whole: one that brings nothing where the insertion starts with a line
// break (a deletion is taken); nothing at all where it would pass the limit.
template <typename Char>
std::optional<TextChange> TakenChange(const TextChange &change, std::size_t beforeLength, const Char *after)
{
    if (change.inserted == 0) {
        return change;
    }
    const std::size_t line = FirstLineLength(after + change.start, change.inserted);
    if (line == 0) {
        return TextChange{change.start, 0, 0};
    }
    if (!EntryTakes(beforeLength, change.replaced, line)) {
        return std::nullopt;
    }
    return TextChange{change.start, change.replaced, line};
}

// Tells the user, with the error box, that an entry refused an insertion,
// once the event at hand is done (a drag included); refusals while that box
// is due or open (a burst of keys) add no second one (EntryLimit.cpp).
void TellEntryRefused();
