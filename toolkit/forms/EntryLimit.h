#pragma once

#include <cstddef>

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

// Tells the user, with the error box, that an entry refused an insertion,
// once the event at hand is done (a drag included); refusals while that box
// is due or open (a burst of keys) add no second one (EntryLimit.cpp).
void TellEntryRefused();
