// Cost of the core: a calculation must not grow with N, and a huge entry must
// be converted or refused in linear time.
#include "CalculateCommand.h"
#include "CalculateHost.h"
#include "Exception.h"
#include "Factorial.h"
#include "IntegerText.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Times the two factorial functions, StrToInt and a whole Calculate run with Google Benchmark,
// without a window. The factorial and StrToInt loops catch their exception inside the timed
// region, so a refused input is measured too, cost of the throw included. Results pass through
// DoNotOptimize so that the compiler cannot drop the work that made them.
template <std::int32_t (*Method)(std::int32_t)>
void BM_Factorial(benchmark::State &state)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(Method(n));
        } catch (const EIntOverflow &) {
        }
    }
}

// 12! = 479001600 fits in 32 signed bits and 13! = 6227020800 does not, so these two straddle the
// limit; the extremes would expose a cost that grows with N.
const std::int64_t kArguments[] = {0, 12, 13, std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};

void FactorialArguments(benchmark::internal::Benchmark *b)
{
    for (const std::int64_t n : kArguments) {
        b->Arg(n);
    }
}

BENCHMARK(BM_Factorial<FactorialRecursive>)->Name("FactorialRecursive")->Apply(FactorialArguments);
BENCHMARK(BM_Factorial<FactorialIterative>)->Name("FactorialIterative")->Apply(FactorialArguments);

void BM_StrToInt(benchmark::State &state, const std::string &entry)
{
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(StrToInt(entry));
        } catch (const EConvertError &) {
        }
    }
    // Turns the time into bytes per second, which stays comparable between entries of different
    // lengths.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(entry.size()));
}

BENCHMARK_CAPTURE(BM_StrToInt, short_entry, std::string("  12"));
BENCHMARK_CAPTURE(BM_StrToInt, million_zeros_then_7, std::string(1000000, '0') + "7")->Unit(benchmark::kMillisecond);
// The one invalid character comes last, behind digits already far beyond 32 bits.
BENCHMARK_CAPTURE(BM_StrToInt, million_invalid, std::string(1000000, '1') + "x")->Unit(benchmark::kMillisecond);

// Stands in for the form, so no widget work enters the timing.
class NullHost : public CalculateHost
{
public:
    std::string EntryText() const override { return "12"; }
    void ShowRecursiveResult(const std::string &caption) override { benchmark::DoNotOptimize(caption.data()); }
    void ShowIterativeResult(const std::string &caption) override { benchmark::DoNotOptimize(caption.data()); }
    void ShowPlainMessage(const std::string &) override {}
};

void BM_CalculateEntry12(benchmark::State &state)
{
    NullHost host;
    for (auto _ : state) {
        Calculate(host);
    }
}
BENCHMARK(BM_CalculateEntry12);

} // namespace
