/*
 * Runs Calculate against a RecordingHost and checks the exact list of effects that it leaves. An
 * entry that can be calculated gives the recursive caption and then the iterative one, an empty
 * entry gives a single message, and a bad or too large entry throws and leaves the list empty. The
 * expected texts stand here as literals.
 */
#include "CalculateCommand.h"
#include "CalculateHost.h"
#include "Exception.h"
#include "RecordingHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;


struct Calculation
{
    std::string entry;
    std::string recursive;
    std::string iterative;

    // GoogleTest finds this by argument-dependent lookup and names the parameter by its entry
    // instead of dumping its bytes.
    friend void PrintTo(const Calculation &c, std::ostream *os) { *os << "entry '" << c.entry << "'"; }
};

class CalculateShowsBothResults : public testing::TestWithParam<Calculation>
{
};

TEST_P(CalculateShowsBothResults, RecursiveFirst)
{
    RecordingHost host(GetParam().entry);
    Calculate(host);
    // ElementsAre matches the whole list in order, so a missing, extra or swapped effect fails.
    EXPECT_THAT(host.effects, ElementsAre("recursive: " + GetParam().recursive, "iterative: " + GetParam().iterative));
}

// "$FFFFFFFF" reads as -1 and so gives 1, as "-3" does; 12 is the largest n whose factorial fits.
INSTANTIATE_TEST_SUITE_P(Entries, CalculateShowsBothResults, testing::Values(
    Calculation{"5", "n!=120 (рекурсия)", "n!=120"},
    Calculation{"0", "n!=1 (рекурсия)", "n!=1"},
    Calculation{"  12", "n!=479001600 (рекурсия)", "n!=479001600"},
    Calculation{"$C", "n!=479001600 (рекурсия)", "n!=479001600"},
    Calculation{"-3", "n!=1 (рекурсия)", "n!=1"},
    Calculation{"+7", "n!=5040 (рекурсия)", "n!=5040"},
    Calculation{"$FFFFFFFF", "n!=1 (рекурсия)", "n!=1"},
    Calculation{"-2147483648", "n!=1 (рекурсия)", "n!=1"}));

TEST(Calculate, RefusesAnEmptyEntryWithAMessageAndNothingElse)
{
    RecordingHost host("");
    Calculate(host);
    EXPECT_THAT(host.effects, ElementsAre("message: Введите значение!"));
}

struct Failure
{
    std::string entry;
    std::string message;

    friend void PrintTo(const Failure &f, std::ostream *os) { *os << "entry '" << f.entry << "'"; }
};

class CalculateFails : public testing::TestWithParam<Failure>
{
};

TEST_P(CalculateFails, BeforeTouchingEitherResult)
{
    RecordingHost host(GetParam().entry);
    // Caught by hand rather than with EXPECT_THROW, so that the message can be compared too.
    try {
        Calculate(host);
        FAIL() << "no error for '" << GetParam().entry << "'";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
    // Holds for overflow as well: "13" converts, yet no result may be shown before the error.
    EXPECT_TRUE(host.effects.empty());
}

// "2147483647" is still a valid integer and fails only as a factorial; "2147483648" is one past
// the range and already fails as text.
INSTANTIATE_TEST_SUITE_P(Entries, CalculateFails, testing::Values(
    Failure{" ", "' ' is not a valid integer value"},
    Failure{"7 ", "'7 ' is not a valid integer value"},
    Failure{"abc", "'abc' is not a valid integer value"},
    Failure{"<b>x</b>", "'<b>x</b>' is not a valid integer value"},
    Failure{"13", "Integer overflow"},
    Failure{"2147483647", "Integer overflow"},
    Failure{"2147483648", "'2147483648' is not a valid integer value"}));

} // namespace
