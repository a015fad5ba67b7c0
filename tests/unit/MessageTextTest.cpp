/*
 * Checks that WithFullStop adds a stop only where the last character sorts after '.', and that
 * empty text stays empty.
 */
#include "MessageText.h"

#include <gtest/gtest.h>

namespace {

TEST(WithFullStop, AddsOneAfterACharacterThatSortsAfterTheStop)
{
    EXPECT_EQ(WithFullStop("'abc' is not a valid integer value"), "'abc' is not a valid integer value.");
    EXPECT_EQ(WithFullStop("Integer overflow"), "Integer overflow.");
    EXPECT_EQ(WithFullStop("ends in a digit 7"), "ends in a digit 7.");
    // The letter's last UTF-8 byte is above 0x7F; compared as a signed char it would be negative
    // and sort before the stop.
    EXPECT_EQ(WithFullStop("ends in Cyrillic ъ"), "ends in Cyrillic ъ.");
}

TEST(WithFullStop, LeavesTextEndingAtOrBeforeTheStopAlone)
{
    EXPECT_EQ(WithFullStop(""), "");
    EXPECT_EQ(WithFullStop("Done."), "Done.");
    EXPECT_EQ(WithFullStop("Really!"), "Really!");
    EXPECT_EQ(WithFullStop("trailing blank "), "trailing blank ");
    EXPECT_EQ(WithFullStop("a-"), "a-");
    EXPECT_EQ(WithFullStop("quoted '"), "quoted '");
}

} // namespace
