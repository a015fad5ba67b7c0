#pragma once

#include "LineBreaks.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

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

// What becomes of an insertion into an entry.
enum class Verdict
{
    Take,    // its first line goes in, whole
    Nothing, // it brings nothing: the entry and its selection stay as they are
    Refuse,  // it would pass the limit: nothing goes in, and the user is told
};

struct Insertion
{
    Verdict verdict = Verdict::Nothing;
    // For Take: how many characters of what was brought go in, its first line.
    std::size_t length = 0;

    friend bool operator==(const Insertion &, const Insertion &) = default;
};

// The one rule for every insertion into an entry that holds `held`
// characters, whatever route brings it (a typed character, a paste of any
// kind, a drop, an input method's commit): `brought` goes in place of
// `replaced` of them, the selection, up to its first line break and whole.
// A text whose first line is empty, or no text at all, brings nothing, so
// the selection stays; one that would pass the limit is refused, never cut.
template <typename Char>
Insertion JudgeInsertion(std::size_t held, std::size_t replaced, const Char *brought, std::size_t broughtLength)
{
    const std::size_t line = FirstLineLength(brought, broughtLength);
    if (line == 0) {
        return {Verdict::Nothing, 0};
    }
    if (!EntryTakes(held, replaced, line)) {
        return {Verdict::Refuse, 0};
    }
    return {Verdict::Take, line};
}

// Tells the user, with the error box, that an entry refused an insertion,
// once the event at hand is done (a drag included); refusals while that box
// is due or open (a burst of keys) add no second one (EntryLimit.cpp).
void TellEntryRefused();

// What every insertion route calls: JudgeInsertion, and the user is told of
// a refusal.
template <typename Char>
Insertion EntryInsertion(std::size_t held, std::size_t replaced, const Char *brought, std::size_t broughtLength)
{
    const Insertion insertion = JudgeInsertion(held, replaced, brought, broughtLength);
    if (insertion.verdict == Verdict::Refuse) {
        TellEntryRefused();
    }
    return insertion;
}

// How an entry answers a change to its text that it sees only as its text
// before and after, one that came by another way than the user's editing or
// the program's own (an assistive technology's insert or set value, another
// program's message, a script): `taken` is the change that the entry makes
// when the verdict is Take.
struct ChangeVerdict
{
    Verdict verdict = Verdict::Nothing;
    TextChange taken;

    friend bool operator==(const ChangeVerdict &, const ChangeVerdict &) = default;
};

// Such a change is taken as a paste of what it inserted in place of what it
// replaced: by JudgeInsertion, so its first line whole, nothing where it
// starts with a line break, refused where it would pass the limit. One that
// only deletes is taken as it is.
template <typename Char>
ChangeVerdict JudgeChange(const Char *held, std::size_t heldLength, const Char *now, std::size_t nowLength)
{
    const TextChange change = ChangeBetween(held, heldLength, now, nowLength);
    if (change.inserted == 0) {
        return {Verdict::Take, change};
    }
    const Insertion insertion = JudgeInsertion(heldLength, change.replaced, now + change.start, change.inserted);
    if (insertion.verdict != Verdict::Take) {
        return {insertion.verdict, {}};
    }
    return {Verdict::Take, {change.start, change.replaced, insertion.length}};
}

// What every route of a change from outside calls: JudgeChange, and the
// user is told of a refusal.
template <typename Char>
ChangeVerdict EntryChange(const Char *held, std::size_t heldLength, const Char *now, std::size_t nowLength)
{
    const ChangeVerdict verdict = JudgeChange(held, heldLength, now, nowLength);
    if (verdict.verdict == Verdict::Refuse) {
        TellEntryRefused();
    }
    return verdict;
}

// The text that an entry holds once it has made `taken` of a change from
// `held` to `now`.
template <typename Char>
std::basic_string<Char> AfterChange(const Char *held, std::size_t heldLength, const Char *now, const TextChange &taken)
{
    std::basic_string<Char> text(held, taken.start);
    text.append(now + taken.start, taken.inserted);
    const std::size_t rest = taken.start + taken.replaced;
    text.append(held + rest, heldLength - rest);
    return text;
}
