/*
 * Pins down which texts StrToInt takes as a 32-bit integer, what it says of the others, and how
 * IntToStr writes a value. Accepted entries are paired with their values, and rejected ones must
 * throw an EConvertError that quotes them whole. Very long entries run through both groups, since
 * leading zeros may not count towards the length of a number. The last tests tie the two functions
 * together: what IntToStr writes, StrToInt must read back.
 */
#include "Exception.h"
#include "IntegerText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct Accepted
{
    std::string entry;
    std::int32_t value;

    // The long entries would flood the test list.
    friend void PrintTo(const Accepted &a, std::ostream *os) { *os << "entry of " << a.entry.size() << " bytes"; }
};

class StrToIntAccepts : public testing::TestWithParam<Accepted>
{
};

TEST_P(StrToIntAccepts, EntryGivesItsValue)
{
    EXPECT_EQ(StrToInt(GetParam().entry), GetParam().value);
}

// The digits 2147483648 fit only with the minus sign, so the sign has to count in the range check.
// Leading zeros do not make a number too long: 100,000 of them before "42" still give 42.
INSTANTIATE_TEST_SUITE_P(Decimal, StrToIntAccepts, testing::Values(
    Accepted{"5", 5},
    Accepted{"0", 0},
    Accepted{"-0", 0},
    Accepted{"+7", 7},
    Accepted{"-3", -3},
    Accepted{"007", 7},
    Accepted{"  12", 12},
    Accepted{"   -12", -12},
    Accepted{"2147483647", std::numeric_limits<std::int32_t>::max()},
    Accepted{"-2147483648", std::numeric_limits<std::int32_t>::min()},
    Accepted{"+0002147483647", std::numeric_limits<std::int32_t>::max()},
    Accepted{std::string(100000, '0') + "42", 42},
    Accepted{"-" + std::string(5000, '0') + "2147483648", std::numeric_limits<std::int32_t>::min()}));

// Up to eight significant digits are taken as a 32-bit pattern in two's complement: $7FFFFFFF is
// the maximum, $80000000 the minimum and $FFFFFFFF is -1. "$000000001" has nine digits but only
// one significant, so it is accepted.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, StrToIntAccepts, testing::Values(
    Accepted{"$C", 12},
    Accepted{"0xC", 12},
    Accepted{"x0c", 12},
    Accepted{"X0C", 12},
    Accepted{"0Xc", 12},
    Accepted{"  $10", 16},
    Accepted{"$7FFFFFFF", std::numeric_limits<std::int32_t>::max()},
    Accepted{"$FFFFFFFF", -1},
    Accepted{"$80000000", std::numeric_limits<std::int32_t>::min()},
    Accepted{"$000000001", 1},
    Accepted{"0x00000000ffffffff", -1},
    Accepted{"$aBcDeF", 0xABCDEF},
    Accepted{"$" + std::string(5000, '0') + "FFFFFFFF", -1}));

class StrToIntRejects : public testing::TestWithParam<std::string>
{
};

// The message quotes the entry exactly as typed: blanks, percent signs and
// all, since it is data and never a format.
TEST_P(StrToIntRejects, WithMessageNamingTheEntry)
{
    const std::string &entry = GetParam();
    try {
        StrToInt(entry);
        FAIL() << "accepted '" << entry << "'";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), "'" + entry + "' is not a valid integer value");
    }
}

// A sign and a hexadecimal prefix exclude each other in either order, and a prefix or sign alone
// has no digits to read. In "0-5" and "$0-1" the sign comes after a zero, so skipping leading
// zeros must not make room for a sign again.
INSTANTIATE_TEST_SUITE_P(Malformed, StrToIntRejects, testing::Values(
    "", " ", "   ", "7 ", "12a", "abc", "+", "-", "+-5", "-+5", "--5", "++5",
    "$", "0x", "x", "-$10", "+$10", "-0x10", "$-1", "$+1", "$ 1", "0x 1",
    "0-5", "00+5", "$0-1", "0x0+1", "1 2", "1e3", "1.0", "1,000", "$G", "0xFG", "0b101", "%s%n", "%1"));

// 4294967296 and $100000000 are both 2 to the power 32, which arithmetic that wrapped at 32 bits
// would turn into 0 and accept.
INSTANTIATE_TEST_SUITE_P(OutOfRange, StrToIntRejects, testing::Values(
    "2147483648", "-2147483649", "4294967296", "-4294967296", "99999999999999999999", "$100000000", "0x1FFFFFFFF"));

// Only the space character is skipped, and only bytes of ASCII digits count:
// a tab, a no-break space, a full-width or Arabic-Indic digit are not digits.
INSTANTIATE_TEST_SUITE_P(OtherCharacters, StrToIntRejects, testing::Values(
    "\t5", "5\t", "\n5", "\xC2\xA0" "5", "\xEF\xBC\x95", "\xD9\xA5", "\xD0\x95",
    std::string("5\0", 2), std::string("\0" "5", 2), "5\xFF"));

TEST(StrToIntRejects, AHundredThousandCharacterEntryAndQuotesItWhole)
{
    // The entries overflow by sheer length, or hide the fault behind thousands of good characters.
    // After 5000 zeros, "x1" is not a prefix with a digit, and the blank in " 1" is not a leading
    // one.
    for (const std::string &entry : {std::string(100000, '9'), std::string(100000, '1') + "x", "$" + std::string(100000, 'F'),
                                     std::string(5000, '0') + "4294967296", "$" + std::string(5000, '0') + "100000000",
                                     std::string(5000, '0') + "x1", std::string(5000, '0') + " 1"}) {
        try {
            StrToInt(entry);
            // Reports the size only, as the entry itself would flood the output, and goes on to
            // the next entry.
            ADD_FAILURE() << "accepted an entry of " << entry.size() << " bytes";
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.Message(), "'" + entry + "' is not a valid integer value");
        }
    }
}

TEST(IntToStr, WritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(120), "120");
    EXPECT_EQ(IntToStr(479001600), "479001600");
    EXPECT_EQ(IntToStr(-1), "-1");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int32_t>::max()), "2147483647");
    // Negating the minimum overflows 32 bits, so the digits cannot be had by simply flipping the
    // sign first.
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(IntToStr, RoundTripsThroughStrToInt)
{
    // Both ends of the range are included, where a sign or range error in either function would
    // show.
    for (const std::int32_t value : {0, 1, -1, 42, 1000000, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(StrToInt(IntToStr(value)), value);
    }
}

} // namespace
