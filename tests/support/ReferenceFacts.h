#pragma once

// What the tests of every platform hold to be right, written down once as a
// user reads it, never taken from the code under test.
#include <cstddef>
#include <cstdint>

// 0! .. 12!, written out rather than computed; 13! does not fit 32 bits.
inline constexpr std::int32_t kReferenceFactorials[] = {1,      1,       2,        6,         24,       120,      720,
                                                        5040,   40320,   362880,   3628800,   39916800, 479001600};

// The most characters (UTF-16 code units) that a user can put into the entry,
// and what the program says when an insertion would pass that.
inline constexpr std::size_t kEntryHoldsAtMost = 100000;
inline constexpr const char *kEntryFullText = "The entry holds at most 100,000 characters, so nothing was added to it.";
