// Reading a real number typed into a field.
//
// The value is formed in the extended format like this: the digits, integer
// and fraction together, are one integer, exact while it has at most 19 digits
// (it fits 64 bits); from there on every further digit is taken as
// value × 10 + digit in the extended format, each operation rounded. That
// integer is then multiplied by 10^n, n being the exponent less the number of
// fraction digits, as the exact product rounded once to the extended format,
// whatever n is: for |n| <= 27 the power is exact and one multiplication or
// division gives that product (or the same exact integer arithmetic), beyond
// it exact integer arithmetic on big integers does. Digits
// that are all zero give a zero of the typed sign whatever the exponent. A
// step that leaves the extended range rejects the text; a result below it
// becomes subnormal or zero.
#include "numbers/Numbers.h"

#include "numbers/ExactScaling.h"
#include "numbers/HeldEnvironment.h"
#include "numbers/PowersOfTen.h"
#include "numbers/Utf8.h"
#include "numbers/X87.h"

#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace Numbers {
namespace {

[[noreturn]] void RejectReal(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 42);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(message);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsInfinite(long double x)
{
    return (X87::BitsOf(x).signExponent & 0x7FFF) == 0x7FFF;
}

// All digits of the number taken as one integer. Up to 2^64 it is an exact
// integer; past that it is an extended value and the x87 unit works under the
// held environment.
class DigitValue {
public:
    explicit DigitValue(std::optional<HeldEnvironment>& held) : held_(held) {}

    void Take(unsigned digit)
    {
        if (digit != 0) nonzero_ = true;
        if (!wide_) {
            if (exact_ <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                exact_ = exact_ * 10 + digit;
                return;
            }
            held_.emplace();
            wide_ = true;
            extended_ = X87::FromUnsigned(exact_);
        }
        extended_ = X87::Add(X87::Mul(extended_, 10.0L), X87::FromUnsigned(digit));
    }

    bool IsZero() const { return !nonzero_; }
    bool IsWide() const { return wide_; }
    std::uint64_t Exact() const { return exact_; }
    long double Extended() const { return extended_; }

private:
    std::optional<HeldEnvironment>& held_;
    std::uint64_t exact_ = 0;
    long double extended_ = 0.0L;
    bool wide_ = false;
    bool nonzero_ = false;
};

// The magnitude of the digits' integer times 10^scale, or false when it
// leaves the extended range.
bool ScaleDigits(const DigitValue& digits, std::int64_t scale, long double& out)
{
    const bool exactPower = scale >= -LargestExactPowerOfTen && scale <= LargestExactPowerOfTen;
    if (!digits.IsWide()) {
        if (exactPower) {
            // 1 <= integer < 2^64 and |scale| <= 27: always a normal number.
            const Exact::Significand p =
                Exact::ScaleByExactPowerOfTen(digits.Exact(), 0, static_cast<int>(scale));
            out = X87::FromBits(static_cast<std::uint16_t>(p.exponent + 63 + 16383), p.bits);
            return true;
        }
        return Exact::ScaleByPowerOfTen(digits.Exact(), 0, scale, out) == Exact::Scaled::Finite;
    }
    const long double m = digits.Extended();
    if (IsInfinite(m)) return false;
    if (exactPower) {
        out = scale >= 0 ? X87::Mul(m, ExactPowersOfTen[scale])
                         : X87::Div(m, ExactPowersOfTen[-scale]);
        return !IsInfinite(out);
    }
    // m is a whole number of at least 2^64: significand × 2^(exponent − 63).
    const X87::Bits bits = X87::BitsOf(m);
    const std::int64_t e = std::int64_t{bits.signExponent & 0x7FFF} - 16383 - 63;
    return Exact::ScaleByPowerOfTen(bits.significand, e, scale, out) == Exact::Scaled::Finite;
}

long double WithSign(long double magnitude, bool negative)
{
    if (!negative) return magnitude;
    const X87::Bits bits = X87::BitsOf(magnitude);
    return X87::FromBits(static_cast<std::uint16_t>(bits.signExponent | 0x8000), bits.significand);
}

}  // namespace

Extended ParseReal(std::string_view text, char32_t separator)
{
    // Only a number of more than 64 bits of digits needs the x87 unit; the
    // environment is held from then to the end.
    std::optional<HeldEnvironment> held;
    const Utf8Char s = EncodeUtf8(separator);
    const std::size_t n = text.size();
    std::size_t i = 0;

    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    DigitValue digits(held);
    bool anyDigit = false;
    for (; i < n && IsDigit(text[i]); ++i) {
        digits.Take(static_cast<unsigned>(text[i] - '0'));
        anyDigit = true;
    }
    bool sawSeparator = false;
    std::int64_t fractionDigits = 0;
    if (n - i >= s.size && std::memcmp(text.data() + i, s.bytes, s.size) == 0) {
        sawSeparator = true;
        i += s.size;
        for (; i < n && IsDigit(text[i]); ++i) {
            digits.Take(static_cast<unsigned>(text[i] - '0'));
            ++fractionDigits;
            anyDigit = true;
        }
    }
    if (!anyDigit && !sawSeparator) RejectReal(text);

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // Digits are taken until the value reaches 500; a further digit is
        // left in the text and rejects it below.
        for (; i < n && IsDigit(text[i]) && exponent < 500; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) RejectReal(text);

    long double magnitude = 0.0L;
    if (!digits.IsZero() && !ScaleDigits(digits, exponent - fractionDigits, magnitude))
        RejectReal(text);
    return WithSign(magnitude, negative);
}

}  // namespace Numbers
