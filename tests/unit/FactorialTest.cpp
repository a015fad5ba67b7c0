#include "Exception.h"
#include "Factorial.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using Method = std::int32_t (*)(std::int32_t);

struct NamedMethod
{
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
    const std::int32_t expected[] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320, 362880, 3628800, 39916800, 479001600};
    for (std::int32_t n = 0; n <= 12; ++n) {
        EXPECT_EQ(Compute(n), expected[n]) << "N = " << n;
    }
}

TEST_P(FactorialMethod, GivesOneForEveryNonPositiveN)
{
    for (const std::int32_t n : {0, -1, -3, -1000000, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(Compute(n), 1) << "N = " << n;
    }
}

// Large N must fail at once: a recursion 2147483647 deep would crash and a
// loop that long would freeze the window.
TEST_P(FactorialMethod, RefusesEveryNWhoseFactorialDoesNotFit)
{
    for (const std::int32_t n : {13, 14, 100, 1000000, std::numeric_limits<std::int32_t>::max()}) {
        try {
            Compute(n);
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
        const bool fits = n <= LargestExactFactorialArgument;
        if (fits) {
            EXPECT_EQ(FactorialRecursive(n), FactorialIterative(n)) << "N = " << n;
        } else {
            EXPECT_THROW(FactorialRecursive(n), EIntOverflow) << "N = " << n;
            EXPECT_THROW(FactorialIterative(n), EIntOverflow) << "N = " << n;
        }
    }
}

} // namespace
