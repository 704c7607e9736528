// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/internal/BigInteger.h"

#include "numbers/internal/PowersOfTen.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Numbers {
namespace {

// The operands are bounded by the callers; reaching a limit is a fault of
// the program, never of its input, and no result may come of it.
[[noreturn]] void Stop(const char* what)
{
    std::fprintf(stderr, "BigInteger: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

// a << s | b >> (64 - s) for 0 <= s < 64, the step of a shift across limbs.
std::uint64_t Joined(std::uint64_t high, std::uint64_t low, int s)
{
    return s == 0 ? high : (high << s) | (low >> (64 - s));
}

}  // namespace

BigInteger::BigInteger(std::uint64_t value)
{
    limbs_[0] = value;
    size_ = value != 0 ? 1 : 0;
}

BigInteger::BigInteger(UInt128 value)
{
    limbs_[0] = static_cast<std::uint64_t>(value);
    limbs_[1] = static_cast<std::uint64_t>(value >> 64);
    size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
}

BigInteger BigInteger::FromLimbs(std::initializer_list<std::uint64_t> limbs)
{
    BigInteger x;
    x.Reserve(static_cast<int>(limbs.size()));
    for (const std::uint64_t limb : limbs) x.limbs_[x.size_++] = limb;
    while (x.size_ > 0 && x.limbs_[x.size_ - 1] == 0) --x.size_;
    return x;
}

void BigInteger::Reserve(int size) const
{
    if (size > Capacity) Stop("capacity exceeded");
}

std::int64_t BigInteger::BitLength() const
{
    if (size_ == 0) return 0;
    return std::int64_t{size_ - 1} * 64 + (64 - std::countl_zero(limbs_[size_ - 1]));
}

void BigInteger::MultiplySmall(std::uint64_t factor)
{
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
        const UInt128 p = static_cast<UInt128>(limbs_[i]) * factor + carry;
        limbs_[i] = static_cast<std::uint64_t>(p);
        carry = static_cast<std::uint64_t>(p >> 64);
    }
    if (carry != 0) {
        Reserve(size_ + 1);
        limbs_[size_++] = carry;
    }
}

void BigInteger::MultiplyByPowerOfFive(std::int64_t k)
{
    for (; k >= LargestFiveExponent; k -= LargestFiveExponent)
        MultiplySmall(PowersOfFive[LargestFiveExponent]);
    if (k > 0) MultiplySmall(PowersOfFive[k]);
}

void BigInteger::ShiftLeft(std::int64_t bits)
{
    if (size_ == 0 || bits == 0) return;
    const std::int64_t length = BitLength() + bits;
    Reserve(static_cast<int>(std::min<std::int64_t>((length + 63) / 64, Capacity + 1)));
    const int whole = static_cast<int>(bits / 64);
    const int part = static_cast<int>(bits % 64);
    if (part != 0) {
        std::uint64_t spill = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t next = limbs_[i] >> (64 - part);
            limbs_[i] = (limbs_[i] << part) | spill;
            spill = next;
        }
        if (spill != 0) limbs_[size_++] = spill;
    }
    if (whole != 0) {
        std::memmove(limbs_ + whole, limbs_,
                     sizeof(std::uint64_t) * static_cast<std::size_t>(size_));
        std::fill(limbs_, limbs_ + whole, std::uint64_t{0});
        size_ += whole;
    }
}

std::uint64_t BigInteger::WordAt(std::int64_t lo) const
{
    const int index = static_cast<int>(lo / 64);
    const int offset = static_cast<int>(lo % 64);
    if (offset == 0) return Limb(index);
    return (Limb(index) >> offset) | (Limb(index + 1) << (64 - offset));
}

bool BigInteger::Bit(std::int64_t i) const
{
    return ((Limb(static_cast<int>(i / 64)) >> (i % 64)) & 1u) != 0;
}

bool BigInteger::AnyBitBelow(std::int64_t count) const
{
    const int whole = static_cast<int>(std::min<std::int64_t>(count / 64, size_));
    for (int i = 0; i < whole; ++i)
        if (limbs_[i] != 0) return true;
    const int part = static_cast<int>(count % 64);
    return whole < size_ && part != 0 && (limbs_[whole] & ((std::uint64_t{1} << part) - 1)) != 0;
}

// Knuth's algorithm D on 64-bit limbs.
BigInteger::Quotient Divide(const BigInteger& a, const BigInteger& b)
{
    const int n = b.size_;
    if (n == 0) Stop("division by zero");
    if (a.size_ < n) return {0, a.size_ != 0};
    // Each quotient limb is shifted in from the right; one that would push a
    // nonzero limb past 128 bits has no place.
    UInt128 q = 0;
    const auto append = [&q](std::uint64_t limb) {
        if ((q >> 64) != 0) Stop("quotient of 2^128 or more");
        q = (q << 64) | limb;
    };
    if (n == 1) {
        UInt128 r = 0;
        for (int i = a.size_ - 1; i >= 0; --i) {
            r = (r << 64) | a.limbs_[i];
            append(static_cast<std::uint64_t>(r / b.limbs_[0]));
            r %= b.limbs_[0];
        }
        return {q, r != 0};
    }
    // Normalised: the divisor's top bit set, the dividend shifted alike into
    // one more limb.
    const int s = std::countl_zero(b.limbs_[n - 1]);
    std::uint64_t vn[BigInteger::Capacity];
    std::uint64_t un[BigInteger::Capacity + 1];
    for (int i = n - 1; i > 0; --i) vn[i] = Joined(b.limbs_[i], b.limbs_[i - 1], s);
    vn[0] = b.limbs_[0] << s;
    un[a.size_] = Joined(0, a.limbs_[a.size_ - 1], s);
    for (int i = a.size_ - 1; i > 0; --i) un[i] = Joined(a.limbs_[i], a.limbs_[i - 1], s);
    un[0] = a.limbs_[0] << s;

    for (int j = a.size_ - n; j >= 0; --j) {
        // The estimate from the top two limbs, at most two too large ...
        const UInt128 top = (static_cast<UInt128>(un[j + n]) << 64) | un[j + n - 1];
        UInt128 qhat = top / vn[n - 1];
        UInt128 rhat = top % vn[n - 1];
        while ((qhat >> 64) != 0 || qhat * vn[n - 2] > ((rhat << 64) | un[j + n - 2])) {
            --qhat;
            rhat += vn[n - 1];
            if ((rhat >> 64) != 0) break;
        }
        // ... un[j .. j+n] -= qhat × vn, the borrow carried in the product
        // (qhat < 2^64 here, so the product and its borrow fit 128 bits) ...
        std::uint64_t borrow = 0;
        for (int i = 0; i < n; ++i) {
            const UInt128 p = qhat * vn[i] + borrow;
            const auto low = static_cast<std::uint64_t>(p);
            // p's high word is below 2^64 − 1 whenever its low word is not zero.
            borrow = static_cast<std::uint64_t>(p >> 64) + (un[i + j] < low ? 1 : 0);
            un[i + j] -= low;
        }
        const bool tooLarge = un[j + n] < borrow;
        un[j + n] -= borrow;
        // ... and rarely still one too large: add the divisor back.
        if (tooLarge) {
            --qhat;
            UInt128 carry = 0;
            for (int i = 0; i < n; ++i) {
                const UInt128 sum = static_cast<UInt128>(un[i + j]) + vn[i] + carry;
                un[i + j] = static_cast<std::uint64_t>(sum);
                carry = sum >> 64;
            }
            un[j + n] += static_cast<std::uint64_t>(carry);
        }
        append(static_cast<std::uint64_t>(qhat));
    }
    bool remainder = false;
    for (int i = 0; i < n; ++i) remainder = remainder || un[i] != 0;
    return {q, remainder};
}

int Compare(const BigInteger& a, const BigInteger& b)
{
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i)
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

}  // namespace Numbers
