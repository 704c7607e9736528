// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a real number: the general format with at most 15 significant
// digits. The digits come in two roundings: |x| × 10^(18−E), formed as the
// exact product rounded once to the extended format, is rounded to an 18-digit
// integer (ties to even), and that is rounded to 15 digits, half away from zero.
// All of it is integer arithmetic on the bits of x, so the floating-point
// environment plays no part and is left untouched.
#include "numbers/Numbers.h"

#include "numbers/ExtendedBits.h"
#include "numbers/internal/ExactScaling.h"
#include "numbers/internal/Int128.h"
#include "numbers/internal/PowersOfTen.h"
#include "numbers/internal/Utf8.h"

#include <bit>
#include <string>
#include <utility>

namespace Numbers {
namespace {

constexpr std::uint64_t TenTo15 = 1'000'000'000'000'000;
constexpr std::uint64_t TenTo18 = 1'000'000'000'000'000'000;

// An estimate of E, the decimal exponent of m × 2^e (m with its top bit
// set), usually exact and otherwise off by one: log10 from the binary
// exponent and the leading bits of m (log2(1 + f) taken as f).
std::int64_t EstimatedDecimalExponent(std::uint64_t m, std::int64_t e)
{
    // log2 in units of 2^-32, (e + 63) × 2^32 + f, times log10(2) × 2^32 =
    // 1292913986.08, and the floor of the product over 2^64. The two parts of
    // log2 are multiplied apart, so that 64-bit integers hold every step:
    // floor((a × 2^32 + b) / 2^64) = floor((a + floor(b / 2^32)) / 2^32).
    constexpr std::int64_t Log10Of2 = 1292913986;
    const std::int64_t whole = (e + 63) * Log10Of2;
    const auto fraction = static_cast<std::int64_t>((((m << 1) >> 32) * Log10Of2) >> 32);
    return ((whole + fraction) >> 32) + 1;
}

// The sign of p − t for a whole number t below 2^63.
int CompareWithInteger(const Exact::Significand& p, std::uint64_t t)
{
    if (p.exponent >= 0) return 1;  // p >= 2^63
    if (p.exponent <= -64) return t == 0 ? 1 : -1;
    const UInt128 scaled = static_cast<UInt128>(t) << -p.exponent;
    return p.bits < scaled ? -1 : (p.bits == scaled ? 0 : 1);
}

// |x| × 10^n (|x| = m × 2^e) as the exact product rounded once to the
// extended format. The products taken here are about 10^18, normal numbers.
Exact::Significand ScaledMagnitude(std::uint64_t m, std::int64_t e, std::int64_t n)
{
    if (n >= -LargestExactPowerOfTen && n <= LargestExactPowerOfTen)
        return Exact::ScaleByExactPowerOfTen(m, e, static_cast<int>(n));
    Extended product = 0;
    Exact::ScaleByPowerOfTen(m, e, n, product);
    const ExtendedBits bits = ExtendedBits::Of(product);
    return {bits.Significand(), bits.Exponent()};
}

// A value below 2^63 rounded to an integer, ties to even.
std::uint64_t RoundToInteger(const Exact::Significand& p)
{
    const std::int64_t fractionBits = -p.exponent;
    if (fractionBits <= 0) return p.bits << -fractionBits;
    if (fractionBits > 64) return 0;
    const std::uint64_t whole = fractionBits == 64 ? 0 : p.bits >> fractionBits;
    const std::uint64_t rest =
        fractionBits == 64 ? p.bits : p.bits & ((std::uint64_t{1} << fractionBits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
    return whole + ((rest > half || (rest == half && (whole & 1u) != 0)) ? 1 : 0);
}

// The k decimal digits of v, two at a time from the right.
void WriteDigits(std::uint64_t v, char* digit, int k)
{
    static constexpr char Pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    int i = k;
    while (i >= 2) {
        const auto pair = static_cast<unsigned>(v % 100);
        v /= 100;
        digit[--i] = Pairs[2 * pair + 1];
        digit[--i] = Pairs[2 * pair];
    }
    if (i == 1) digit[0] = static_cast<char>('0' + v);
}

void Append(char*& out, const Utf8Char& c)
{
    for (std::size_t i = 0; i < c.size; ++i) *out++ = c.bytes[i];
}

}  // namespace

std::string FormatReal(Extended x, char32_t separator)
{
    const ExtendedBits bits = ExtendedBits::Of(x);
    const bool negative = bits.Negative();
    if (bits.IsSpecial()) {
        if (bits.IsInfinite()) return negative ? "-INF" : "INF";
        return "NAN";
    }
    if (bits.IsZero()) return "0";
    // An exponent without the explicit integer bit is no number to the x87 unit.
    if (bits.BiasedExponent() != 0 && !bits.HasIntegerBit()) return "NAN";

    // |x| = m × 2^e with the top bit of m set; subnormals scale like the
    // biased exponent 1.
    const int lead = std::countl_zero(bits.Significand());
    const std::uint64_t m = bits.Significand() << lead;
    const std::int64_t e = bits.Exponent() - lead;

    // E with 10^(E−1) <= |x| < 10^E, and the product P = |x| × 10^(18−E).
    // Rounding keeps order and 10^17 and 10^18 are exact in the format, so P
    // below 10^17 or above 10^18 shows E wrong; P equal to one of them needs
    // an exact comparison of x itself.
    std::int64_t E = EstimatedDecimalExponent(m, e);
    Exact::Significand P;
    for (;;) {
        P = ScaledMagnitude(m, e, 18 - E);
        const int low = CompareWithInteger(P, TenTo18 / 10);
        if (low < 0 || (low == 0 && Exact::CompareWithPowerOfTen(m, e, E - 1) < 0)) {
            --E;
            continue;
        }
        const int high = CompareWithInteger(P, TenTo18);
        if (high > 0 || (high == 0 && Exact::CompareWithPowerOfTen(m, e, E) >= 0)) {
            ++E;
            continue;
        }
        break;
    }
    std::uint64_t N = RoundToInteger(P);
    if (N >= TenTo18) {
        const std::uint64_t q = N / 10;
        const std::uint64_t r = N % 10;
        N = q + ((r > 5 || (r == 5 && (q & 1u) != 0)) ? 1 : 0);
        ++E;
    }
    // N = d1 … d18; round to d1 … d15, half away from zero.
    std::uint64_t digits15 = N / 1000;
    if ((N / 100) % 10 >= 5) {
        ++digits15;
        if (digits15 == TenTo15) {
            digits15 = TenTo15 / 10;
            ++E;
        }
    }
    // Trailing zeros dropped: d1 … dk, 1 <= k <= 15.
    int k = 15;
    for (const auto& [power, count] :
         {std::pair<std::uint64_t, int>{100000000, 8}, {10000, 4}, {100, 2}, {10, 1}}) {
        if (digits15 % power == 0) {
            digits15 /= power;
            k -= count;
        }
    }
    char digit[16];
    WriteDigits(digits15, digit, k);

    const Utf8Char s = EncodeUtf8(separator);
    char buffer[64];
    char* out = buffer;
    if (negative) *out++ = '-';
    if (E >= -3 && E <= 15) {
        if (E > 0) {
            for (int i = 0; i < E; ++i) *out++ = i < k ? digit[i] : '0';
            if (k > E) {
                Append(out, s);
                for (int i = static_cast<int>(E); i < k; ++i) *out++ = digit[i];
            }
        } else {
            *out++ = '0';
            Append(out, s);
            for (std::int64_t i = 0; i < -E; ++i) *out++ = '0';
            for (int i = 0; i < k; ++i) *out++ = digit[i];
        }
    } else {
        *out++ = digit[0];
        if (k > 1) {
            Append(out, s);
            for (int i = 1; i < k; ++i) *out++ = digit[i];
        }
        *out++ = 'E';
        std::int64_t power = E - 1;
        if (power < 0) {
            *out++ = '-';
            power = -power;
        }
        char reversed[8];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + power % 10);
            power /= 10;
        } while (power != 0);
        while (count > 0) *out++ = reversed[--count];
    }
    return std::string(buffer, out);
}

}  // namespace Numbers
