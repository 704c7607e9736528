// SPDX-License-Identifier: GPL-3.0-or-later
// Add, Sub, Mul and Div on finite 80-bit or double operands (the first input
// byte chooses the operation and the width): each gives the x87 result
// rounded to nearest in 64 bits, or exactly the fault that the operation
// raises: invalid operation, division by zero or overflow of the extended
// range. Underflow and inexact results raise nothing.
#include "FuzzSupport.h"

#include <cmath>

using namespace FuzzSupport;

namespace {

enum class Fault { None, Invalid, ZeroDivide, Overflow };

struct Outcome {
    Extended value = 0;
    Fault fault = Fault::None;
};

// The operation done by the processor itself, its status flags read at once.
Outcome Native(int op, Extended a, Extended b)
{
    volatile Extended va = a, vb = b;
    volatile Extended result;
    std::feclearexcept(FE_ALL_EXCEPT);
    switch (op) {
    case 0: result = va + vb; break;
    case 1: result = va - vb; break;
    case 2: result = va * vb; break;
    default: result = va / vb; break;
    }
    asm volatile("" ::: "memory");
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    Outcome o;
    o.value = result;
    if (flags & FE_INVALID)
        o.fault = Fault::Invalid;
    else if (flags & FE_DIVBYZERO)
        o.fault = Fault::ZeroDivide;
    else if (flags & FE_OVERFLOW)
        o.fault = Fault::Overflow;
    return o;
}

Outcome Module(int op, Extended a, Extended b)
{
    Outcome o;
    try {
        switch (op) {
        case 0: o.value = AsLongDouble(Numbers::Add(a, b)); break;
        case 1: o.value = AsLongDouble(Numbers::Sub(a, b)); break;
        case 2: o.value = AsLongDouble(Numbers::Mul(a, b)); break;
        default: o.value = AsLongDouble(Numbers::Div(a, b)); break;
        }
    } catch (const Numbers::EInvalidOp& e) {
        Expect(std::string(e.what()) == "Invalid floating point operation", Quote(e.what()));
        o.fault = Fault::Invalid;
    } catch (const Numbers::EZeroDivide& e) {
        Expect(std::string(e.what()) == "Floating point division by zero", Quote(e.what()));
        o.fault = Fault::ZeroDivide;
    } catch (const Numbers::EOverflow& e) {
        Expect(std::string(e.what()) == "Floating point overflow", Quote(e.what()));
        o.fault = Fault::Overflow;
    }
    return o;
}

const char* Name(Fault f)
{
    switch (f) {
    case Fault::None: return "no fault";
    case Fault::Invalid: return "invalid operation";
    case Fault::ZeroDivide: return "division by zero";
    default: return "overflow";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int op = data[0] & 3;
    const bool fromDouble = (data[0] & 4) != 0;
    const std::size_t width = fromDouble ? 8 : 10;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;
    auto operand = [&](std::size_t at) {
        const std::uint8_t* p = rest + std::min(at, restSize);
        const std::size_t n = restSize > at ? restSize - at : 0;
        return ValueFromBits(fromDouble, p, n);
    };
    const Extended a = operand(0);
    const Extended b = operand(width);
    // The sections only ever compute with finite values.
    if (!IsCanonical(a) || !IsCanonical(b) || !std::isfinite(a) || !std::isfinite(b)) return 0;

    static const char* const symbols[] = {" + ", " - ", " * ", " / "};
    const std::string what = Describe(a) + symbols[op] + Describe(b);
    const Outcome native = Native(op, a, b);
    Numbers::ResetFloatEnvironment();
    const Outcome module = Module(op, a, b);
    Expect(module.fault == native.fault,
           what + " raised " + Name(module.fault) + " instead of " + Name(native.fault));
    if (module.fault == Fault::None) {
        Expect(std::memcmp(&module.value, &native.value, 10) == 0,
               what + " gave " + Describe(module.value) + " instead of " + Describe(native.value));
        ExpectCleanEnvironment(what);
    } else {
        Numbers::ResetFloatEnvironment();
    }
    return 0;
}
