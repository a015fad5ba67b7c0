#pragma once

#include <cstdint>

// N! for the 32-bit signed N that the entry converts to. Both give 1 for any
// N <= 0 and throw EIntOverflow for every N whose factorial does not fit the
// 32-bit result (N >= 13), before doing any work: a wrapped-around number
// would be a wrong answer, and a recursion N deep would overflow the stack.
// The two methods compute independently; neither calls the other.
std::int32_t FactorialRecursive(std::int32_t n);
std::int32_t FactorialIterative(std::int32_t n);

// The largest N whose factorial fits a 32-bit signed integer: 12! = 479001600.
inline constexpr std::int32_t LargestExactFactorialArgument = 12;
