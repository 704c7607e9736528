// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended arithmetic against the x87 unit itself: every
// operation on millions of operands from a seeded generator that favours the
// hard places, compared bit for bit and flag for flag. A difference prints
// the operands' bits. VELTRANO_DIFFERENTIAL_SEED picks another seed and
// VELTRANO_DIFFERENTIAL_SCALE multiplies the number of cases, for longer runs.
#include "X87Reference.h"
#include "numbers/SoftExtended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

namespace {

using Numbers::SoftExtended;
using Flags = SoftExtended::Flags;
using X87Reference::Compared;
using X87Reference::Outcome;
using X87Reference::Stored;

__extension__ typedef unsigned __int128 U128;

constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr int Bias = 16383;

// ---- Operands ---------------------------------------------------------------

// Values drawn mostly from the places where an emulation goes wrong: ties
// and carries in the last bits, the edges of the denormal and overflow
// ranges, exponent differences near the width of the significand, NaNs with
// chosen payloads and the encodings that are no operands.
class OperandGenerator {
public:
    explicit OperandGenerator(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }

    // A significand with its integer bit set.
    std::uint64_t Significand()
    {
        const int shift = Below(64);
        switch (Below(10)) {
        case 0: return IntegerBit;
        case 1: return ~std::uint64_t{0};
        case 2: return IntegerBit | (Bits() >> shift);             // few low bits
        case 3: return ~std::uint64_t{0} ^ (Bits() >> shift);      // mostly ones
        case 4: return IntegerBit | (~std::uint64_t{0} >> shift);  // a run of ones
        case 5: return IntegerBit | (std::uint64_t{1} << shift) | (std::uint64_t{1} << Below(64));
        case 6: {  // near a tie or a carry where a double rounds
            static constexpr std::uint64_t Tails[] = {0x000, 0x001, 0x3FF, 0x400, 0x401, 0x7FF};
            return ((Bits() | IntegerBit) & ~std::uint64_t{0x7FF}) | Tails[Below(6)];
        }
        case 7: return IntegerBit | (Bits() << shift);  // trailing zeros
        default: return IntegerBit | Bits();
        }
    }

    // A biased exponent of a normal number, near the edges now and then.
    int Exponent()
    {
        switch (Below(8)) {
        case 0: return Between(1, 80);
        case 1: return Between(0x7FFE - 80, 0x7FFE);
        case 2: return Bias + Between(-1023 - 80, -1023 + 10);  // the double's smallest
        case 3: return Bias + Between(1020, 1025);              // the double's largest
        case 4: return Bias + Between(-3, 66);                  // the 64-bit integers
        default: return Between(1, 0x7FFE);
        }
    }

    SoftExtended Normal() { return Make(Sign(), Exponent(), Significand()); }

    SoftExtended Value()
    {
        switch (Below(40)) {
        case 0: return Make(Sign(), 0, 0);
        case 1:
        case 2:
        case 3: return Make(Sign(), 0, Significand() >> Between(1, 63));  // denormal
        case 4: return Make(Sign(), 0, Significand());                    // pseudo-denormal
        case 5: return Make(Sign(), 0x7FFF, IntegerBit);                  // infinity
        case 6:
        case 7: return Make(Sign(), 0x7FFF, IntegerBit | Payload(true));
        case 8:
        case 9: return Make(Sign(), 0x7FFF, IntegerBit | Payload(false));
        case 10: return Make(Sign(), Exponent(), Significand() & ~IntegerBit);  // unnormal
        case 11:  // pseudo-infinity or pseudo-NaN
            return Make(Sign(), 0x7FFF, Below(2) == 0 ? 0 : Bits() & ~IntegerBit);
        default: return Normal();
        }
    }

    // A second operand, often close to the first in the ways that matter to
    // `operation`: exponents that put a sum's or a product's exponent at an
    // edge, the same significand, the same value negated.
    SoftExtended Partner(SoftExtended a, char operation)
    {
        const int ea = a.SignExponent() & 0x7FFF;
        switch (Below(10)) {
        case 0: return FromBitsFlipped(a, Below(2) == 0 ? 0x8000 : 0);  // a or -a
        case 1:
            return Make(Sign(), ea, a.Significand() + static_cast<std::uint64_t>(Between(-2, 2)));
        case 2: return FromBitsFlipped(a, 0x8000, QuietBitOf(a));  // a NaN's payload twin
        case 3:
        case 4: return AtExponent(TargetExponent(ea, operation), Significand());
        case 5:
            // For a product, a significand that puts a × b just below a power
            // of two, where rounding carries out of the significand.
            if (operation == '*' && (a.Significand() & IntegerBit) != 0) {
                const U128 target = (static_cast<U128>(1) << 127) - 1 - (Bits() >> Below(64));
                return AtExponent(TargetExponent(ea, operation),
                                  static_cast<std::uint64_t>(target / a.Significand()));
            }
            return AtExponent(TargetExponent(ea, operation), Significand());
        default: return Value();
        }
    }

private:
    static SoftExtended Make(bool negative, int exponent, std::uint64_t significand)
    {
        return SoftExtended::FromBits(
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent & 0x7FFF)), significand);
    }

    static std::uint64_t QuietBitOf(SoftExtended a)
    {
        return (a.SignExponent() & 0x7FFF) == 0x7FFF ? a.Significand() & (std::uint64_t{1} << 62)
                                                     : 0;
    }

    static SoftExtended FromBitsFlipped(SoftExtended a, std::uint16_t sign, std::uint64_t bits = 0)
    {
        return SoftExtended::FromBits(static_cast<std::uint16_t>(a.SignExponent() ^ sign),
                                      a.Significand() ^ bits);
    }

    // A number of the given exponent, as a denormal below the normal range.
    SoftExtended AtExponent(int exponent, std::uint64_t significand)
    {
        if (exponent > 0x7FFE) return Make(Sign(), 0x7FFE, significand);
        if (exponent >= 1) return Make(Sign(), exponent, significand);
        const int shift = 1 - exponent;
        return Make(Sign(), 0, shift >= 64 ? 0 : significand >> shift);
    }

    bool Sign() { return (Bits() & 1) != 0; }

    // The fraction of a NaN, never zero: quiet ones with the top bit set.
    std::uint64_t Payload(bool quiet)
    {
        std::uint64_t fraction = (Below(2) == 0 ? Bits() : Bits() >> Below(63)) & ~IntegerBit;
        if (Below(4) == 0) fraction &= 0x7FF;  // payload bits a double loses
        if (quiet) return fraction | (std::uint64_t{1} << 62);
        fraction &= ~(std::uint64_t{1} << 62);
        return fraction != 0 ? fraction : 1;
    }

    // An exponent for b that puts the result of a op b near an edge.
    int TargetExponent(int ea, char operation)
    {
        const int near = Between(-70, 70);
        switch (operation) {
        case '+':
        case '-':
            return ea - (Below(2) == 0 ? Between(-3, 3) : Between(60, 68)) * (Below(2) ? 1 : -1);
        case '*': return (Below(2) == 0 ? near : 0x7FFF + near) - ea + Bias;
        case '/': return ea - (Below(2) == 0 ? near : 0x7FFF + near) + Bias;
        default: return ea + Between(-2, 2);
        }
    }

    std::mt19937_64 random_;
};

// ---- Reports ----------------------------------------------------------------

std::string Hex(SoftExtended x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", static_cast<unsigned>(x.SignExponent()),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

std::string Hex64(std::uint64_t bits)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

std::string FlagsText(Flags f)
{
    static const char* const names[] = {"IE", "DE", "ZE", "OE", "UE", "PE"};
    std::string text;
    for (int i = 0; i < 6; ++i)
        if (f & (1 << i)) text += std::string(text.empty() ? "" : "|") + names[i];
    return text.empty() ? "-" : text;
}

const char* OrderingText(SoftExtended::Ordering o)
{
    switch (o) {
    case SoftExtended::Ordering::Less: return "less";
    case SoftExtended::Ordering::Equal: return "equal";
    case SoftExtended::Ordering::Greater: return "greater";
    default: return "unordered";
    }
}

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t otherwise)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : otherwise;
}

std::uint64_t Seed()
{
    return EnvironmentNumber("VELTRANO_DIFFERENTIAL_SEED", 20261222);
}

long Cases(long base)
{
    return base * static_cast<long>(EnvironmentNumber("VELTRANO_DIFFERENTIAL_SCALE", 1));
}

// Collects the differences of one operation: the first few are printed in
// full, all are counted.
class Differences {
public:
    void Add(const std::string& what)
    {
        if (count_++ < 12) text_ << "\n  " << what;
    }
    long Count() const { return count_; }
    std::string Report() const
    {
        return std::to_string(count_) + " differences (seed " + std::to_string(Seed()) + ")" +
               text_.str();
    }

private:
    long count_ = 0;
    std::ostringstream text_;
};

// How often the x87 raised each flag over a run, so that a generator that
// no longer reaches a hard place fails instead of comparing easy cases.
class Reached {
public:
    void Count(Flags flags)
    {
        for (int i = 0; i < 6; ++i)
            if (flags & (1 << i)) ++counts_[i];
    }
    // Each of `flags` was raised at least `times` times.
    void ExpectEach(Flags flags, long times) const
    {
        for (int i = 0; i < 6; ++i)
            if (flags & (1 << i)) {
                EXPECT_GE(counts_[i], times)
                    << "the cases rarely raise " << FlagsText(static_cast<Flags>(1 << i));
            }
    }

private:
    long counts_[6] = {};
};

// The smallest normal number reached by rounding up from below it: inexact
// but not an underflow, as tininess is judged after rounding.
bool RoundedUpToSmallestNormal(const Outcome& o)
{
    return (o.value.SignExponent() & 0x7FFF) == 1 && o.value.Significand() == IntegerBit &&
           (o.flags & SoftExtended::Inexact) != 0 && (o.flags & SoftExtended::Underflow) == 0;
}

class SoftExtendedDifferentialTest : public testing::Test {
protected:
    void SetUp() override { X87Reference::SetProgramControlWord(); }
};

using Binary = SoftExtended (*)(SoftExtended, SoftExtended, Flags&);

void CompareBinary(char symbol, Binary soft, Outcome (*x87)(SoftExtended, SoftExtended), long cases,
                   Flags raised)
{
    OperandGenerator generator(Seed() ^ static_cast<std::uint64_t>(symbol));
    Differences differences;
    Reached reached;
    long roundedUpToSmallestNormal = 0;
    for (long i = 0; i < cases; ++i) {
        const SoftExtended a = generator.Value();
        const SoftExtended b = generator.Partner(a, symbol);
        // Both orders: the NaN rules and the swaps inside depend on it.
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            const Outcome expected = x87(x, y);
            reached.Count(expected.flags);
            if (RoundedUpToSmallestNormal(expected)) ++roundedUpToSmallestNormal;
            Flags flags = 0;
            const SoftExtended value = soft(x, y, flags);
            if (!value.IsIdenticalTo(expected.value) || flags != expected.flags)
                differences.Add(Hex(x) + " " + symbol + " " + Hex(y) + ": x87 " +
                                Hex(expected.value) + " " + FlagsText(expected.flags) +
                                ", software " + Hex(value) + " " + FlagsText(flags));
        }
    }
    EXPECT_EQ(differences.Count(), 0) << differences.Report();
    reached.ExpectEach(raised, cases / 1000);
    // Only a product can be inexact below the normal range and round up
    // to it: a sum of denormals is exact, and a quotient never lies just
    // below a power of two (see the division).
    if (symbol == '*') {
        EXPECT_GE(roundedUpToSmallestNormal, 10) << "too few tininess cases";
    }
}

TEST_F(SoftExtendedDifferentialTest, Add)
{
    CompareBinary('+', SoftExtended::Add, X87Reference::Add, Cases(1'500'000),
                  SoftExtended::Invalid | SoftExtended::Denormal | SoftExtended::Overflow |
                      SoftExtended::Inexact);
}

TEST_F(SoftExtendedDifferentialTest, Subtract)
{
    CompareBinary('-', SoftExtended::Sub, X87Reference::Sub, Cases(1'500'000),
                  SoftExtended::Invalid | SoftExtended::Denormal | SoftExtended::Overflow |
                      SoftExtended::Inexact);
}

TEST_F(SoftExtendedDifferentialTest, Multiply)
{
    CompareBinary('*', SoftExtended::Mul, X87Reference::Mul, Cases(1'500'000),
                  SoftExtended::Invalid | SoftExtended::Denormal | SoftExtended::Overflow |
                      SoftExtended::Underflow | SoftExtended::Inexact);
}

TEST_F(SoftExtendedDifferentialTest, Divide)
{
    CompareBinary('/', SoftExtended::Div, X87Reference::Div, Cases(1'500'000),
                  SoftExtended::AllFlags);
}

TEST_F(SoftExtendedDifferentialTest, Compare)
{
    OperandGenerator generator(Seed() ^ 0xC0);
    Differences differences;
    Reached reached;
    for (long i = 0; i < Cases(1'500'000); ++i) {
        const SoftExtended a = generator.Value();
        const SoftExtended b = generator.Partner(a, '=');
        for (const bool signalling : {false, true}) {
            const Compared expected = signalling ? X87Reference::CompareSignalling(a, b)
                                                 : X87Reference::CompareQuiet(a, b);
            reached.Count(expected.flags);
            Flags flags = 0;
            const SoftExtended::Ordering ordering =
                signalling ? SoftExtended::CompareSignalling(a, b, flags)
                           : SoftExtended::CompareQuiet(a, b, flags);
            if (ordering != expected.ordering || flags != expected.flags)
                differences.Add(std::string(signalling ? "fcom " : "fucom ") + Hex(a) + ", " +
                                Hex(b) + ": x87 " + OrderingText(expected.ordering) + " " +
                                FlagsText(expected.flags) + ", software " + OrderingText(ordering) +
                                " " + FlagsText(flags));
        }
    }
    EXPECT_EQ(differences.Count(), 0) << differences.Report();
    reached.ExpectEach(SoftExtended::Invalid | SoftExtended::Denormal, Cases(1'500'000) / 1000);
}

TEST_F(SoftExtendedDifferentialTest, ToDouble)
{
    OperandGenerator generator(Seed() ^ 0xD0);
    Differences differences;
    Reached reached;
    for (long i = 0; i < Cases(3'000'000); ++i) {
        const SoftExtended x = generator.Value();
        const Stored expected = X87Reference::ToDouble(x);
        reached.Count(expected.flags);
        Flags flags = 0;
        const double d = x.ToDouble(flags);
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        if (bits != expected.bits || flags != expected.flags)
            differences.Add("double(" + Hex(x) + "): x87 " + Hex64(expected.bits) + " " +
                            FlagsText(expected.flags) + ", software " + Hex64(bits) + " " +
                            FlagsText(flags));
    }
    EXPECT_EQ(differences.Count(), 0) << differences.Report();
    reached.ExpectEach(SoftExtended::Invalid | SoftExtended::Overflow | SoftExtended::Underflow |
                           SoftExtended::Inexact,
                       Cases(3'000'000) / 1000);
}

TEST_F(SoftExtendedDifferentialTest, ToInt64)
{
    OperandGenerator generator(Seed() ^ 0x10);
    Differences differences;
    Reached reached;
    for (long i = 0; i < Cases(3'000'000); ++i) {
        SoftExtended x = generator.Value();
        // Mostly values near the integers' range, where ties and the range
        // edge are.
        if (generator.Below(4) != 0 && (x.SignExponent() & 0x7FFF) != 0x7FFF &&
            (x.SignExponent() & 0x7FFF) != 0)
            x = SoftExtended::FromBits(
                static_cast<std::uint16_t>((x.SignExponent() & 0x8000) |
                                           (Bias + generator.Between(-3, 64))),
                x.Significand());
        const Stored expected = X87Reference::ToInt64(x);
        reached.Count(expected.flags);
        Flags flags = 0;
        const auto n = static_cast<std::uint64_t>(x.ToInt64(flags));
        if (n != expected.bits || flags != expected.flags)
            differences.Add("int64(" + Hex(x) + "): x87 " + Hex64(expected.bits) + " " +
                            FlagsText(expected.flags) + ", software " + Hex64(n) + " " +
                            FlagsText(flags));
    }
    EXPECT_EQ(differences.Count(), 0) << differences.Report();
    reached.ExpectEach(SoftExtended::Invalid | SoftExtended::Inexact, Cases(3'000'000) / 1000);
}

TEST_F(SoftExtendedDifferentialTest, FromDoubleAndFromInt64)
{
    OperandGenerator generator(Seed() ^ 0xF0);
    Differences differences;
    Reached reached;
    for (long i = 0; i < Cases(1'500'000); ++i) {
        // Doubles of every class: the exponent field from its edges or at
        // random, a fraction with few or many bits.
        static constexpr std::uint64_t Exponents[] = {0, 1, 2, 0x7FE, 0x7FF, 0x3FF};
        const std::uint64_t exponent =
            generator.Below(2) == 0 ? Exponents[generator.Below(6)] : generator.Bits() & 0x7FF;
        const std::uint64_t fraction =
            (generator.Bits() >> generator.Below(64)) & ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t bits = (generator.Bits() & IntegerBit) | (exponent << 52) | fraction;
        const Outcome expected = X87Reference::FromDouble(bits);
        reached.Count(expected.flags);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        Flags flags = 0;
        const SoftExtended value = SoftExtended::FromDouble(d, flags);
        if (!value.IsIdenticalTo(expected.value) || flags != expected.flags)
            differences.Add("from double " + Hex64(bits) + ": x87 " + Hex(expected.value) + " " +
                            FlagsText(expected.flags) + ", software " + Hex(value) + " " +
                            FlagsText(flags));

        const std::uint64_t magnitude = generator.Bits() >> generator.Below(64);
        const auto n =
            static_cast<std::int64_t>(generator.Below(2) == 0 ? magnitude : 0 - magnitude);
        const Outcome loaded = X87Reference::FromInt64(n);
        const SoftExtended soft = SoftExtended::FromInt64(n);
        if (!soft.IsIdenticalTo(loaded.value) || loaded.flags != 0)
            differences.Add("from int64 " + Hex64(static_cast<std::uint64_t>(n)) + ": x87 " +
                            Hex(loaded.value) + " " + FlagsText(loaded.flags) + ", software " +
                            Hex(soft));
    }
    EXPECT_EQ(differences.Count(), 0) << differences.Report();
    reached.ExpectEach(SoftExtended::Invalid | SoftExtended::Denormal, Cases(1'500'000) / 1000);
}

// On x86-64 long double is the x87 format: the conversion must keep the bits
// of every finite value the format holds as a number.
TEST_F(SoftExtendedDifferentialTest, FromLongDoubleKeepsTheBits)
{
    OperandGenerator generator(Seed() ^ 0x1D);
    Differences differences;
    for (long i = 0; i < Cases(300'000); ++i) {
        const SoftExtended x = generator.Value();
        const bool finiteNumber =
            (x.SignExponent() & 0x7FFF) == 0
                ? (x.Significand() & IntegerBit) == 0
                : (x.SignExponent() & 0x7FFF) != 0x7FFF && (x.Significand() & IntegerBit) != 0;
        if (!finiteNumber) continue;
        const X87Reference::Register r = X87Reference::ToRegister(x);
        long double value;
        std::memcpy(&value, &r, sizeof value);
        const SoftExtended converted(value);
        if (!converted.IsIdenticalTo(x))
            differences.Add("long double " + Hex(x) + " became " + Hex(converted));
    }
    EXPECT_EQ(differences.Count(), 0) << differences.Report();
}

}  // namespace
