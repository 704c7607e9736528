// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended arithmetic against the x87 on arbitrary operand
// bits (x86-64 only). The first byte chooses the operation: add, subtract,
// multiply, divide, the two comparisons, the store to a double or to a 64-bit
// integer, the load of a double or of a 64-bit integer. The operands follow,
// 10 bytes each (8 for a load), zero-filled when the input runs short. The
// value and all six flags must be the x87's.
#include "FuzzSupport.h"
#include "X87Reference.h"
#include "numbers/SoftExtended.h"

#include <cstdio>

using namespace FuzzSupport;
using Numbers::SoftExtended;
using Flags = SoftExtended::Flags;

namespace {

// Decodes the input into an operation number and raw operands, runs that operation both in
// SoftExtended and through X87Reference, and hands the two results to ExpectSame. Values are
// turned into hexadecimal bit patterns first, so signed zeros and NaN payloads must agree too;
// orderings are compared as numbers. The x87 control word is set before any reference operation
// runs. The software flags start from zero for each comparison, so they describe that one
// operation.
SoftExtended Operand(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t bytes[10] = {};
    std::memcpy(bytes, data, size < 10 ? size : 10);
    std::uint64_t significand;
    std::uint16_t signExponent;
    // The significand comes first, then sign and exponent, as the x87 lays them out in memory:
    // seven zero bytes followed by 80 FF 3F give 3fff:8000000000000000, which is 1.0.
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    return SoftExtended::FromBits(signExponent, significand);
}

// The low bytes are filled first, so a single input byte 05 gives the word 5 and an empty input
// gives 0.
std::uint64_t Word(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t word = 0;
    std::memcpy(&word, data, size < 8 ? size : 8);
    return word;
}

std::string Hex(SoftExtended x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", static_cast<unsigned>(x.SignExponent()),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

std::string Hex64(std::uint64_t n)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(n));
    return text;
}

std::string FlagText(Flags flags)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02x", static_cast<unsigned>(flags));
    return text;
}

// One check covers value and flags together, so a failure shows both sides in full even when only
// the flags differ.
void ExpectSame(const std::string& what, const std::string& x87, Flags x87Flags,
                const std::string& soft, Flags softFlags)
{
    Expect(x87 == soft && x87Flags == softFlags, what + ": x87 " + x87 + " flags " +
                                                     FlagText(x87Flags) + ", software " + soft +
                                                     " flags " + FlagText(softFlags));
}

// Takes op from 0 to 3 only: it also indexes symbols, whose order must match the cases. Division
// is the default case.
void CompareBinary(int op, SoftExtended a, SoftExtended b)
{
    static const char* const symbols[] = {" + ", " - ", " * ", " / "};
    X87Reference::Outcome x87;
    Flags flags = 0;
    SoftExtended soft;
    switch (op) {
    case 0:
        x87 = X87Reference::Add(a, b);
        soft = SoftExtended::Add(a, b, flags);
        break;
    case 1:
        x87 = X87Reference::Sub(a, b);
        soft = SoftExtended::Sub(a, b, flags);
        break;
    case 2:
        x87 = X87Reference::Mul(a, b);
        soft = SoftExtended::Mul(a, b, flags);
        break;
    default:
        x87 = X87Reference::Div(a, b);
        soft = SoftExtended::Div(a, b, flags);
        break;
    }
    ExpectSame(Hex(a) + symbols[op] + Hex(b), Hex(x87.value), x87.flags, Hex(soft), flags);
}

void CompareOrderings(SoftExtended a, SoftExtended b)
{
    // Each comparison has its own flags because the two differ on NaNs: fucom raises invalid only
    // for a signalling NaN or an unsupported operand, fcom for a quiet NaN as well.
    Flags quiet = 0;
    Flags signalling = 0;
    const auto softQuiet = SoftExtended::CompareQuiet(a, b, quiet);
    const auto softSignalling = SoftExtended::CompareSignalling(a, b, signalling);
    const X87Reference::Compared x87Quiet = X87Reference::CompareQuiet(a, b);
    const X87Reference::Compared x87Signalling = X87Reference::CompareSignalling(a, b);
    const auto text = [](SoftExtended::Ordering o) { return std::to_string(static_cast<int>(o)); };
    ExpectSame("fucom " + Hex(a) + ", " + Hex(b), text(x87Quiet.ordering), x87Quiet.flags,
               text(softQuiet), quiet);
    ExpectSame("fcom " + Hex(a) + ", " + Hex(b), text(x87Signalling.ordering), x87Signalling.flags,
               text(softSignalling), signalling);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // Gives 0 to 8, so byte 9 selects addition again. A further operation needs a larger modulus
    // as well as its own case.
    const int op = data[0] % 9;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;
    const SoftExtended a = Operand(rest, restSize);
    // The second operand starts after the first ten bytes. The minimum keeps the pointer inside
    // the input: with 4 bytes left it points at the end and the size is 0, so b is all zero bits;
    // with 13 left, b takes the last 3.
    const SoftExtended b =
        Operand(rest + std::min<std::size_t>(10, restSize), restSize > 10 ? restSize - 10 : 0);
    // The x87 rounds by the precision and rounding mode in its control word, so this has to come
    // before the reference operations below.
    X87Reference::SetProgramControlWord();
    Flags flags = 0;
    switch (op) {
    case 0:
    case 1:
    case 2:
    case 3: CompareBinary(op, a, b); break;
    case 4: CompareOrderings(a, b); break;
    case 5: {
        const X87Reference::Stored x87 = X87Reference::ToDouble(a);
        const double d = a.ToDouble(flags);
        // The double is compared through its bits, since == would treat -0 and +0 as equal and a
        // NaN as different from itself.
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        ExpectSame("double(" + Hex(a) + ")", Hex64(x87.bits), x87.flags, Hex64(bits), flags);
        break;
    }
    case 6: {
        const X87Reference::Stored x87 = X87Reference::ToInt64(a);
        const auto n = static_cast<std::uint64_t>(a.ToInt64(flags));
        ExpectSame("int64(" + Hex(a) + ")", Hex64(x87.bits), x87.flags, Hex64(n), flags);
        break;
    }
    case 7: {
        // A load reads its own eight bytes from the start of the operands; a and b, decoded from
        // the same bytes, are not used here.
        const std::uint64_t bits = Word(rest, restSize);
        const X87Reference::Outcome x87 = X87Reference::FromDouble(bits);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        const SoftExtended soft = SoftExtended::FromDouble(d, flags);
        ExpectSame("from double " + Hex64(bits), Hex(x87.value), x87.flags, Hex(soft), flags);
        break;
    }
    default: {
        const auto n = static_cast<std::int64_t>(Word(rest, restSize));
        const X87Reference::Outcome x87 = X87Reference::FromInt64(n);
        // The expected software flags are a constant 0: every 64-bit integer fits the 64-bit
        // significand exactly, so the conversion has nothing to round or report.
        ExpectSame("from int64 " + Hex64(static_cast<std::uint64_t>(n)), Hex(x87.value), x87.flags,
                   Hex(SoftExtended::FromInt64(n)), 0);
        break;
    }
    }
    return 0;
}
