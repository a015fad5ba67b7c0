/*
 * Holds the recursive and the iterative factorial to one set of expectations: the table's values
 * for 0 to 12, 1 for zero and below, and EIntOverflow from 13 on. The parameterised suite runs its
 * checks once per function, through a function pointer; the last test calls both directly for each
 * n from -20 to 20.
 */
#include "Exception.h"
#include "Factorial.h"
#include "ReferenceFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

using Method = std::int32_t (*)(std::int32_t);

struct NamedMethod
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    Method compute;

    friend void PrintTo(const NamedMethod &m, std::ostream *os) { *os << m.name; }
};

class FactorialMethod : public testing::TestWithParam<NamedMethod>
{
protected:
    std::int32_t Compute(std::int32_t n) const { return GetParam().compute(n); }
};

TEST_P(FactorialMethod, GivesExactValuesUpToTwelve)
{
    // std::ssize is signed like n; the table has 13 elements, so n runs from 0 to 12.
    for (std::int32_t n = 0; n < std::ssize(kReferenceFactorials); ++n) {
        EXPECT_EQ(Compute(n), kReferenceFactorials[n]) << "N = " << n;
    }
}

TEST_P(FactorialMethod, GivesOneForEveryNonPositiveN)
{
    // The minimum has no positive counterpart in 32 bits, so code that negated n first would
    // overflow on it.
    for (const std::int32_t n : {0, -1, -3, -1000000, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(Compute(n), 1) << "N = " << n;
    }
}

// Large N must fail at once: a recursion 2147483647 deep would crash and a
// loop that long would freeze the window.
TEST_P(FactorialMethod, RefusesEveryNWhoseFactorialDoesNotFit)
{
    // 13! is 6227020800, past the 32-bit maximum of 2147483647, so 13 is the first n to be
    // refused.
    for (const std::int32_t n : {13, 14, 100, 1000000, std::numeric_limits<std::int32_t>::max()}) {
        try {
            Compute(n);
            // Unlike FAIL, this does not leave the test, so the remaining values are still tried.
            ADD_FAILURE() << "returned for N = " << n;
        } catch (const EIntOverflow &error) {
            EXPECT_EQ(error.Message(), "Integer overflow");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothMethods, FactorialMethod,
    testing::Values(NamedMethod{"Recursive", FactorialRecursive}, NamedMethod{"Iterative", FactorialIterative}),
    [](const testing::TestParamInfo<NamedMethod> &method) { return method.param.name; });

// The window shows both results side by side; they must never disagree,
// whether both return or both refuse.
TEST(FactorialMethods, AgreeAcrossTheBoundaries)
{
    for (std::int32_t n = -20; n <= 20; ++n) {
        if (n < std::ssize(kReferenceFactorials)) {
            // Each negative n is looked up at index 0, whose value is 1; without the clamp the
            // index would lie before the array.
            EXPECT_EQ(FactorialRecursive(n), kReferenceFactorials[std::max(n, 0)]) << "N = " << n;
            EXPECT_EQ(FactorialIterative(n), kReferenceFactorials[std::max(n, 0)]) << "N = " << n;
        } else {
            EXPECT_THROW(FactorialRecursive(n), EIntOverflow) << "N = " << n;
            EXPECT_THROW(FactorialIterative(n), EIntOverflow) << "N = " << n;
        }
    }
}

} // namespace
