// Showing a real number: the general format with at most 15 significant
// digits. The digits come in two roundings: |x| × 10^(18−E), formed as the
// exact product rounded once to the extended format, is rounded to an 18-digit
// integer (ties to even), and that is rounded to 15 digits, half away from zero.
#include "Numbers.h"

#include "ExactScaling.h"
#include "HeldEnvironment.h"
#include "PowersOfTen.h"
#include "Utf8.h"
#include "X87.h"

#include <bit>
#include <string>

namespace Numbers {
namespace {

constexpr std::uint64_t TenTo15 = 1'000'000'000'000'000;
constexpr std::uint64_t TenTo18 = 1'000'000'000'000'000'000;

// The decimal exponent E of m × 2^e (m with its top bit set):
// 10^(E−1) <= m × 2^e < 10^E, settled by exact comparisons.
std::int64_t DecimalExponent(std::uint64_t m, std::int64_t e)
{
    const std::int64_t top = e + 63;
    // floor(top × log10(2)) + 1, log10(2) × 2^32 = 1292913986.08; the
    // comparisons below correct the estimate by one where it is off.
    std::int64_t E = ((top * 1292913986) >> 32) + 1;
    while (Exact::CompareWithPowerOfTen(m, e, E) >= 0) ++E;
    while (Exact::CompareWithPowerOfTen(m, e, E - 1) < 0) --E;
    return E;
}

// A positive extended value below 2^63 rounded to an integer, ties to even.
std::uint64_t RoundToInteger(long double x)
{
    const X87::Bits bits = X87::BitsOf(x);
    const std::int64_t fractionBits = 16383 + 63 - std::int64_t{bits.signExponent & 0x7FFF};
    if (fractionBits <= 0) return bits.significand << -fractionBits;
    if (fractionBits > 64) return 0;
    const std::uint64_t whole = fractionBits == 64 ? 0 : bits.significand >> fractionBits;
    const std::uint64_t rest = bits.significand & (fractionBits == 64 ? ~0ull : ((1ull << fractionBits) - 1));
    const std::uint64_t half = 1ull << (fractionBits - 1);
    return whole + ((rest > half || (rest == half && (whole & 1u) != 0)) ? 1 : 0);
}

// |x| × 10^n as the exact product rounded once to the extended format.
long double ScaledMagnitude(long double magnitude, std::uint64_t m, std::int64_t e, std::int64_t n)
{
    if (n >= 0 && n <= LargestExactPowerOfTen) return X87::Mul(magnitude, ExactPowersOfTen[n]);
    if (n < 0 && n >= -LargestExactPowerOfTen) return X87::Div(magnitude, ExactPowersOfTen[-n]);
    long double product = 0.0L;
    Exact::ScaleByPowerOfTen(m, e, n, product); // about 10^18: never out of range
    return product;
}

void Append(char*& out, const Utf8Char& c)
{
    for (std::size_t i = 0; i < c.size; ++i) *out++ = c.bytes[i];
}

} // namespace

std::string FormatReal(Extended x, char32_t separator)
{
    const X87::Bits bits = X87::BitsOf(x);
    const bool negative = (bits.signExponent & 0x8000) != 0;
    const std::uint16_t biased = bits.signExponent & 0x7FFF;
    const std::uint64_t significand = bits.significand;
    const bool integerBit = (significand >> 63) != 0;

    if (biased == 0x7FFF) {
        if (significand == (1ull << 63)) return negative ? "-INF" : "INF";
        return "NAN";
    }
    if (biased == 0 && significand == 0) return "0";
    // An exponent without the explicit integer bit is no number to the x87 unit.
    if (biased != 0 && !integerBit) return "NAN";

    HeldEnvironment held;
    // |x| = m × 2^e with the top bit of m set; subnormals (biased exponent 0)
    // scale like exponent 1.
    const int lead = std::countl_zero(significand);
    const std::uint64_t m = significand << lead;
    const std::int64_t e = std::int64_t{biased == 0 ? 1 : biased} - 16383 - 63 - lead;

    std::int64_t E = DecimalExponent(m, e);
    const long double magnitude = X87::FromBits(biased, significand);
    std::uint64_t N = RoundToInteger(ScaledMagnitude(magnitude, m, e, 18 - E));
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
    char digit[15];
    for (int i = 14; i >= 0; --i) {
        digit[i] = static_cast<char>('0' + digits15 % 10);
        digits15 /= 10;
    }
    int k = 15;
    while (k > 1 && digit[k - 1] == '0') --k;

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

} // namespace Numbers
