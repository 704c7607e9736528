// SPDX-License-Identifier: GPL-3.0-or-later
// Answers number commands read from standard input, one line each, so that
// the numbers module can be checked against other implementations:
//   sep C         -> ok                 (C: exactly one character)
//   int TEXT      -> ok N | error MESSAGE
//   real TEXT     -> ok X | error MESSAGE
//   store X       -> ok D | error MESSAGE
//   round X       -> ok N | error MESSAGE
//   format X      -> ok TEXT
//   formatint N   -> ok TEXT
// X is an extended value as 20 hex digits (sign and exponent, then the
// significand), D a double as 16 hex digits of its bits. Anything else gets
// "error unknown command".
#include "numbers/ExtendedBits.h"
#include "numbers/Numbers.h"

#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Numbers::Extended;

std::optional<Extended> ParseExtendedBits(std::string_view text)
{
    const auto bits = Numbers::ExtendedBits::FromHex(text);
    if (!bits) return std::nullopt;
    return bits->Value();
}

std::string BitsOf(Extended x)
{
    return Numbers::ExtendedBits::Of(x).Hex();
}

std::string BitsOf(double d)
{
    char text[20];
    std::snprintf(text, sizeof text, "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(d)));
    return text;
}

std::optional<std::int64_t> ParseDecimal64(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    const std::uint64_t limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (v > (limit - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return negative ? static_cast<std::int64_t>(0u - v) : static_cast<std::int64_t>(v);
}

// The one code point that a text holds in valid UTF-8, if it holds exactly one.
std::optional<char32_t> SingleCodePoint(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    const auto b0 = static_cast<unsigned char>(text[0]);
    std::size_t length;
    char32_t c;
    if (b0 < 0x80) {
        length = 1;
        c = b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() != length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

const std::string UnknownCommand = "error unknown command";

std::string Answer(std::string_view line)
{
    const std::size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    const std::string_view argument =
        blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
    try {
        if (word == "sep") {
            const auto c = SingleCodePoint(argument);
            if (!c) return UnknownCommand;
            Numbers::SetDecimalSeparator(*c);
            return "ok";
        }
        if (word == "int") return "ok " + std::to_string(Numbers::ParseInteger(argument));
        if (word == "real") return "ok " + BitsOf(Numbers::ParseReal(argument));
        if (word == "store" || word == "round" || word == "format") {
            const auto x = ParseExtendedBits(argument);
            if (!x) return UnknownCommand;
            if (word == "store") return "ok " + BitsOf(Numbers::StoreDouble(*x));
            if (word == "round") return "ok " + Numbers::FormatInteger(Numbers::RoundHalfEven(*x));
            return "ok " + Numbers::FormatReal(*x);
        }
        if (word == "formatint") {
            const auto n = ParseDecimal64(argument);
            if (!n) return UnknownCommand;
            return "ok " + Numbers::FormatInteger(*n);
        }
        return UnknownCommand;
    } catch (const Numbers::Exception& e) {
        Numbers::ResetFloatEnvironment();
        return "error " + e.Message();
    } catch (const std::exception& e) {
        Numbers::ResetFloatEnvironment();
        return std::string("error ") + e.what();
    } catch (...) {
        Numbers::ResetFloatEnvironment();
        return "error unexpected failure";
    }
}

}  // namespace

int main()
{
    std::signal(SIGPIPE, SIG_IGN);
    Numbers::ResetFloatEnvironment();
    Numbers::SetDecimalSeparator(U'.');
    char* buffer = nullptr;
    std::size_t capacity = 0;
    ssize_t length;
    while ((length = getline(&buffer, &capacity, stdin)) >= 0) {
        std::string_view line(buffer, static_cast<std::size_t>(length));
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        std::string answer;
        try {
            answer = Answer(line);
        } catch (...) {  // not even the answer could be built
            answer = "error unexpected failure";
        }
        answer += '\n';
        if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() ||
            std::fflush(stdout) != 0)
            break;
    }
    std::free(buffer);
    return 0;
}
