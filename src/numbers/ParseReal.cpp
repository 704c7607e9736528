// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a real number typed into a field: the text is taken apart by its
// syntax first, and only a text of the right form is converted.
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

#include "numbers/ExtendedBits.h"
#include "numbers/internal/ExactScaling.h"
#include "numbers/internal/HeldArithmetic.h"
#include "numbers/internal/HeldEnvironment.h"
#include "numbers/internal/PowersOfTen.h"
#include "numbers/internal/RealSyntax.h"
#include "numbers/internal/Rejection.h"
#include "numbers/internal/Utf8.h"

#include <limits>
#include <optional>
#include <string>

namespace Numbers {
namespace {

[[noreturn]] void RejectReal(std::string_view text)
{
    RejectText(text, "floating point");
}

bool IsInfinite(Extended x)
{
    return ExtendedBits::Of(x).IsInfinite();
}

// All digits of the number taken as one integer. Up to 2^64 it is an exact
// integer; past that it is an extended value and the x87 unit works under the
// held environment.
class DigitValue {
public:
    explicit DigitValue(std::optional<HeldEnvironment>& held) : held_(held) {}

    void TakeAll(std::string_view digits)
    {
        std::size_t i = 0;
        // Nineteen digits always fit 64 bits: no check before each of them.
        for (; i < digits.size() && taken_ < 19; ++i, ++taken_)
            exact_ = exact_ * 10 + Digit(digits[i]);
        for (; i < digits.size(); ++i) Take(Digit(digits[i]));
    }

    bool IsZero() const { return !wide_ && exact_ == 0; }
    bool IsWide() const { return wide_; }
    std::uint64_t Exact() const { return exact_; }
    Extended Wide() const { return extended_; }

private:
    static unsigned Digit(char c) { return static_cast<unsigned>(c - '0'); }

    void Take(unsigned digit)
    {
        if (!wide_) {
            if (exact_ <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                exact_ = exact_ * 10 + digit;
                return;
            }
            held_.emplace();
            wide_ = true;
            extended_ = HeldArithmetic::FromUnsigned(exact_);
        }
        extended_ = HeldArithmetic::Add(HeldArithmetic::Mul(extended_, 10),
                                        HeldArithmetic::FromUnsigned(digit));
    }

    std::optional<HeldEnvironment>& held_;
    std::uint64_t exact_ = 0;
    Extended extended_ = 0;
    std::size_t taken_ = 0;
    bool wide_ = false;
};

// The magnitude of the digits' integer times 10^scale, or false when it
// leaves the extended range.
bool ScaleDigits(const DigitValue& digits, std::int64_t scale, Extended& out)
{
    const bool exactPower = scale >= -LargestExactPowerOfTen && scale <= LargestExactPowerOfTen;
    if (!digits.IsWide()) {
        if (exactPower) {
            // 1 <= integer < 2^64 and |scale| <= 27: always a normal number.
            const Exact::Significand p =
                Exact::ScaleByExactPowerOfTen(digits.Exact(), 0, static_cast<int>(scale));
            out = ExtendedBits::Normal(p.bits, p.exponent).Value();
            return true;
        }
        return Exact::ScaleByPowerOfTen(digits.Exact(), 0, scale, out) == Exact::Scaled::Finite;
    }
    const Extended m = digits.Wide();
    if (IsInfinite(m)) return false;
    if (exactPower) {
        out = scale >= 0 ? HeldArithmetic::Mul(m, ExactPowersOfTen[scale])
                         : HeldArithmetic::Div(m, ExactPowersOfTen[-scale]);
        return !IsInfinite(out);
    }
    // m is a whole number of at least 2^64, its significand times a power of two.
    const ExtendedBits bits = ExtendedBits::Of(m);
    return Exact::ScaleByPowerOfTen(bits.Significand(), bits.Exponent(), scale, out) ==
           Exact::Scaled::Finite;
}

Extended WithSign(Extended magnitude, bool negative)
{
    return negative ? ExtendedBits::Of(magnitude).WithSign(true).Value() : magnitude;
}

}  // namespace

Extended ParseReal(std::string_view text, char32_t separator)
{
    const Utf8Char s = EncodeUtf8(separator);
    const RealSyntax syntax = ScanReal(text, std::string_view(s.bytes, s.size));
    if (syntax.fault != RealSyntax::Fault::None) RejectReal(text);

    // Only a number of more than 64 bits of digits needs the x87 unit; the
    // environment is held from then to the end.
    std::optional<HeldEnvironment> held;
    DigitValue digits(held);
    digits.TakeAll(syntax.integerDigits);
    digits.TakeAll(syntax.fractionDigits);
    const auto scale = syntax.exponent - static_cast<std::int64_t>(syntax.fractionDigits.size());
    Extended magnitude = 0;
    if (!digits.IsZero() && !ScaleDigits(digits, scale, magnitude)) RejectReal(text);
    return WithSign(magnitude, syntax.negative);
}

}  // namespace Numbers
