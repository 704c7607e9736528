// SPDX-License-Identifier: GPL-3.0-or-later
// ParseInteger on any text: it accepts exactly the texts of the integer rules,
// with their value, and a rejection's message holds the whole text.
#include "FuzzSupport.h"

#include <optional>

using namespace FuzzSupport;

namespace {

// Works out what the input text should give in ExpectedInteger, then calls the parser under test
// and compares the two outcomes. An empty optional stands for a rejection, so both a returned
// value and a thrown EConvertError are checked against it. HexValue serves the hexadecimal branch
// and marks any other character with -1. The floating-point environment is checked after either
// outcome.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The integer rules read one step at a time, independently of the module.
std::optional<std::int32_t> ExpectedInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // At most one sign is consumed. In "--5" or "- 5" the second character stays in rest and fails
    // the digit test.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::string_view rest = text.substr(i);

    std::size_t digitsAt = std::string_view::npos;
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        digitsAt = 2;
    else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X"))
        digitsAt = 1;

    if (digitsAt != std::string_view::npos) {
        const std::string_view digits = rest.substr(digitsAt);
        if (digits.empty()) return std::nullopt;
        std::uint32_t value = 0;
        int significant = 0;
        for (char c : digits) {
            const int v = HexValue(c);
            if (v < 0) return std::nullopt;
            // Leading zeros are not counted, so "$00FFFFFFFF" has eight significant digits and is
            // read as -1, while "$100000000" has nine and is refused.
            if (significant > 0 || v != 0) ++significant;
            if (significant > 8) return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(v);
        }
        // Unsigned negation wraps without undefined behaviour: "-$1" becomes 0xFFFFFFFF, that is
        // -1.
        if (negative) value = 0u - value;
        return static_cast<std::int32_t>(value);
    }

    if (rest.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : rest) {
        if (!IsDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit sum from overflowing on long input. The bound
        // is one above the largest positive value because "-2147483648" is valid; the sign is
        // applied below, where "2147483648" is refused.
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = ExpectedInteger(text);
    try {
        const std::int32_t value = Numbers::ParseInteger(text);
        Expect(expected.has_value(),
               "ParseInteger accepted " + Quote(text) + " as " + std::to_string(value));
        Expect(value == *expected, "ParseInteger read " + Quote(text) + " as " +
                                       std::to_string(value) + " instead of " +
                                       std::to_string(*expected));
    } catch (const Numbers::EConvertError& e) {
        // The message is built even when the check holds, hence value_or, which does not throw on
        // an empty optional.
        Expect(!expected.has_value(), "ParseInteger rejected " + Quote(text) + ", which is " +
                                          std::to_string(expected.value_or(0)));
        ExpectMessage(e, "'" + text + "' is not a valid integer value", Quote(text));
    }
    ExpectCleanEnvironment("ParseInteger of " + Quote(text));
    return 0;
}
