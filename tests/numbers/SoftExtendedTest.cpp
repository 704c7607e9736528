// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended arithmetic on the cases where the x87's choices had
// to be matched: NaN payloads, non-canonical encodings, pseudo-denormals, the
// order of flags, tininess, zero signs and ties. Every expected value is the
// x87's own; the differential test checks the same rules on millions of
// operands on x86-64, these tables keep them on every processor. On x86-64
// every row is also run on the x87, so that no expectation is only ours.
#include "numbers/SoftExtended.h"
#include "ExtendedLiteral.h"
#include "numbers/ExtendedBits.h"

#if defined(__x86_64__)
#include "X87Reference.h"
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

using Numbers::SoftExtended;
using Flags = SoftExtended::Flags;
using Ordering = SoftExtended::Ordering;

// Rows join these bits with |, as in OE | PE, and are compared for equality, so an extra flag
// fails a row as surely as a missing one. A row with 0 says that no flag at all may be raised.
constexpr Flags IE = SoftExtended::Invalid;
constexpr Flags DE = SoftExtended::Denormal;
constexpr Flags ZE = SoftExtended::ZeroDivide;
constexpr Flags OE = SoftExtended::Overflow;
constexpr Flags UE = SoftExtended::Underflow;
constexpr Flags PE = SoftExtended::Inexact;

// "ssss:mmmmmmmmmmmmmmmm": sign and exponent, then the significand.
SoftExtended X(const char* text)
{
    // Both parts start at zero because EXPECT_TRUE does not stop the function: after a text that
    // fails to parse, the test is already marked failed but still goes on with a defined value.
    unsigned signExponent = 0;
    unsigned long long significand = 0;
    const bool parsed = std::sscanf(text, "%4x:%16llx", &signExponent, &significand) == 2;
    EXPECT_TRUE(parsed) << text;
    // Four hex digits fill 16 bits exactly, so the narrowing drops nothing from a well-formed
    // text.
    return SoftExtended::FromBits(static_cast<std::uint16_t>(signExponent), significand);
}

// The inverse of X. It pads with zeros and writes lower case, and results are compared as text, so
// expected values in the tables must be written the same way: "0001:8000000000000000", not
// "1:8000000000000000".
std::string Hex(SoftExtended x)
{
    // Four digits, the colon, sixteen digits and the terminator take 22 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", static_cast<unsigned>(x.SignExponent()),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

// Copying the bytes lets a table name a double by its bits, including a signalling NaN such as
// 0x7ff0000000000001, which no decimal literal can express.
double DoubleOf(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Comparing bits rather than values tells -0 from +0 and one NaN from another; with == the zeros
// would be equal and a NaN would not even equal itself.
std::uint64_t BitsOf(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

enum class Binary { Add, Sub, Mul, Div };
constexpr Binary Add = Binary::Add;
constexpr Binary Sub = Binary::Sub;
constexpr Binary Mul = Binary::Mul;
constexpr Binary Div = Binary::Div;

// The callers pass flags as zero, so what it holds afterwards comes from this one operation.
SoftExtended Soft(Binary op, SoftExtended a, SoftExtended b, Flags& flags)
{
    switch (op) {
    case Binary::Add: return SoftExtended::Add(a, b, flags);
    case Binary::Sub: return SoftExtended::Sub(a, b, flags);
    case Binary::Mul: return SoftExtended::Mul(a, b, flags);
    // Division is the default so that every path returns. A new enumerator without its own case
    // would silently be run as a division, here and in ExpectX87 alike.
    default: return SoftExtended::Div(a, b, flags);
    }
}

// The same on the x87, where there is one: the expectation must be its
// result too.
void ExpectX87(Binary op, SoftExtended a, SoftExtended b, const char* result, Flags flags)
{
#if defined(__x86_64__)
    // The control word governs the x87's precision and rounding, so it is set before each
    // operation and the result does not depend on what ran earlier on the thread.
    X87Reference::SetProgramControlWord();
    X87Reference::Outcome o;
    switch (op) {
    case Binary::Add: o = X87Reference::Add(a, b); break;
    case Binary::Sub: o = X87Reference::Sub(a, b); break;
    case Binary::Mul: o = X87Reference::Mul(a, b); break;
    default: o = X87Reference::Div(a, b); break;
    }
    // Value and flags are checked apart, so that a failure shows which of the two differs. The
    // message names the operands by their bits, since the row's description is not passed in.
    EXPECT_EQ(Hex(o.value), result) << "the x87 disagrees: " << Hex(a) << ", " << Hex(b);
    EXPECT_EQ(o.flags, flags) << "the x87 disagrees: " << Hex(a) << ", " << Hex(b);
#else
    (void)op, (void)a, (void)b, (void)result, (void)flags;
#endif
}

// One row of a table. The operands and the result are in the notation of X and Hex, and flags is
// the exact set expected, not a minimum. The description serves only the failure message.
struct BinaryCase {
    const char* what;
    Binary operation;
    const char* a;
    const char* b;
    const char* result;
    Flags flags;
};

// The software result is checked first and the same constants are then held against the x87. A
// failure of the first kind alone points to the arithmetic; one that says "the x87 disagrees"
// points to the row itself.
void ExpectBinary(const BinaryCase& c)
{
    Flags flags = 0;
    const SoftExtended r = Soft(c.operation, X(c.a), X(c.b), flags);
    EXPECT_EQ(Hex(r), c.result) << c.what << ": " << c.a << ", " << c.b;
    EXPECT_EQ(flags, c.flags) << c.what << ": " << c.a << ", " << c.b;
    ExpectX87(c.operation, X(c.a), X(c.b), c.result, c.flags);
}

TEST(SoftExtended, NaNPayloadsPropagateAsTheX87Does)
{
    // Bit 62 of the significand marks a quiet NaN, so making one quiet turns 8000000000000123 into
    // c000000000000123. The larger significand must be chosen before that is done:
    // bfffffffffffffff loses to c000000000000000 as it stands, but would become ffffffffffffffff
    // and win if it were made quiet first. IE is still raised for a signalling NaN that loses.
    const BinaryCase cases[] = {
        {"a quiet NaN passes unchanged", Add, "7fff:c000000000000123", "3fff:8000000000000000",
         "7fff:c000000000000123", 0},
        {"from either side", Mul, "3fff:8000000000000000", "ffff:c000000000000123",
         "ffff:c000000000000123", 0},
        {"a signalling NaN is made quiet and is invalid", Div, "3fff:8000000000000000",
         "7fff:8000000000000123", "7fff:c000000000000123", IE},
        {"subtraction does not negate a NaN", Sub, "3fff:8000000000000000", "7fff:c000000000000123",
         "7fff:c000000000000123", 0},
        {"of two quiet NaNs the larger significand", Add, "7fff:c000000000000001",
         "ffff:c000000000000002", "ffff:c000000000000002", 0},
        {"in either order", Add, "ffff:c000000000000002", "7fff:c000000000000001",
         "ffff:c000000000000002", 0},
        {"a quiet NaN beats a signalling one of any payload", Mul, "7fff:bfffffffffffffff",
         "ffff:c000000000000000", "ffff:c000000000000000", IE},
        {"two signalling NaNs: the larger, made quiet", Div, "7fff:8000000000000002",
         "ffff:8000000000000003", "ffff:c000000000000003", IE},
        {"equal significands: the positive one", Add, "ffff:c000000000000005",
         "7fff:c000000000000005", "7fff:c000000000000005", 0},
        {"equal significands, other order", Sub, "7fff:c000000000000005", "ffff:c000000000000005",
         "7fff:c000000000000005", 0},
        {"a NaN hides a denormal operand", Add, "0000:0000000000000001", "7fff:c000000000000001",
         "7fff:c000000000000001", 0},
        {"a NaN before division by zero", Div, "7fff:c000000000000001", "0000:0000000000000000",
         "7fff:c000000000000001", 0},
    };
    for (const BinaryCase& c : cases) ExpectBinary(c);
}

TEST(SoftExtended, NonCanonicalEncodingsAreInvalidOperands)
{
    // Without the integer bit and with a nonzero exponent the x87 sees no
    // number, not even beside a NaN: the result is the indefinite NaN.
    const char* const nonOperands[] = {
        "4000:4000000000000000",  // unnormal
        "1234:0000000000000000",  // pseudo-zero
        "7fff:0000000000000000",  // pseudo-infinity
        "ffff:4000000000000000",  // pseudo-NaN, quiet pattern
        "7fff:0000000000000001",  // pseudo-NaN, signalling pattern
    };
    for (const char* bad : nonOperands) {
        // Each encoding goes through all four operations, once as the first operand and once as
        // the second, since a check on only one side would pass half of these rows.
        for (const Binary op : {Add, Sub, Mul, Div}) {
            ExpectBinary(
                {"with one", op, bad, "3fff:8000000000000000", "ffff:c000000000000000", IE});
            // The payload 777 must not come through: the encoding check has to run before NaN
            // propagation, or the quiet NaN would be returned with no flag.
            ExpectBinary(
                {"beside a NaN", op, "7fff:c000000000000777", bad, "ffff:c000000000000000", IE});
        }
        Flags flags = 0;
        // Even the quiet comparison raises IE here, which it does not do for a quiet NaN.
        EXPECT_EQ(SoftExtended::CompareQuiet(X(bad), X("3fff:8000000000000000"), flags),
                  Ordering::Unordered)
            << bad;
        EXPECT_EQ(flags, IE) << bad;
        flags = 0;
        // The indefinite NaN as a double: sign set, quiet bit set, the rest of the fraction zero.
        EXPECT_EQ(BitsOf(X(bad).ToDouble(flags)), 0xfff8000000000000) << bad;
        EXPECT_EQ(flags, IE) << bad;
        flags = 0;
        // The smallest integer stands for a failed conversion, so the flag checked next is what
        // tells it from a true -2^63.
        EXPECT_EQ(X(bad).ToInt64(flags), std::numeric_limits<std::int64_t>::min()) << bad;
        EXPECT_EQ(flags, IE) << bad;
    }
}

TEST(SoftExtended, PseudoDenormalsReadAsExponentOne)
{
    // An exponent field of 0 has the same scale as a field of 1, so with the integer bit set
    // 0000:8000000000000000 and 0001:8000000000000000 are one value, 2^-16382. Doubling
    // 8000:8000000000000001 therefore gives exponent 2, not 1. Results come back in the normal
    // encoding, but DE is raised because the operand's field was 0.
    const BinaryCase cases[] = {
        {"plus zero gives the normal encoding", Add, "0000:8000000000000000",
         "0000:0000000000000000", "0001:8000000000000000", DE},
        {"it doubles like the smallest normal", Add, "8000:8000000000000001",
         "8000:8000000000000001", "8002:8000000000000001", DE},
        {"times one", Mul, "0000:c000000000000000", "3fff:8000000000000000",
         "0001:c000000000000000", DE},
        {"against the normal twin", Sub, "0000:8000000000000000", "0001:8000000000000000",
         "0000:0000000000000000", DE},
    };
    for (const BinaryCase& c : cases) ExpectBinary(c);
    Flags flags = 0;
    // Equality has to come from the values, since the two encodings differ in their bits.
    EXPECT_EQ(
        SoftExtended::CompareQuiet(X("0000:8000000000000000"), X("0001:8000000000000000"), flags),
        Ordering::Equal);
    EXPECT_EQ(flags, DE);
}

TEST(SoftExtended, FlagsInTheX87Order)
{
    // Checks are made in the order invalid, zero divide, denormal, and the first to settle the
    // result hides the later ones. Thus 0 / 0 gives IE and not ZE, and a denormal divided by zero
    // gives ZE without DE. Where the denormal is the divisor, or the other operand is infinite,
    // nothing earlier applies and DE is raised.
    const BinaryCase cases[] = {
        {"0 / 0", Div, "0000:0000000000000000", "8000:0000000000000000", "ffff:c000000000000000",
         IE},
        {"inf / inf", Div, "7fff:8000000000000000", "7fff:8000000000000000",
         "ffff:c000000000000000", IE},
        {"inf - inf", Add, "7fff:8000000000000000", "ffff:8000000000000000",
         "ffff:c000000000000000", IE},
        {"0 * inf", Mul, "8000:0000000000000000", "7fff:8000000000000000", "ffff:c000000000000000",
         IE},
        {"a nonzero value by zero", Div, "bfff:8000000000000000", "0000:0000000000000000",
         "ffff:8000000000000000", ZE},
        {"a denormal by zero: no denormal flag", Div, "0000:0000000000000001",
         "8000:0000000000000000", "ffff:8000000000000000", ZE},
        {"zero by a denormal", Div, "0000:0000000000000000", "0000:0000000000000001",
         "0000:0000000000000000", DE},
        {"a denormal by infinity", Div, "0000:0000000000000001", "ffff:8000000000000000",
         "8000:0000000000000000", DE},
        {"infinity times a denormal", Mul, "7fff:8000000000000000", "8000:0000000000000001",
         "ffff:8000000000000000", DE},
        {"a denormal times zero", Mul, "0000:0000000000000001", "0000:0000000000000000",
         "0000:0000000000000000", DE},
        {"overflow is also inexact", Mul, "7ffe:ffffffffffffffff", "4000:8000000000000000",
         "7fff:8000000000000000", OE | PE},
        {"the sum of the largest", Add, "fffe:ffffffffffffffff", "fffe:ffffffffffffffff",
         "ffff:8000000000000000", OE | PE},
    };
    for (const BinaryCase& c : cases) ExpectBinary(c);
}

TEST(SoftExtended, UnderflowJudgedAfterRounding)
{
    // A result is tiny if it is still below 2^-16382 after rounding to 64 bits with an unbounded
    // exponent. In the first row the product falls short of 2^-16382 by about a third of a unit in
    // the last of 64 places, so it rounds up and is not tiny: PE alone. In the third row 1 - 2^-64
    // fits in 64 bits exactly and stays below, so it is tiny, although the denormal rounding then
    // ties up to the same smallest normal.
    const BinaryCase cases[] = {
        // Just below the smallest normal, and 64 bits carry it up to it.
        {"rounded up to the smallest normal", Mul, "3ffe:aaaaaaaaaaaaaaae", "0001:bffffffffffffffc",
         "0001:8000000000000000", PE},
        {"the same carry one binade higher", Mul, "3fff:aaaaaaaaaaaaaaae", "0001:bffffffffffffffc",
         "0002:8000000000000000", PE},
        // Exactly 2^-16382 × (1 − 2^-64): tiny at 64 bits, a tie as a denormal.
        {"a tie up to the smallest normal is still tiny", Mul, "3ffe:ffffffffffffffff",
         "0001:8000000000000000", "0001:8000000000000000", UE | PE},
        {"an exact denormal is no underflow", Mul, "3ffe:8000000000000000", "0001:8000000000000000",
         "0000:4000000000000000", 0},
        {"below the smallest denormal", Div, "0000:0000000000000001", "4000:8000000000000000",
         "0000:0000000000000000", DE | UE | PE},
        {"half of it and a bit rounds up", Mul, "0000:0000000000000001", "3ffe:8000000000000001",
         "0000:0000000000000001", DE | UE | PE},
        {"two denormals sum exactly into the normals", Add, "0000:4000000000000000",
         "0000:4000000000000000", "0001:8000000000000000", DE},
    };
    // Tininess alone raises nothing: UE appears only with PE, so half the smallest normal, exact
    // as 0000:4000000000000000, leaves the flags at 0.
    for (const BinaryCase& c : cases) ExpectBinary(c);
}

TEST(SoftExtended, ZeroSignsAndTies)
{
    // The last place of 1 is 2^-63, so 3fbf:8000000000000000, which is 2^-64, is exactly half of
    // it. The tie goes to the even significand: ...00 stays, ...01 becomes ...02. With
    // 3fbf:8000000000000001 the extra bit is 2^-127, far beyond the kept bits, and must survive
    // alignment as a sticky bit to break the tie. Below 1 the last place is 2^-64, so the row that
    // subtracts starts from 2^-65 as its half.
    const BinaryCase cases[] = {
        {"x - x is +0", Sub, "bfff:8000000000000000", "bfff:8000000000000000",
         "0000:0000000000000000", 0},
        {"-0 + -0 is -0", Add, "8000:0000000000000000", "8000:0000000000000000",
         "8000:0000000000000000", 0},
        {"-0 - +0 is -0", Sub, "8000:0000000000000000", "0000:0000000000000000",
         "8000:0000000000000000", 0},
        {"0 × -1 is -0", Mul, "0000:0000000000000000", "bfff:8000000000000000",
         "8000:0000000000000000", 0},
        {"1 + 2^-64 ties to 1", Add, "3fff:8000000000000000", "3fbf:8000000000000000",
         "3fff:8000000000000000", PE},
        {"(1 + 2^-63) + 2^-64 ties up to even", Add, "3fff:8000000000000001",
         "3fbf:8000000000000000", "3fff:8000000000000002", PE},
        {"a tie decided by a far sticky bit", Add, "3fff:8000000000000000", "3fbf:8000000000000001",
         "3fff:8000000000000001", PE},
        {"1 - 2^-65 - 2^-128 just below the tie", Sub, "3fff:8000000000000000",
         "3fbe:8000000000000001", "3ffe:ffffffffffffffff", PE},
        {"a carry out of the significand", Add, "3fff:ffffffffffffffff", "3fbf:8000000000000000",
         "4000:8000000000000000", PE},
        {"1 / 3", Div, "3fff:8000000000000000", "4000:c000000000000000", "3ffd:aaaaaaaaaaaaaaab",
         PE},
    };
    for (const BinaryCase& c : cases) ExpectBinary(c);
}

TEST(SoftExtended, Comparisons)
{
    // There are two flag fields because the comparisons differ on a quiet NaN: the quiet one
    // raises nothing and the signalling one raises IE. A signalling NaN raises IE in both. The
    // ordering itself must be the same from either.
    struct Case {
        const char* a;
        const char* b;
        Ordering ordering;
        Flags quietFlags;
        Flags signallingFlags;
    };
    const Case cases[] = {
        {"0000:0000000000000000", "8000:0000000000000000", Ordering::Equal, 0, 0},
        {"bfff:8000000000000000", "0000:0000000000000001", Ordering::Less, DE, DE},
        {"ffff:8000000000000000", "fffe:ffffffffffffffff", Ordering::Less, 0, 0},
        {"c000:8000000000000000", "bfff:ffffffffffffffff", Ordering::Less, 0, 0},
        {"3fff:8000000000000001", "3fff:8000000000000000", Ordering::Greater, 0, 0},
        {"7fff:c000000000000000", "3fff:8000000000000000", Ordering::Unordered, 0, IE},
        {"3fff:8000000000000000", "7fff:8000000000000001", Ordering::Unordered, IE, IE},
        {"7fff:c000000000000000", "0000:0000000000000001", Ordering::Unordered, 0, IE},
    };
    for (const Case& c : cases) {
        // Each comparison has its own flags, so that an IE from the signalling one cannot pass for
        // one from the quiet one.
        Flags quiet = 0, signalling = 0;
        EXPECT_EQ(SoftExtended::CompareQuiet(X(c.a), X(c.b), quiet), c.ordering) << c.a << c.b;
        EXPECT_EQ(SoftExtended::CompareSignalling(X(c.a), X(c.b), signalling), c.ordering)
            << c.a << " " << c.b;
        EXPECT_EQ(quiet, c.quietFlags) << c.a << " " << c.b;
        EXPECT_EQ(signalling, c.signallingFlags) << c.a << " " << c.b;
#if defined(__x86_64__)
        X87Reference::SetProgramControlWord();
        const X87Reference::Compared q = X87Reference::CompareQuiet(X(c.a), X(c.b));
        const X87Reference::Compared s = X87Reference::CompareSignalling(X(c.a), X(c.b));
        EXPECT_TRUE(q.ordering == c.ordering && s.ordering == c.ordering &&
                    q.flags == c.quietFlags && s.flags == c.signallingFlags)
            << "the x87 disagrees: " << c.a << " " << c.b;
#endif
    }
}

TEST(SoftExtended, ToDouble)
{
    // A double keeps 53 of the 64 significand bits, so 11 are dropped and 0x400 is exactly half a
    // unit. Thus ...400 ties down to the even 0, ...401 goes up to 1, and ...c00, one and a half
    // units, ties up to 2. When all the kept bits are ones, the same half carries into the
    // exponent, and from 43fe that is an overflow to infinity.
    struct Case {
        const char* x;
        std::uint64_t bits;
        Flags flags;
    };
    const Case cases[] = {
        {"3fff:8000000000000400", 0x3ff0000000000000, PE},  // a tie to even, down
        {"3fff:8000000000000c00", 0x3ff0000000000002, PE},  // a tie to even, up
        {"3fff:8000000000000401", 0x3ff0000000000001, PE},
        {"3fff:fffffffffffffc00", 0x4000000000000000, PE},  // a carry into the exponent
        {"43fe:fffffffffffffc00", 0x7ff0000000000000, OE | PE},
        {"c3fe:fffffffffffffbff", 0xffefffffffffffff, PE},  // the largest double
        // 2^-1022 × (1 − 2^-54): rounds up to the smallest normal, no underflow.
        {"3c00:fffffffffffffe00", 0x0010000000000000, PE},
        {"3c00:fffffffffffff800", 0x0010000000000000, UE | PE},  // a tie below it is tiny
        {"3bcd:8000000000000000", 0x0000000000000001, 0},        // the smallest, exact
        {"3bcc:8000000000000001", 0x0000000000000001, UE | PE},
        {"3bcc:8000000000000000", 0x0000000000000000, UE | PE},  // its half ties to 0
        {"8000:0000000000000001", 0x8000000000000000, UE | PE},  // no denormal flag
        {"8000:0000000000000000", 0x8000000000000000, 0},
        {"ffff:8000000000000000", 0xfff0000000000000, 0},
        // NaNs keep the top 51 bits of their fraction; a signalling one is made quiet.
        {"7fff:c0000000000007ff", 0x7ff8000000000000, 0},
        {"ffff:dead00000000beef", 0xfffbd5a000000017, 0},
        {"7fff:8000000000000001", 0x7ff8000000000000, IE},
    };
    // Just under 2^-1022 the last place is 0x800 at full precision but 0x1000 as a denormal
    // double. Hence ...fe00 is 0x200 short, rounds up at 53 bits and is not tiny, while ...f800 is
    // exact at 53 bits, so it is tiny and then ties up as a denormal.
    for (const Case& c : cases) {
        Flags flags = 0;
        // NaN fractions are cut off, not rounded: the low bits beef of the dead00000000beef row
        // shift down by 11 to 17, and no PE is raised.
        EXPECT_EQ(BitsOf(X(c.x).ToDouble(flags)), c.bits) << c.x;
        EXPECT_EQ(flags, c.flags) << c.x;
#if defined(__x86_64__)
        X87Reference::SetProgramControlWord();
        const X87Reference::Stored x87 = X87Reference::ToDouble(X(c.x));
        EXPECT_TRUE(x87.bits == c.bits && x87.flags == c.flags) << "the x87 disagrees: " << c.x;
#endif
    }
}

TEST(SoftExtended, ToInt64)
{
    // This value is both the valid result for -2^63 and the answer to an invalid conversion, so
    // only the flags separate c03e:8000000000000000 (0) from 403e:8000000000000000 (IE).
    constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    // The range is judged after rounding to an integer. 2^63 - 0.5 is below the limit, but its tie
    // goes to the even 2^63, which does not fit: IE, without PE. Its negative rounds to -2^63,
    // which fits, and gives PE alone.
    struct Case {
        const char* x;
        std::int64_t n;
        Flags flags;
    };
    const Case cases[] = {
        {"4000:a000000000000000", 2, PE},   // 2.5
        {"4000:e000000000000000", 4, PE},   // 3.5
        {"c000:a000000000000000", -2, PE},  // -2.5
        {"3ffe:8000000000000000", 0, PE},   // 0.5
        {"3ffe:8000000000000001", 1, PE},
        {"403d:fffffffffffffffe", 0x7fffffffffffffff, 0},  // 2^63 - 1
        {"403d:ffffffffffffffff", Min, IE},                // 2^63 - 0.5 ties to 2^63, out of range
        {"c03d:ffffffffffffffff", Min, PE},                // -(2^63 - 0.5) ties to -2^63
        {"c03e:8000000000000000", Min, 0},                 // -2^63
        {"c03e:8000000000000001", Min, IE},
        {"403e:8000000000000000", Min, IE},  // 2^63
        {"0000:0000000000000001", 0, PE},    // no denormal flag
        {"8000:0000000000000000", 0, 0},
        {"7fff:8000000000000000", Min, IE},
        {"7fff:c000000000000000", Min, IE},
    };
    for (const Case& c : cases) {
        Flags flags = 0;
        EXPECT_EQ(X(c.x).ToInt64(flags), c.n) << c.x;
        EXPECT_EQ(flags, c.flags) << c.x;
#if defined(__x86_64__)
        X87Reference::SetProgramControlWord();
        const X87Reference::Stored x87 = X87Reference::ToInt64(X(c.x));
        // The x87's result is held as raw bits, so the expected integer is compared in its
        // unsigned two's complement form.
        EXPECT_TRUE(x87.bits == static_cast<std::uint64_t>(c.n) && x87.flags == c.flags)
            << "the x87 disagrees: " << c.x;
#endif
    }
}

TEST(SoftExtended, Loads)
{
    // Every double is exact in the wider format, so no row expects PE. A denormal double becomes a
    // normal value: the smallest, 2^-1074, gets exponent 16383 - 1074 = 0x3bcd, and DE records
    // what it was. A NaN's fraction moves up by 11 bits, so payload 1 becomes 0x800, and a
    // signalling one also gains the quiet bit.
    struct Case {
        std::uint64_t bits;
        const char* x;
        Flags flags;
    };
    const Case cases[] = {
        {0x3ff0000000000000, "3fff:8000000000000000", 0},
        {0x0000000000000001, "3bcd:8000000000000000", DE},
        {0x800fffffffffffff, "bc00:fffffffffffff000", DE},
        {0x8000000000000000, "8000:0000000000000000", 0},
        {0x7ff0000000000000, "7fff:8000000000000000", 0},
        {0x7ff0000000000001, "7fff:c000000000000800", IE},
        {0xfffc000000000000, "ffff:e000000000000000", 0},
    };
    for (const Case& c : cases) {
        Flags flags = 0;
        EXPECT_EQ(Hex(SoftExtended::FromDouble(DoubleOf(c.bits), flags)), c.x) << c.bits;
        EXPECT_EQ(flags, c.flags) << c.bits;
#if defined(__x86_64__)
        X87Reference::SetProgramControlWord();
        const X87Reference::Outcome x87 = X87Reference::FromDouble(c.bits);
        EXPECT_TRUE(Hex(x87.value) == c.x && x87.flags == c.flags) << "the x87 disagrees: " << c.x;
#endif
    }
    // Integers take no flags argument, because a 64-bit significand holds each of them exactly.
    EXPECT_EQ(Hex(SoftExtended::FromInt64(0)), "0000:0000000000000000");
    EXPECT_EQ(Hex(SoftExtended::FromInt64(-1)), "bfff:8000000000000000");
    // The magnitude 2^63 has no positive counterpart in a signed 64-bit integer, so negating the
    // input in that type would overflow.
    EXPECT_EQ(Hex(SoftExtended::FromInt64(std::numeric_limits<std::int64_t>::min())),
              "c03e:8000000000000000");
    // The value 2^63 - 1 has only 63 significant bits; normalising shifts it up by one, which
    // leaves the last bit 0 and the exponent at 62 + 16383 = 0x403d.
    EXPECT_EQ(Hex(SoftExtended::FromInt64(std::numeric_limits<std::int64_t>::max())),
              "403d:fffffffffffffffe");
    EXPECT_EQ(Hex(SoftExtended::FromUint64(~std::uint64_t{0})), "403e:ffffffffffffffff");
}

// The constants of the formulas are written as long double literals: their
// bits must not depend on what long double is on the processor, where it
// holds the format (the x87's, a quad, a double-double); a long double that
// is a double holds only a double's bits.
static_assert(std::numeric_limits<long double>::digits < 64 ||
              SoftExtended(0.2L).IsIdenticalTo(SoftExtended::FromBits(0x3ffc, 0xcccccccccccccccd)));
// Evaluated by the compiler, so the conversion from int, FromBits and IsIdenticalTo must all stay
// constexpr. 22 is 1.375 × 2^4, hence exponent 0x3fff + 4 and a significand starting with b.
static_assert(SoftExtended(22).IsIdenticalTo(SoftExtended::FromBits(0x4003, 0xb000000000000000)));
static_assert(SoftExtended(0.25).IsIdenticalTo(SoftExtended::FromBits(0x3ffd, 0x8000000000000000)));

TEST(SoftExtended, FromLongDoubleGivesTheNearestValueEverywhere)
{
#if !VELTRANO_LONG_DOUBLE_HOLDS_EXTENDED
    // Without the range and precision of the format the literals below would lose their values
    // before the conversion saw them; 1e400L, for one, is beyond a double.
    GTEST_SKIP() << "long double here does not hold the extended format";
#else
    struct Case {
        long double x;
        const char* bits;
    };
    // The nearest 64-bit values of the decimal numbers, worked out exactly.
    const Case cases[] = {
        {0.2L, "3ffc:cccccccccccccccd"},
        {0.26L, "3ffd:851eb851eb851eb8"},
        {1.1L, "3fff:8ccccccccccccccd"},
        {1.96L, "3fff:fae147ae147ae148"},
        {3.14159265358979L, "4000:c90fdaa2216887de"},
        {1e400L, "452f:da763fc8cb9ff9e6"},
        {-1e-400L, "bace:95fe7e07c91efafa"},
        {1e4932L, "7ffe:d72cb2a95c7ef6cd"},
        {-0.0L, "8000:0000000000000000"},
        {0x1p-16445L, "0000:0000000000000001"},  // the smallest denormal
        {0x1.8p-16446L, "0000:0000000000000001"},
        {0x1p-16382L, "0001:8000000000000000"},
        {-std::numeric_limits<long double>::infinity(), "ffff:8000000000000000"},
    };
    // The row 0x1.8p-16446L is three quarters of the smallest denormal and rounds up to it. Where
    // long double is the x87's, the compiler does that rounding; where it is a quad, the
    // constructor must.
    for (const Case& c : cases) EXPECT_EQ(Hex(SoftExtended(c.x)), c.bits) << c.bits;
    EXPECT_EQ(Hex(SoftExtended(std::numeric_limits<long double>::quiet_NaN())),
              "7fff:c000000000000000");
    // The largest long double is the largest extended value only where
    // long double is the extended format; a wider one rounds to infinity.
    const bool extended = std::numeric_limits<long double>::digits == 64;
    EXPECT_EQ(Hex(SoftExtended(std::numeric_limits<long double>::max())),
              extended ? "7ffe:ffffffffffffffff" : "7fff:8000000000000000");
#endif
}

TEST(SoftExtended, ImplicitConversionsAndComparisons)
{
    // Initialising with = compiles only while the constructors are not explicit, so these lines
    // also guard the use of plain numbers in formulas.
    const SoftExtended fromInt = 22;
    const SoftExtended fromUnsigned = 22u;
    const SoftExtended fromDouble = 22.0;
    const SoftExtended fromLong = std::int64_t{-7};
    EXPECT_TRUE(fromInt.IsIdenticalTo(SoftExtended::FromInt64(22)));
    EXPECT_TRUE(fromUnsigned.IsIdenticalTo(fromInt));
    EXPECT_TRUE(fromDouble.IsIdenticalTo(fromInt));
    // 7 is 1.75 × 2^2, which gives exponent 0x4001, or 0xc001 with the sign.
    EXPECT_EQ(Hex(fromLong), "c001:e000000000000000");
    // A signalling NaN double is made quiet, as fld does.
    EXPECT_EQ(Hex(SoftExtended(DoubleOf(0x7ff0000000000001))), "7fff:c000000000000800");

    const SoftExtended zero = 0.0, minusZero = -0.0;
    const SoftExtended nan = SoftExtended::Indefinite();
    // The operator compares values and IsIdenticalTo compares bits, so they give opposite answers
    // both for the two zeros and for a NaN against itself.
    EXPECT_TRUE(zero == minusZero);
    EXPECT_FALSE(zero.IsIdenticalTo(minusZero));
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan.IsIdenticalTo(nan));
    // All four orderings must be false for a NaN. Writing <= as "not greater" would make it true
    // here.
    EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
    EXPECT_TRUE(SoftExtended(1) < 1.5L);
    EXPECT_TRUE(X("ffff:8000000000000000") < X("8000:0000000000000001"));
    EXPECT_TRUE(X("0000:8000000000000000") == X("0001:8000000000000000"));  // pseudo-denormal
    EXPECT_TRUE(X("0000:ffffffffffffffff") == X("0001:ffffffffffffffff"));
    // The boundary between the denormals and the normals: the fields differ by one, but the values
    // differ only by one unit in the last place.
    EXPECT_TRUE(X("0001:8000000000000000") > X("0000:7fffffffffffffff"));  // the largest denormal
    // Negation flips the sign bit and nothing else, even on a NaN, whereas Sub leaves a NaN's sign
    // alone. It is not a subtraction from zero either, since 0 - 0 would give +0.
    EXPECT_EQ(Hex(-nan), "7fff:c000000000000000");
    EXPECT_EQ(Hex(-zero), "8000:0000000000000000");
}

TEST(SoftExtended, ThroughLongDoubleAndTheBitsTypeUnchanged)
{
    // Every number of the format is a long double too, where long double
    // holds the format: there and back keeps the bits.
    for (const char* bits :
         {"3fff:8000000000000000", "bffd:aaaaaaaaaaaaaaab", "7ffe:ffffffffffffffff",
          "0001:8000000000000000", "0000:0000000000000001", "8000:7fffffffffffffff",
          "8000:0000000000000000", "ffff:8000000000000000"}) {
        const SoftExtended x = X(bits);
        // An ordinary if rather than #if keeps the conversion compiled on every processor, though
        // it is only exercised where it loses nothing.
        if (ExtendedLiterals::LongDoubleHoldsTheFormat) {
            EXPECT_EQ(Hex(SoftExtended(static_cast<long double>(x))), bits);
        }
        // The module's type on either path: the x87's long double or this one.
        const auto b = Numbers::ExtendedBits::Of(static_cast<Numbers::Extended>(x));
        // Taking the fields out and rebuilding from them shows that both survive the trip; the
        // next check compares the same object with one built straight from the accessors.
        EXPECT_EQ(Hex(SoftExtended::FromBits(b.SignExponent(), b.Significand())), bits);
        EXPECT_EQ(b, Numbers::ExtendedBits(x.SignExponent(), x.Significand()));
    }
    // These two values fit in a double as well, so they convert exactly whatever long double is
    // and need no condition.
    EXPECT_EQ(static_cast<long double>(SoftExtended(3)), 3.0L);
    EXPECT_EQ(static_cast<long double>(X("3fbf:8000000000000000")), 0x1p-64L);
}

}  // namespace
