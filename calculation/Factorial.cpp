/*
 * Two independent factorials, by recursion and by loop, each checking the range before
 * multiplying.
 */
#include "Factorial.h"

#include "Exception.h"

std::int32_t FactorialRecursive(std::int32_t n)
{
    if (n <= 0) {
        return 1;
    }
    if (n > LargestExactFactorialArgument) {
        throw EIntOverflow();
    }
    return n * FactorialRecursive(n - 1);
}

std::int32_t FactorialIterative(std::int32_t n)
{
    if (n > LargestExactFactorialArgument) {
        throw EIntOverflow();
    }
    std::int32_t result = 1;
    // For n <= 0 the body never runs, so 1 is returned.
    for (std::int32_t i = 1; i <= n; ++i) {
        result *= i;
    }
    return result;
}
