// SPDX-License-Identifier: GPL-3.0-or-later
// The extended arithmetic in software beside the x87: each operation of the
// sections' formulas on the same operands, once through the module's checked
// operations (on the x87: flags cleared, instruction, status word read; the
// software itself in a build with VELTRANO_SOFT_EXTENDED) and once through
// SoftExtended with the same check of its flags.
#include "numbers/ExtendedBits.h"
#include "numbers/Numbers.h"
#include "numbers/SoftExtended.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Numbers::Extended;
using Numbers::SoftExtended;

// Only these three flags turn a software benchmark into an error; any other bit an operation sets
// is let through.
constexpr SoftExtended::Flags Faults =
    SoftExtended::Invalid | SoftExtended::ZeroDivide | SoftExtended::Overflow;

// Salaries, rates, hours and shares as the sections compute with them.
const std::vector<double>& Doubles()
{
    // Built once, on the first call. The fixed seed makes every run of one build use the same
    // operands. The scales take turns, so i = 5 gets 0.01 and each scale serves 64 of the 256
    // values. The smallest possible value is about 0.01, so no later division meets a zero
    // divisor.
    static const std::vector<double> values = [] {
        std::vector<double> v;
        std::mt19937_64 random(20261222);
        std::uniform_real_distribution<double> money(1.0, 500000.0);
        const double scale[] = {1.0, 0.01, 1.0 / 7.0, 0.26};
        for (int i = 0; i < 256; ++i) v.push_back(money(random) * scale[i % 4]);
        return v;
    }();
    return values;
}

const std::vector<Extended>& X87Values()
{
    static const std::vector<Extended> values = [] {
        std::vector<Extended> v;
        // A quotient by 3 often has no finite binary expansion, so many operands fill the extended
        // significand instead of ending in the zero bits a widened double leaves.
        for (double d : Doubles()) v.push_back(Numbers::Div(d, 3));
        return v;
    }();
    return values;
}

SoftExtended SoftOf(Extended x)
{
    // Passes the sign-exponent word and the significand across as they are, with no arithmetic, so
    // both sides start from the same numbers.
    const Numbers::ExtendedBits bits = Numbers::ExtendedBits::Of(x);
    return SoftExtended::FromBits(bits.SignExponent(), bits.Significand());
}

const std::vector<SoftExtended>& SoftValues()
{
    // Keeps the order of X87Values(), so index i names the same operand in both tables and the
    // paired benchmarks do the same work.
    static const std::vector<SoftExtended> values = [] {
        std::vector<SoftExtended> v;
        for (Extended x : X87Values()) v.push_back(SoftOf(x));
        return v;
    }();
    return values;
}

// Each pair of neighbouring values once per iteration.
template <typename Operation>
void X87Binary(benchmark::State& state, Operation operation)
{
    // Fetched before the timing loop, because the first call builds the table and that cost must
    // stay out of the measurement.
    const auto& v = X87Values();
    for (auto _ : state)
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
            benchmark::DoNotOptimize(operation(v[i], v[i + 1]));
    // 256 values make 255 neighbouring pairs. The table must not be empty, or size() - 1 would
    // wrap round.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size() - 1));
}

template <typename Operation>
void SoftBinary(benchmark::State& state, Operation operation)
{
    const auto& v = SoftValues();
    for (auto _ : state) {
        for (std::size_t i = 0; i + 1 < v.size(); ++i) {
            // Starts at zero for each pair, so a fault belongs to one operation and cannot carry
            // over from the one before.
            SoftExtended::Flags flags = 0;
            benchmark::DoNotOptimize(operation(v[i], v[i + 1], flags));
            if (flags & Faults) state.SkipWithError("a fault");
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size() - 1));
}

void BM_X87_Add(benchmark::State& state)
{
    // The function itself is the argument, so Operation is deduced from its type; an overloaded
    // name would not compile here.
    X87Binary(state, Numbers::Add);
}
void BM_Soft_Add(benchmark::State& state)
{
    SoftBinary(state, SoftExtended::Add);
}
void BM_X87_Sub(benchmark::State& state)
{
    X87Binary(state, Numbers::Sub);
}
void BM_Soft_Sub(benchmark::State& state)
{
    SoftBinary(state, SoftExtended::Sub);
}
void BM_X87_Mul(benchmark::State& state)
{
    X87Binary(state, Numbers::Mul);
}
void BM_Soft_Mul(benchmark::State& state)
{
    SoftBinary(state, SoftExtended::Mul);
}
void BM_X87_Div(benchmark::State& state)
{
    X87Binary(state, Numbers::Div);
}
void BM_Soft_Div(benchmark::State& state)
{
    SoftBinary(state, SoftExtended::Div);
}

void BM_X87_Compare(benchmark::State& state)
{
    // Uses the < of Extended, not a named operation of Numbers.
    X87Binary(state, [](Extended a, Extended b) { return a < b; });
}

void BM_Soft_Compare(benchmark::State& state)
{
    SoftBinary(state, [](SoftExtended a, SoftExtended b, SoftExtended::Flags& flags) {
        // Reduces the ordering to a bool, as < yields on the other side; every result but Less
        // counts as false.
        return SoftExtended::CompareQuiet(a, b, flags) == SoftExtended::Ordering::Less;
    });
}

void BM_X87_StoreDouble(benchmark::State& state)
{
    const auto& v = X87Values();
    for (auto _ : state)
        for (Extended x : v) benchmark::DoNotOptimize(Numbers::StoreDouble(x));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}

void BM_Soft_StoreDouble(benchmark::State& state)
{
    const auto& v = SoftValues();
    for (auto _ : state) {
        for (SoftExtended x : v) {
            // The operands lie between about 0.003 and 166667, far inside the range of double, so
            // the store cannot overflow.
            SoftExtended::Flags flags = 0;
            benchmark::DoNotOptimize(x.ToDouble(flags));
            if (flags & Faults) state.SkipWithError("a fault");
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}

void BM_X87_RoundHalfEven(benchmark::State& state)
{
    const auto& v = X87Values();
    for (auto _ : state)
        for (Extended x : v) benchmark::DoNotOptimize(Numbers::RoundHalfEven(x));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}

void BM_Soft_RoundHalfEven(benchmark::State& state)
{
    const auto& v = SoftValues();
    for (auto _ : state) {
        for (SoftExtended x : v) {
            SoftExtended::Flags flags = 0;
            // ToInt64 is the match for RoundHalfEven; operands below 166667 fit easily in 64 bits.
            benchmark::DoNotOptimize(x.ToInt64(flags));
            if (flags & Faults) state.SkipWithError("a fault");
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}

void BM_X87_LoadDouble(benchmark::State& state)
{
    // Starts from the doubles, not from X87Values(), since the widening itself is what is timed.
    const auto& v = Doubles();
    for (auto _ : state)
        for (double d : v) benchmark::DoNotOptimize(Extended(d));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}

void BM_Soft_LoadDouble(benchmark::State& state)
{
    const auto& v = Doubles();
    for (auto _ : state) {
        for (double d : v) {
            // FromDouble needs somewhere to put its flags, but this loop does not test them; the
            // inputs are all finite and positive.
            SoftExtended::Flags flags = 0;
            benchmark::DoNotOptimize(SoftExtended::FromDouble(d, flags));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}

}  // namespace

// Benchmarks run and print in the order registered, so each x87 row stands directly above its
// software match.
BENCHMARK(BM_X87_Add);
BENCHMARK(BM_Soft_Add);
BENCHMARK(BM_X87_Sub);
BENCHMARK(BM_Soft_Sub);
BENCHMARK(BM_X87_Mul);
BENCHMARK(BM_Soft_Mul);
BENCHMARK(BM_X87_Div);
BENCHMARK(BM_Soft_Div);
BENCHMARK(BM_X87_Compare);
BENCHMARK(BM_Soft_Compare);
BENCHMARK(BM_X87_StoreDouble);
BENCHMARK(BM_Soft_StoreDouble);
BENCHMARK(BM_X87_RoundHalfEven);
BENCHMARK(BM_Soft_RoundHalfEven);
BENCHMARK(BM_X87_LoadDouble);
BENCHMARK(BM_Soft_LoadDouble);

// Supplies main with the library's usual options; --benchmark_filter=BM_Soft, for example, runs
// the software half alone.
BENCHMARK_MAIN();
