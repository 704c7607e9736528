// SPDX-License-Identifier: GPL-3.0-or-later
// The x87 instructions themselves, for comparing the software extended
// arithmetic with them (x86-64 only): each loads its operands from memory,
// clears the flags, runs one instruction and reads the status word at once.
#pragma once

#include "numbers/SoftExtended.h"

#include <cstdint>
#include <cstring>

#if !defined(__x86_64__)
#error "the x87 reference needs an x86-64 processor"
#endif

namespace X87Reference {

using Numbers::SoftExtended;
using Flags = SoftExtended::Flags;

// An extended value in the x87's 80-bit memory layout.
struct alignas(16) Register {
    // The significand keeps its leading integer bit explicit, so 1.0 is 0x8000000000000000 here
    // with 0x3FFF in signExponent. fldt and fstpt touch only the first ten bytes; the rest of the
    // sixteen is padding.
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
};

inline Register ToRegister(SoftExtended x)
{
    Register r;
    r.significand = x.Significand();
    r.signExponent = x.SignExponent();
    return r;
}

inline SoftExtended FromRegister(const Register& r)
{
    // FromBits takes the sign and exponent first, the reverse of the memory order in Register.
    return SoftExtended::FromBits(r.signExponent, r.significand);
}

// Every case runs under the program's control word; the flags are cleared
// before each instruction and read straight after it.
inline void SetProgramControlWord()
{
    // All six exceptions masked, 64-bit precision, rounding to nearest even: a faulting
    // instruction sets its flag and delivers the masked result instead of trapping.
    const std::uint16_t cw = 0x037F;
    // The setting stays in the thread's x87 state. The functions below do not load it themselves,
    // so it has to be in force before they are called.
    asm volatile("fldcw %0" : : "m"(cw));
}

struct Outcome {
    SoftExtended value;
    Flags flags = 0;
};

inline Outcome Add(SoftExtended a, SoftExtended b)
{
    const Register ra = ToRegister(a), rb = ToRegister(b);
    Register out;
    std::uint16_t sw;
    // b is pushed first, which leaves a in st(0) and b in st(1). The status word is read before
    // fstpt, so it describes the addition alone. fstpt pops the sum and the last fstp drops b; a
    // value left behind would in time overflow the eight-register stack.
    asm volatile("fldt %[b]\n\tfldt %[a]\n\tfnclex\n\tfadd %%st(1), %%st\n\t"
                 "fnstsw %[sw]\n\tfstpt %[out]\n\tfstp %%st(0)"
                 : [sw] "=m"(sw), [out] "=m"(out)
                 : [a] "m"(ra), [b] "m"(rb)
                 : "st", "st(1)");
    // The status word also carries condition codes and the stack top, which the mask removes.
    return {FromRegister(out), static_cast<Flags>(sw & SoftExtended::AllFlags)};
}

inline Outcome Sub(SoftExtended a, SoftExtended b)
{
    const Register ra = ToRegister(a), rb = ToRegister(b);
    Register out;
    std::uint16_t sw;
    // Operand order matters here: st(0) becomes st(0) - st(1), that is a - b, so 5 and 3 give 2.
    asm volatile("fldt %[b]\n\tfldt %[a]\n\tfnclex\n\tfsub %%st(1), %%st\n\t"
                 "fnstsw %[sw]\n\tfstpt %[out]\n\tfstp %%st(0)"
                 : [sw] "=m"(sw), [out] "=m"(out)
                 : [a] "m"(ra), [b] "m"(rb)
                 : "st", "st(1)");
    return {FromRegister(out), static_cast<Flags>(sw & SoftExtended::AllFlags)};
}

inline Outcome Mul(SoftExtended a, SoftExtended b)
{
    const Register ra = ToRegister(a), rb = ToRegister(b);
    Register out;
    std::uint16_t sw;
    asm volatile("fldt %[b]\n\tfldt %[a]\n\tfnclex\n\tfmul %%st(1), %%st\n\t"
                 "fnstsw %[sw]\n\tfstpt %[out]\n\tfstp %%st(0)"
                 : [sw] "=m"(sw), [out] "=m"(out)
                 : [a] "m"(ra), [b] "m"(rb)
                 : "st", "st(1)");
    return {FromRegister(out), static_cast<Flags>(sw & SoftExtended::AllFlags)};
}

inline Outcome Div(SoftExtended a, SoftExtended b)
{
    const Register ra = ToRegister(a), rb = ToRegister(b);
    Register out;
    std::uint16_t sw;
    // Computes a / b in st(0). For 1 / 0 the masked exception yields infinity and the zero-divide
    // flag.
    asm volatile("fldt %[b]\n\tfldt %[a]\n\tfnclex\n\tfdiv %%st(1), %%st\n\t"
                 "fnstsw %[sw]\n\tfstpt %[out]\n\tfstp %%st(0)"
                 : [sw] "=m"(sw), [out] "=m"(out)
                 : [a] "m"(ra), [b] "m"(rb)
                 : "st", "st(1)");
    return {FromRegister(out), static_cast<Flags>(sw & SoftExtended::AllFlags)};
}

// The condition codes C3, C2 and C0 of a comparison, as an ordering.
inline SoftExtended::Ordering OrderingOf(std::uint16_t sw)
{
    // The mask picks C3 (0x4000), C2 (0x0400) and C0 (0x0100) and skips C1, which takes no part in
    // the ordering.
    switch (sw & 0x4500) {
    case 0x0000: return SoftExtended::Ordering::Greater;
    case 0x0100: return SoftExtended::Ordering::Less;
    case 0x4000: return SoftExtended::Ordering::Equal;
    // An operand that is a NaN sets all three bits, 0x4500.
    default: return SoftExtended::Ordering::Unordered;
    }
}

struct Compared {
    // Tells how a stands to b: Greater means a > b, since a is in st(0).
    SoftExtended::Ordering ordering;
    Flags flags = 0;
};

inline Compared CompareQuiet(SoftExtended a, SoftExtended b)
{
    const Register ra = ToRegister(a), rb = ToRegister(b);
    std::uint16_t sw;
    // fucom raises invalid for a signalling NaN but not for a quiet one. It pops nothing, hence
    // the two fstp.
    asm volatile("fldt %[b]\n\tfldt %[a]\n\tfnclex\n\tfucom %%st(1)\n\t"
                 "fnstsw %[sw]\n\tfstp %%st(0)\n\tfstp %%st(0)"
                 : [sw] "=m"(sw)
                 : [a] "m"(ra), [b] "m"(rb)
                 : "st", "st(1)");
    return {OrderingOf(sw), static_cast<Flags>(sw & SoftExtended::AllFlags)};
}

inline Compared CompareSignalling(SoftExtended a, SoftExtended b)
{
    const Register ra = ToRegister(a), rb = ToRegister(b);
    std::uint16_t sw;
    // Unlike fucom, fcom raises invalid for a quiet NaN too.
    asm volatile("fldt %[b]\n\tfldt %[a]\n\tfnclex\n\tfcom %%st(1)\n\t"
                 "fnstsw %[sw]\n\tfstp %%st(0)\n\tfstp %%st(0)"
                 : [sw] "=m"(sw)
                 : [a] "m"(ra), [b] "m"(rb)
                 : "st", "st(1)");
    return {OrderingOf(sw), static_cast<Flags>(sw & SoftExtended::AllFlags)};
}

struct Stored {
    std::uint64_t bits = 0;  // the double's or the integer's
    Flags flags = 0;
};

inline Stored ToDouble(SoftExtended x)
{
    const Register r = ToRegister(x);
    double out;
    std::uint16_t sw;
    // The store itself rounds to double and raises overflow, underflow or inexact, so the status
    // word is read after it, not before as in the arithmetic.
    asm volatile("fldt %[x]\n\tfnclex\n\tfstpl %[out]\n\tfnstsw %[sw]"
                 : [sw] "=m"(sw), [out] "=m"(out)
                 : [x] "m"(r)
                 : "st");
    Stored s;
    // Copying the bits keeps apart what == would not: -0.0 and 0.0 differ in the top bit.
    std::memcpy(&s.bits, &out, sizeof out);
    s.flags = static_cast<Flags>(sw & SoftExtended::AllFlags);
    return s;
}

inline Stored ToInt64(SoftExtended x)
{
    const Register r = ToRegister(x);
    std::int64_t out;
    std::uint16_t sw;
    // Rounds by the control word, so 2.5 gives 2 and 3.5 gives 4. A NaN or a value out of range
    // stores 0x8000000000000000, the same bits as -2^63; only the invalid flag tells them apart.
    asm volatile("fldt %[x]\n\tfnclex\n\tfistpll %[out]\n\tfnstsw %[sw]"
                 : [sw] "=m"(sw), [out] "=m"(out)
                 : [x] "m"(r)
                 : "st");
    return {static_cast<std::uint64_t>(out), static_cast<Flags>(sw & SoftExtended::AllFlags)};
}

inline Outcome FromDouble(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    Register out;
    std::uint16_t sw;
    // The load is the instruction under test, so the flags are cleared before it. Widening is
    // exact, but a signalling NaN raises invalid and a subnormal the denormal flag.
    asm volatile("fnclex\n\tfldl %[d]\n\tfnstsw %[sw]\n\tfstpt %[out]"
                 : [sw] "=m"(sw), [out] "=m"(out)
                 : [d] "m"(d)
                 : "st");
    return {FromRegister(out), static_cast<Flags>(sw & SoftExtended::AllFlags)};
}

inline Outcome FromInt64(std::int64_t n)
{
    Register out;
    std::uint16_t sw;
    // Every 64-bit integer fits the 64-bit significand, so this conversion is exact, INT64_MIN
    // included.
    asm volatile("fnclex\n\tfildll %[n]\n\tfnstsw %[sw]\n\tfstpt %[out]"
                 : [sw] "=m"(sw), [out] "=m"(out)
                 : [n] "m"(n)
                 : "st");
    return {FromRegister(out), static_cast<Flags>(sw & SoftExtended::AllFlags)};
}

}  // namespace X87Reference
