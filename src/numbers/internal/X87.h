// SPDX-License-Identifier: GPL-3.0-or-later
// Direct access to the x87 unit: its control and status words and the few
// operations whose flags the module inspects. Every operation is an asm
// volatile statement, so the optimiser keeps it in program order with the
// control-word changes and flag reads around it and never folds it.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include "numbers/ExtendedBits.h"
#include "numbers/ExtendedFormat.h"

#include <cstdint>
#include <cstring>

namespace Numbers::X87 {

// Status-word exception flags (the same bits as the control-word masks).
inline constexpr std::uint16_t Invalid = ExtendedFormat::Invalid;
inline constexpr std::uint16_t Denormal = ExtendedFormat::Denormal;
inline constexpr std::uint16_t ZeroDivide = ExtendedFormat::ZeroDivide;
inline constexpr std::uint16_t Overflow = ExtendedFormat::Overflow;
inline constexpr std::uint16_t Underflow = ExtendedFormat::Underflow;
inline constexpr std::uint16_t Inexact = ExtendedFormat::Inexact;
inline constexpr std::uint16_t AllExceptions = ExtendedFormat::AllFlags;

// Every exception masked, 64-bit significand, round to nearest (ties to even).
inline constexpr std::uint16_t ProgramControlWord = 0x037F;
// The control-word fields the program fixes: masks, precision and rounding.
inline constexpr std::uint16_t FixedFields = 0x0F3F;

// MXCSR with every exception masked, round to nearest, flags clear.
inline constexpr std::uint32_t ProgramMxcsr = 0x1F80;

inline std::uint16_t ControlWord()
{
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

inline void SetControlWord(std::uint16_t cw)
{
    asm volatile("fldcw %0" : : "m"(cw));
}

inline std::uint16_t StatusWord()
{
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=a"(sw));
    return sw;
}

inline void ClearExceptions()
{
    asm volatile("fnclex");
}

// The SSE unit's register, where the processor surely has one: on x86-64,
// and on i386 when the build is for SSE (Debian's i686 baseline has none: the
// instructions would fault). Without it, it reads as the program's.
inline std::uint32_t Mxcsr()
{
#if defined(__x86_64__) || defined(__SSE__)
    std::uint32_t value;
    asm volatile("stmxcsr %0" : "=m"(value));
    return value;
#else
    return ProgramMxcsr;
#endif
}

inline void SetMxcsr([[maybe_unused]] std::uint32_t value)
{
#if defined(__x86_64__) || defined(__SSE__)
    asm volatile("ldmxcsr %0" : : "m"(value));
#endif
}

// Sets the exception flags to exactly `flags`, leaving the rest of the
// environment as it is.
inline void SetExceptionFlags(std::uint16_t flags)
{
    if (flags == 0) {
        ClearExceptions();
        return;
    }
    // The 28-byte protected-mode environment: control word, status word, ...
    unsigned char env[28];
    asm volatile("fnstenv %0" : "=m"(env));
    std::uint16_t status;
    std::memcpy(&status, env + 4, sizeof status);
    status = static_cast<std::uint16_t>((status & ~AllExceptions) | (flags & AllExceptions));
    // The summary and busy bits follow the unmasked flags; with every trap
    // masked they stay clear.
    status = static_cast<std::uint16_t>(status & ~0x8080);
    std::memcpy(env + 4, &status, sizeof status);
    asm volatile("fldenv %0" : : "m"(env));
}

// The arithmetic itself, where the module computes on the x87; in software
// (VELTRANO_SOFT_EXTENDED) only the environment above is kept up on x86.
#if !VELTRANO_SOFT_EXTENDED
struct Flagged {
    long double value;
    std::uint16_t status;
};

enum class Operation { Add, Sub, Mul, Div };

// a op b with the flags cleared first and read straight after.
template <Operation op>
Flagged OperateFlagged(long double a, long double b)
{
    std::uint16_t sw;
    if constexpr (op == Operation::Add)
        asm volatile("fnclex\n\tfadd %%st(1), %%st\n\tfnstsw %1" : "+t"(a), "=a"(sw) : "u"(b));
    else if constexpr (op == Operation::Sub)
        asm volatile("fnclex\n\tfsub %%st(1), %%st\n\tfnstsw %1" : "+t"(a), "=a"(sw) : "u"(b));
    else if constexpr (op == Operation::Mul)
        asm volatile("fnclex\n\tfmul %%st(1), %%st\n\tfnstsw %1" : "+t"(a), "=a"(sw) : "u"(b));
    else
        asm volatile("fnclex\n\tfdiv %%st(1), %%st\n\tfnstsw %1" : "+t"(a), "=a"(sw) : "u"(b));
    return {a, sw};
}

// a op b under the current control word, flags left to accumulate.
template <Operation op>
long double Operate(long double a, long double b)
{
    if constexpr (op == Operation::Add)
        asm volatile("fadd %%st(1), %%st" : "+t"(a) : "u"(b));
    else if constexpr (op == Operation::Sub)
        asm volatile("fsub %%st(1), %%st" : "+t"(a) : "u"(b));
    else if constexpr (op == Operation::Mul)
        asm volatile("fmul %%st(1), %%st" : "+t"(a) : "u"(b));
    else
        asm volatile("fdiv %%st(1), %%st" : "+t"(a) : "u"(b));
    return a;
}

// An unsigned 64-bit integer loaded exactly (the significand holds 64 bits).
inline long double FromUnsigned(std::uint64_t n)
{
    long double x;
    if (static_cast<std::int64_t>(n) >= 0) {
        const std::int64_t s = static_cast<std::int64_t>(n);
        asm volatile("fildll %1" : "=t"(x) : "m"(s));
    } else {
        // 2^63 <= n < 2^64: the significand is n itself, its top bit set.
        x = ExtendedBits::Normal(n, 0).Value();
    }
    return x;
}

// The value as a 64-bit integer under the current rounding (fistp), flags
// left to accumulate.
inline std::int64_t ToInteger(long double x)
{
    std::int64_t out;
    asm volatile("fistpll %0" : "=m"(out) : "t"(x) : "st");
    return out;
}

// The value stored into a double (fstp m64), flags cleared first and read
// straight after.
inline std::uint16_t StoreDouble(long double x, double& out)
{
    std::uint16_t sw;
    asm volatile("fnclex\n\tfstpl %0\n\tfnstsw %1" : "=m"(out), "=a"(sw) : "t"(x) : "st");
    return sw;
}
#endif

}  // namespace Numbers::X87
