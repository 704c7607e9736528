// SPDX-License-Identifier: GPL-3.0-or-later
// The number operations beside the C library's nearest equivalents on the same
// inputs: ParseInteger beside strtol and std::from_chars, ParseReal beside
// strtold, FormatReal beside snprintf("%.15Lg"), RoundHalfEven beside llrintl. After the usual
// table it prints how many times faster (or slower) each operation is than its match.
#include "numbers/Numbers.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Numbers::Extended;

// What users type into the salary, rate and labour fields: whole numbers,
// money with kopecks, rates, a few exponents and padded texts. The separator
// is "." so that strtold in the C locale reads the same texts.
const std::vector<std::string>& RealTexts()
{
    static const std::vector<std::string> texts = {
        "35000", "42000.50", "0.25",   "1.2",   "150",           "22",       "1234.5678",
        "0.001", "-17.5",    "1.5E3",  "2e-4",  "  12.5  ",      "99999.99", "3.14159265358979",
        "7",     "100000",   "0.0001", "18.75", "123456789.123", "5",        "26000",
        "0.35",  "1.3E2",    "48.6",
    };
    return texts;
}

const std::vector<std::string>& IntegerTexts()
{
    static const std::vector<std::string> texts = {
        "0",   "7",    "42", "150", "22",          "365", "1000", "2147483647",
        "-16", "  12", "+8", "007", "-2147483648", "31",  "9",    "480",
    };
    return texts;
}

// Values like those the sections show: sums of money, rates, quotients with
// long expansions, and a few extremes of the double range.
const std::vector<Extended>& Values()
{
    static const std::vector<Extended> values = [] {
        std::vector<Extended> v = {0.0L,         2.5L,
                                   -0.5L,        1234567.0L,
                                   12345.678L,   0.0001L,
                                   0.00012L,     0.00001L,
                                   1e15L - 0.5L, 1.5e18L,
                                   1.0L / 3.0L,  2.0L / 3.0L,
                                   1e300L,       4.94065645841247e-324L};
        std::mt19937_64 random(20240601);
        std::uniform_real_distribution<double> money(0.0, 500000.0);
        std::uniform_int_distribution<int> decimals(0, 2);
        while (v.size() < 256) {
            const double scale[] = {1.0, 100.0, 1.0 / 7.0};
            v.push_back(static_cast<Extended>(money(random) * scale[decimals(random)]));
        }
        return v;
    }();
    return values;
}

void CountItems(benchmark::State& state, std::size_t perIteration)
{
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(perIteration));
}

void BM_ParseInteger(benchmark::State& state)
{
    const auto& texts = IntegerTexts();
    for (auto _ : state)
        for (const std::string& t : texts) benchmark::DoNotOptimize(Numbers::ParseInteger(t));
    CountItems(state, texts.size());
}

// strtol skips the leading blanks and takes the "+" itself.
void BM_strtol_IntegerTexts(benchmark::State& state)
{
    const auto& texts = IntegerTexts();
    for (auto _ : state)
        for (const std::string& t : texts)
            benchmark::DoNotOptimize(std::strtol(t.c_str(), nullptr, 10));
    CountItems(state, texts.size());
}

// std::from_chars takes neither, so it reads the texts with both removed
// beforehand, outside the timing: the least work an integer reader can do.
void BM_from_chars_IntegerTexts(benchmark::State& state)
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> bare;
        for (std::string t : IntegerTexts()) {
            t.erase(0, t.find_first_not_of(' '));
            if (t.front() == '+') t.erase(0, 1);
            bare.push_back(t);
        }
        return bare;
    }();
    for (auto _ : state)
        for (const std::string& t : texts) {
            std::int32_t value = 0;
            std::from_chars(t.data(), t.data() + t.size(), value);
            benchmark::DoNotOptimize(value);
        }
    CountItems(state, texts.size());
}

void BM_ParseReal(benchmark::State& state)
{
    const auto& texts = RealTexts();
    for (auto _ : state)
        for (const std::string& t : texts) benchmark::DoNotOptimize(Numbers::ParseReal(t, U'.'));
    CountItems(state, texts.size());
}

void BM_strtold_RealTexts(benchmark::State& state)
{
    const auto& texts = RealTexts();
    for (auto _ : state)
        for (const std::string& t : texts)
            benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
    CountItems(state, texts.size());
}

void BM_FormatReal(benchmark::State& state)
{
    const auto& values = Values();
    for (auto _ : state)
        for (Extended x : values) benchmark::DoNotOptimize(Numbers::FormatReal(x, U'.'));
    CountItems(state, values.size());
}

// Into a std::string too, so that both sides hand back an owned text.
void BM_snprintf_15Lg(benchmark::State& state)
{
    const auto& values = Values();
    for (auto _ : state)
        for (Extended x : values) {
            char buffer[64];
            int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", static_cast<long double>(x));
            benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(n)));
        }
    CountItems(state, values.size());
}

// The values of Values() inside the 64-bit range, where both round without a fault.
const std::vector<Extended>& RoundableValues()
{
    static const std::vector<Extended> values = [] {
        std::vector<Extended> v;
        for (Extended x : Values())
            if (std::fabs(static_cast<long double>(x)) < 9e18L) v.push_back(x);
        return v;
    }();
    return values;
}

void BM_RoundHalfEven(benchmark::State& state)
{
    const auto& values = RoundableValues();
    for (auto _ : state)
        for (Extended x : values) benchmark::DoNotOptimize(Numbers::RoundHalfEven(x));
    CountItems(state, values.size());
}

void BM_llrintl(benchmark::State& state)
{
    const auto& values = RoundableValues();
    for (auto _ : state)
        for (Extended x : values)
            benchmark::DoNotOptimize(std::llrint(static_cast<long double>(x)));
    CountItems(state, values.size());
}

BENCHMARK(BM_ParseInteger);
BENCHMARK(BM_strtol_IntegerTexts);
BENCHMARK(BM_from_chars_IntegerTexts);
BENCHMARK(BM_ParseReal);
BENCHMARK(BM_strtold_RealTexts);
BENCHMARK(BM_FormatReal);
BENCHMARK(BM_snprintf_15Lg);
BENCHMARK(BM_RoundHalfEven);
BENCHMARK(BM_llrintl);

struct Comparison {
    const char* ours;
    const char* theirs;
    const char* label;
    double target;  // the least speed-up wanted
};

const Comparison kComparisons[] = {
    {"BM_ParseInteger", "BM_strtol_IntegerTexts", "ParseInteger vs strtol", 0.0},
    {"BM_ParseInteger", "BM_from_chars_IntegerTexts", "ParseInteger vs from_chars", 0.0},
    {"BM_ParseReal", "BM_strtold_RealTexts", "ParseReal    vs strtold", 1.0},
    {"BM_FormatReal", "BM_snprintf_15Lg", "FormatReal   vs snprintf(\"%.15Lg\")", 4.0},
    {"BM_RoundHalfEven", "BM_llrintl", "RoundHalfEven vs llrintl", 0.0},
};

// The console table as usual, and the time of each run kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }

    void PrintRatios() const
    {
        std::printf("\nspeed-up (their time / our time; above 1 is faster than the C library)\n");
        for (const Comparison& c : kComparisons) {
            auto ours = times_.find(c.ours), theirs = times_.find(c.theirs);
            if (ours == times_.end() || theirs == times_.end()) continue;
            double ratio = theirs->second / ours->second;
            if (c.target > 0)
                std::printf("  %-38s %6.2fx   (target >= %.1fx: %s)\n", c.label, ratio, c.target,
                            ratio >= c.target ? "met" : "MISSED");
            else
                std::printf("  %-38s %6.2fx\n", c.label, ratio);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    Numbers::ResetFloatEnvironment();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
