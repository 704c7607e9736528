// SPDX-License-Identifier: GPL-3.0-or-later
// A non-negative integer of fixed capacity for the exact arithmetic with
// powers of ten: products of a 64-bit number and a power of five, shifts, one
// long division with a quotient below 2^128, and comparison. An operation
// whose result would not fit the capacity stops the program with a message
// instead of writing past the limbs.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include "numbers/internal/Int128.h"

#include <cstdint>
#include <initializer_list>

namespace Numbers {

class BigInteger {
public:
    // Enough for 5^11000 times a 64-bit number shifted by a few bits (25,541
    // bits), the largest operand the exact scaling lets through.
    static constexpr int Capacity = 420;

    explicit BigInteger(std::uint64_t value = 0);
    explicit BigInteger(UInt128 value);
    // Least significant limb first.
    static BigInteger FromLimbs(std::initializer_list<std::uint64_t> limbs);

    int Size() const { return size_; }
    std::uint64_t Limb(int i) const { return i < size_ ? limbs_[i] : 0; }
    std::int64_t BitLength() const;

    void MultiplySmall(std::uint64_t factor);
    void MultiplyByPowerOfFive(std::int64_t k);
    void ShiftLeft(std::int64_t bits);

    // Bits lo .. lo+63 as one word.
    std::uint64_t WordAt(std::int64_t lo) const;
    bool Bit(std::int64_t i) const;
    // Whether any of the bits 0 .. count-1 is set.
    bool AnyBitBelow(std::int64_t count) const;

    struct Quotient {
        UInt128 value;
        bool remainder;  // whether a / b left one
    };
    // floor(a / b) for b > 0; the quotient must be below 2^128.
    friend Quotient Divide(const BigInteger& a, const BigInteger& b);

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int Compare(const BigInteger& a, const BigInteger& b);

private:
    // Makes room for `size` limbs, or stops the program.
    void Reserve(int size) const;

    std::uint64_t limbs_[Capacity];
    int size_ = 0;
};

}  // namespace Numbers
