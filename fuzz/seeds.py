#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/seed-*.

The seeds are the cases a reader would try first; inputs that the fuzzers
found worth keeping sit beside them under their own names."""
import os
import struct
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = {",": 0, ".": 1, "\u066b": 2}


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


def extended(sign, exponent, significand):
    """The 10 bytes of an 80-bit value, little-endian."""
    return struct.pack("<QH", significand, (sign << 15) | exponent)


def extended_of(value):
    """An exact rational (or int) as the nearest 80-bit value (normal range)."""
    v = Fraction(value)
    sign = 1 if v < 0 else 0
    v = abs(v)
    if v == 0:
        return extended(sign, 0, 0)
    e = v.numerator.bit_length() - v.denominator.bit_length()
    while Fraction(2) ** e > v:
        e -= 1
    while Fraction(2) ** (e + 1) <= v:
        e += 1
    scaled = v / Fraction(2) ** (e - 63)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2):
        m += 1
    if m == 1 << 64:
        m >>= 1
        e += 1
    return extended(sign, e + 16383, m)


def double(value):
    return struct.pack("<d", value)


integers = ["", "  42", "42 ", "+7", "007", "- 5", "1,5", "$1F", "0x1f", "x1F", "-$10", "$FFFFFFFF",
            "2147483647", "2147483648", "-2147483648", "-2147483649", "0X7fffffff", "$100000000",
            "$000000001", "0", "-0", "0x", "$", "--1", "abc", "\u0663", "\uff11\uff12", "12\u200b",
            "1\t", "4\x002"]
for i, text in enumerate(integers):
    write("parse_integer", f"{i:02}", text.encode())

reals = [(",", " 12,5 "), (",", ",5"), (",", "5,"), (",", ","), (",", "-,"), (",", "1,5E3"), (",", "1,5e+3"),
         (",", "1E"), (",", "1e-"), (",", "1.5"), (",", "1 000"), (",", "E5"), (",", ""), (",", "1E400"),
         (",", "1E-400"), (",", "1E4999"), (",", "1E5000"), (",", "1,18973149535723E4932"),
         (",", "1,18973149535724E4932"), (",", "1,79769313486232E308"), (",", "4,94065645841247E-324"),
         (",", "0,1"), (",", "123456789012345678901234567890"), (",", "1E-4951"), (",", "INF"), (",", "NAN"),
         (",", "+-1"), (",", "1e+0499"), (",", "1e0500"), (".", "1.5"), (".", "1,5"), (".", "-.5e-3 "),
         ("\u066b", "1\u066b5"), ("\u066b", "\u066b"), ("\u066b", "1,5"), (",", "\u0661\u066b\u0665"),
         (",", "\uff11"), (",", "1\x005"), (",", "0," + "0" * 400 + "1"), (",", "9" * 30 + "E-30")]
for i, (sep, text) in enumerate(reals):
    write("parse_real", f"{i:02}", bytes([SEP[sep]]) + text.encode())
# Texts near the limits of the integer of all digits and of the power of ten.
long_reals = {"int-overflow": "1" + "0" * 4933 + "E-4999", "int-fits": "1" + "0" * 4930 + "E-4999",
              "tiny-frac": "0," + "0" * 4990 + "1", "exp-cancel": "0," + "0" * 4000 + "1E4000"}
for name, text in long_reals.items():
    write("parse_real", "long-" + name, bytes([SEP[","]]) + text.encode())

doubles = [0.0, -0.0, 2.5, -0.5, 1234567.0, 12345.678, 0.0001, 0.00012, 0.00001, 123456789012345.0,
           1e15 - 0.5, 1e15, 1.5e18, 1 / 3, 2 / 3, 0.1 + 0.2, 1e300, 5e-324, 1.7976931348623157e308,
           float("inf"), float("-inf"), float("nan"), 0.5e-4, 999999999999999.4, 0.123456789012345678]
for i, d in enumerate(doubles):
    write("format_real", f"d{i:02}", bytes([1 | (SEP[","] << 1)]) + double(d))
    write("round_half_even", f"d{i:02}", bytes([1]) + double(d))
write("format_real", "d-dot", bytes([1 | (SEP["."] << 1)]) + double(-12345.678))
write("format_real", "d-arabic", bytes([1 | (SEP["\u066b"] << 1)]) + double(0.25))

extendeds = {
    "max": extended(0, 0x7FFE, 0xFFFFFFFFFFFFFFFF),
    "min-normal": extended(0, 1, 1 << 63),
    "min-subnormal": extended(0, 0, 1),
    "third": extended_of(Fraction(1, 3)),
    "unnormal": extended(0, 0x4000, 0x4000000000000000),
    "pseudo-denormal": extended(0, 0, 1 << 63),
    "pseudo-infinity": extended(0, 0x7FFF, 0),
    "two-63": extended_of(2 ** 63),
    "minus-two-63": extended_of(-(2 ** 63)),
    "two-63-less-half": extended_of(Fraction(2 ** 64 - 1, 2)),
    "minus-two-63-less-half": extended_of(-Fraction(2 ** 64 + 1, 2)),
    "minus-two-63-less-one": extended_of(-(2 ** 63) - 1),
    "max-int64": extended_of(2 ** 63 - 1),
    "below-half": extended_of(Fraction(1, 2) - Fraction(1, 2 ** 64)),
    "tie-1e15": extended_of(Fraction(10 ** 15 - 1, 1) + Fraction(1, 2)),
}
for name, bits in extendeds.items():
    write("format_real", name, bytes([SEP[","] << 1]) + bits)
    write("round_half_even", name, bytes([0]) + bits)
for x in [Fraction(5, 2), Fraction(7, 2), Fraction(-5, 2), Fraction(3, 2), Fraction(1, 2)]:
    write("round_half_even", f"tie-{float(x)}", bytes([0]) + extended_of(x))

ADD, SUB, MUL, DIV = 0, 1, 2, 3
ops = {
    "one-by-zero": (DIV, extended_of(1), extended_of(0)),
    "zero-by-zero": (DIV, extended_of(0), extended_of(0)),
    "minus-one-by-zero": (DIV, extended_of(-1), extended_of(0)),
    "max-times-two": (MUL, extendeds["max"], extended_of(2)),
    "max-plus-max": (ADD, extendeds["max"], extendeds["max"]),
    "max-minus-minus-max": (SUB, extendeds["max"], extended(1, 0x7FFE, 0xFFFFFFFFFFFFFFFF)),
    "quotient-overflow": (DIV, extended_of(10 ** 4000), extended_of(Fraction(1, 10 ** 1000))),
    "underflow": (MUL, extendeds["min-normal"], extendeds["min-normal"]),
    "third": (DIV, extended_of(1), extended_of(3)),
}
for name, (op, a, b) in ops.items():
    write("arithmetic", name, bytes([op]) + a + b)
write("arithmetic", "double-max-squared", bytes([MUL | 4]) + double(1.7976931348623157e308) * 2)
write("arithmetic", "double-by-zero", bytes([DIV | 4]) + double(1.0) + double(0.0))

# The software extended arithmetic against the x87: the operation's number,
# then the operands' bits.
SOFT = {"add": 0, "sub": 1, "mul": 2, "div": 3, "compare": 4, "to-double": 5, "to-int64": 6,
        "from-double": 7, "from-int64": 8}
soft = {
    "add-tie": ("add", extended_of(1), extended(0, 0x3FBF, 1 << 63)),
    "add-pseudo-denormal": ("add", extended(0, 0, 1 << 63), extended(1, 0, 1)),
    "sub-cancel": ("sub", extended_of(Fraction(3, 7)), extended_of(Fraction(3, 7))),
    "sub-nan-sign": ("sub", extended(1, 0x7FFF, 0xC000000000000005), extended(0, 0x7FFF, 0xC000000000000005)),
    "mul-round-to-min-normal": ("mul", extended(0, 0x3FFE, 0xAAAAAAAAAAAAAAAE), extended(0, 1, 0xBFFFFFFFFFFFFFFC)),
    "mul-tiny-tie": ("mul", extended(0, 0x3FFE, 0xFFFFFFFFFFFFFFFF), extendeds["min-normal"]),
    "mul-unnormal-nan": ("mul", extended(0, 0x4000, 0x4000000000000000), extended(0, 0x7FFF, 0xC000000000000777)),
    "div-denormal-by-zero": ("div", extended(0, 0, 1), extended(1, 0, 0)),
    "div-snans": ("div", extended(0, 0x7FFF, 0x8000000000000002), extended(1, 0x7FFF, 0x8000000000000003)),
    "compare-nan-denormal": ("compare", extended(0, 0x7FFF, 0xC000000000000000), extended(0, 0, 1)),
    "to-double-min-normal": ("to-double", extended(0, 0x3C00, 0xFFFFFFFFFFFFFE00), b""),
    "to-double-payload": ("to-double", extended(1, 0x7FFF, 0xDEAD00000000BEEF), b""),
    "to-int64-tie": ("to-int64", extended(1, 0x403D, 0xFFFFFFFFFFFFFFFF), b""),
    "from-double-snan": ("from-double", struct.pack("<Q", 0x7FF0000000000001), b""),
    "from-int64-min": ("from-int64", struct.pack("<Q", 1 << 63), b""),
}
for name, (op, a, b) in soft.items():
    write("soft_extended", name, bytes([SOFT[op]]) + a + b)

# The data file: one valid file and the refusals a reader meets first.
def data_file(separator=",", version=1, fmt="Veltrano data", salary="25000,5"):
    form2 = ", ".join(f'"Edit{i}": "{i}"' for i in range(1, 10))
    form3 = ", ".join(f'"Edit{i}": "{salary if i >= 10 else "ведущий"}"' for i in range(1, 19))
    return (f'{{"format": "{fmt}", "version": {version}, "decimalSeparator": "{separator}", '
            f'"Form2": {{{form2}}}, "Form3": {{{form3}}}, "Form4": {{"Edit1": "3,4"}}}}').encode()


write("data_file", "valid", data_file())
write("data_file", "valid-escapes", data_file(salary="\\u0000\\\"\\\\\\ud83d\\ude00"))
write("data_file", "newer-version", data_file(version=2))
write("data_file", "other-format", data_file(fmt="spreadsheet"))
write("data_file", "long-separator", data_file(separator=",,"))
write("data_file", "number-for-text", data_file().replace(b'"3,4"', b"3.4"))
write("data_file", "not-json", b"Tpi = ti*Ri")
write("data_file", "deep", b"[" * 5000)
