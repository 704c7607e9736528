#include "numbers/internal/RealSyntax.h"

#include "numbers/internal/Digits.h"

namespace Numbers {
namespace {

// A cursor over the text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return i_ == text_.size(); }
    bool Next(char c) const { return i_ < text_.size() && text_[i_] == c; }
    bool NextIsDigit() const { return i_ < text_.size() && IsDigit(text_[i_]); }

    bool Take(char c)
    {
        if (!Next(c)) return false;
        ++i_;
        return true;
    }

    bool Take(std::string_view s)
    {
        if (text_.substr(i_, s.size()) != s) return false;
        i_ += s.size();
        return true;
    }

    void SkipBlanks()
    {
        while (Take(' ')) {}
    }

    std::string_view Digits()
    {
        const std::size_t start = i_;
        while (NextIsDigit()) ++i_;
        return text_.substr(start, i_ - start);
    }

    int TakeDigit() { return text_[i_++] - '0'; }

private:
    std::string_view text_;
    std::size_t i_ = 0;
};

}  // namespace

RealSyntax ScanReal(std::string_view text, std::string_view separator)
{
    RealSyntax r;
    Scanner in(text);
    in.SkipBlanks();
    if (!in.Take('+')) r.negative = in.Take('-');

    r.integerDigits = in.Digits();
    r.separator = in.Take(separator);
    if (r.separator) r.fractionDigits = in.Digits();
    if (r.integerDigits.empty() && !r.separator) {
        r.fault = RealSyntax::Fault::NoDigits;
        return r;
    }

    if (in.Take('E') || in.Take('e')) {
        bool negativeExponent = false;
        if (!in.Take('+')) negativeExponent = in.Take('-');
        while (in.NextIsDigit() && r.exponent < 500) r.exponent = r.exponent * 10 + in.TakeDigit();
        if (in.NextIsDigit()) {
            r.fault = RealSyntax::Fault::ExponentTooLarge;
            return r;
        }
        if (negativeExponent) r.exponent = -r.exponent;
    }
    in.SkipBlanks();
    if (!in.AtEnd()) r.fault = RealSyntax::Fault::TrailingText;
    return r;
}

}  // namespace Numbers
