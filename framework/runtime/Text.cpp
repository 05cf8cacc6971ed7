/*
 * Converts between text and numbers and does small text chores. Val finds the number's span itself
 * with scanNumber before handing it to std::from_chars, so that it can choose the sign and size of
 * the limit when the value leaves the double range. Format turns its mask into counts, then builds
 * its digits from the double's exact binary value with 128-bit integer arithmetic.
 */
#include "framework/runtime/Text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/runtime/Exceptions.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The span of text that spells the number Val reads, and enough about it to
// tell an overflow from an underflow when the Double range is left.
struct NumberSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool negative = false;
    bool hasDigits = false;
    bool nonZero = false;
    // Decimal exponent of the first non-zero digit (0 for the units digit).
    long long magnitude = 0;
};

// Skips only blanks and tabs, since from_chars skips none. Then reads a sign, digits, a point and
// a fraction, and an exponent only if a digit follows it. With no mantissa digit, end stays 0.
NumberSpan scanNumber(std::string_view text) {
    NumberSpan span;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    span.begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        span.negative = text[i] == '-';
        ++i;
    }
    long long wholeDigits = 0;
    long long leadingFractionZeros = 0;
    bool seenNonZero = false;
    // Counting starts at the first non-zero digit, so "007.5" has one whole digit and a magnitude
    // of 0.
    for (; i < text.size() && isDigit(text[i]); ++i) {
        span.hasDigits = true;
        if (text[i] != '0') seenNonZero = true;
        if (seenNonZero) ++wholeDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            span.hasDigits = true;
            // Zeros after the point count only before any non-zero digit: "0.005" gives 2, so the
            // magnitude is -(2+1) = -3, as in 5e-3.
            if (!seenNonZero && text[i] == '0') ++leadingFractionZeros;
            if (text[i] != '0') seenNonZero = true;
        }
    }
    if (!span.hasDigits) return span;
    span.end = i;
    span.nonZero = seenNonZero;
    // A text of zeros such as "0.000" gets a magnitude too, but nonZero stays false, so it is
    // never taken for an overflow.
    span.magnitude = wholeDigits > 0 ? wholeDigits - 1 : -(leadingFractionZeros + 1);

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        // An e with no digit after it, as in "5e" or "5e+", is left out of the span, so from_chars
        // reads just 5.
        if (j < text.size() && isDigit(text[j])) {
            long long exponent = 0;
            for (; j < text.size() && isDigit(text[j]); ++j) {
                // Saturate: anything past a million digits of exponent is out of range anyway.
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[j] - '0');
            }
            span.magnitude += negativeExponent ? -exponent : exponent;
            span.end = j;
        }
    }
    return span;
}

struct Mask {
    int requiredWhole = 0;  // "0" digits before the point
    bool hasPoint = false;
    int decimals = 0;          // places after the point
    int requiredDecimals = 0;  // leading "0" places after the point
};

// A '#' before the point only takes room. Any character other than '#', '0' or a first '.' throws,
// and so does a second point. Fraction places after the first '#' are never required: "0.0#0"
// gives three decimals, one of them required.
Mask parseMask(std::string_view mask) {
    Mask parsed;
    bool inFraction = false;
    bool optionalFractionSeen = false;
    for (char c : mask) {
        if (c == '.' && !inFraction) {
            inFraction = parsed.hasPoint = true;
        } else if (c == '#' || c == '0') {
            if (!inFraction) {
                if (c == '0') ++parsed.requiredWhole;
            } else {
                ++parsed.decimals;
                if (c == '#') optionalFractionSeen = true;
                if (c == '0' && !optionalFractionSeen) ++parsed.requiredDecimals;
            }
        } else {
            throw UnsupportedFormatException("Format mask \"" + std::string(mask) +
                                             "\" holds the unsupported character '" +
                                             std::string(1, c) + "'");
        }
    }
    return parsed;
}

constexpr unsigned __int128 kPowersOfTen[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000};
constexpr int kMaxDecimals = 10;

}  // namespace

Double Val(std::string_view text) {
    const NumberSpan span = scanNumber(text);
    // No digit at all, as in "", "abc" or ".", gives 0.
    if (!span.hasDigits) return 0.0;
    double value = 0.0;
    const char* first = text.data() + span.begin;
    if (*first == '+') ++first;  // from_chars takes "-" but not "+"
    const auto [ptr, error] = std::from_chars(first, text.data() + span.end, value);
    // from_chars reports values both too large and too small as out of range, and the span tells
    // which. "1e400" gives the largest double, "1e-400" gives 0, and "-1e-400" gives negative
    // zero.
    if (error == std::errc::result_out_of_range) {
        const bool overflow = span.nonZero && span.magnitude > 0;
        const double limit = overflow ? std::numeric_limits<double>::max() : 0.0;
        return span.negative ? -limit : limit;
    }
    if (error != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}

Double TypedNumber(std::string_view text) {
    // Only the first comma is turned into a point: "1,5,2" becomes "1.5,2", which Val reads as
    // 1.5.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find('.') != std::string_view::npos)
        return Val(text);
    std::string pointed(text);
    pointed[comma] = '.';
    return Val(pointed);
}

std::string Str(Integer value) { return std::to_string(value); }

std::string Str(Double value) {
    // Negative zero compares equal as well, so it prints "0" and not "-0".
    if (value == 0.0) return "0";
    char buffer[400];
    const double magnitude = std::fabs(value);
    // Inside this range the shortest round-trip digits are written in fixed notation. Outside it,
    // to_chars picks the shorter of fixed and scientific, so 1e15 prints as "1e+15".
    const bool plain = magnitude >= 0.0001 && magnitude < 1e15;
    const auto result =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Format(Double value, std::string_view mask) {
    const Mask m = parseMask(mask);
    if (m.decimals > kMaxDecimals) {
        throw UnsupportedFormatException("Format mask \"" + std::string(mask) +
                                         "\" has more than 10 decimals");
    }
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // |value| = mantissa * 2^shift exactly.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto exponentBits = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fractionBits = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa =
        exponentBits == 0 ? fractionBits : fractionBits | (std::uint64_t{1} << 52);
    // For 1.5 the exponent bits are 1023 and the mantissa is 3·2^51, so shift is -52 and
    // 3·2^51·2^-52 is 1.5. Exponent bits of zero mean a subnormal, which has no implicit leading
    // bit.
    const int shift = exponentBits == 0 ? -1074 : exponentBits - 1075;

    // The text is built in one buffer: a sign, up to 309 whole digits, the
    // point and up to 10 places.
    char text[330];
    char* out = text + 1;  // text[0] is kept for the sign
    char fraction[kMaxDecimals];
    std::fill(fraction, fraction + m.decimals, '0');
    char whole[310];
    std::size_t wholeLength = 0;
    // A non-negative shift means a whole number of at least 2^52. Whole numbers below that go
    // through the scaling branch together with fractions.
    if (mantissa != 0 && shift >= 0) {
        // A whole number: its exact digits, no rounding.
        wholeLength =
            static_cast<std::size_t>(std::to_chars(whole, whole + sizeof whole, std::fabs(value),
                                                   std::chars_format::fixed, 0)
                                         .ptr -
                                     whole);
    } else if (mantissa != 0 && -shift < 120) {
        // Scale by 10^decimals in exact integer arithmetic, then round half
        // away from zero on the bits shifted out. Anything smaller than
        // 2^-67 rounds to zero under every mask we accept.
        const unsigned __int128 scaled =
            static_cast<unsigned __int128>(mantissa) * kPowersOfTen[m.decimals];
        // Take 0.125 under "0.00": the mantissa is 2^52, the shift is -55 and scaled is 100·2^52.
        // Shifting out 55 bits leaves 12 with a remainder of exactly half, 2^54, so rounded
        // becomes 13.
        const int dropped = -shift;
        unsigned __int128 rounded = scaled >> dropped;
        const unsigned __int128 remainder = scaled - (rounded << dropped);
        if (remainder >= (static_cast<unsigned __int128>(1) << (dropped - 1))) ++rounded;
        const auto unit = static_cast<std::uint64_t>(kPowersOfTen[m.decimals]);
        std::uint64_t places;
        char* digit = whole + 40;  // the whole digits are written backwards from here
        // rounded passes 64 bits only when value·10^decimals passes about 1.8e19, as 1e10 under
        // ten places does. The 128-bit division is kept for those cases.
        if (rounded <= std::numeric_limits<std::uint64_t>::max()) {
            const auto narrow = static_cast<std::uint64_t>(rounded);
            // places is the fraction as one integer: rounded 13 over a unit of 100 gives places 13
            // and no whole digit.
            places = narrow % unit;
            for (std::uint64_t rest = narrow / unit; rest != 0; rest /= 10) {
                *--digit = static_cast<char>('0' + rest % 10);
            }
        } else {
            places = static_cast<std::uint64_t>(rounded % unit);
            for (unsigned __int128 rest = rounded / unit; rest != 0; rest /= 10) {
                *--digit = static_cast<char>('0' + static_cast<int>(rest % 10));
            }
        }
        // Filled from the right, so leading zeros stay: places 5 under two decimals gives "05".
        for (int i = m.decimals - 1; i >= 0; --i, places /= 10) {
            fraction[i] = static_cast<char>('0' + places % 10);
        }
        wholeLength = static_cast<std::size_t>(whole + 40 - digit);
        for (std::size_t i = 0; i < wholeLength; ++i) whole[i] = digit[i];
    }

    int fractionLength = m.decimals;
    // Judged on the rounded digits before any are dropped: -0.001 under "0.00" rounds to zero and
    // so gets no minus sign.
    const bool isZero = wholeLength == 0 && std::all_of(fraction, fraction + m.decimals,
                                                        [](char c) { return c == '0'; });
    // Optional places after the point drop their trailing zeros.
    while (fractionLength > m.requiredDecimals && fraction[fractionLength - 1] == '0') {
        --fractionLength;
    }
    // Whole zeros pad on the left up to the mask's count: 5 under "000" gives "005", and a value
    // below one under "0.00" gets its leading "0".
    for (std::size_t i = wholeLength; i < static_cast<std::size_t>(m.requiredWhole); ++i) {
        *out++ = '0';
    }
    for (std::size_t i = 0; i < wholeLength; ++i) *out++ = whole[i];
    if (m.decimals > 0) {
        *out++ = '.';
        for (int i = 0; i < fractionLength; ++i) *out++ = fraction[i];
    }
    const char* begin = text + 1;
    // A value that rounds to zero under a mask with no required digit leaves nothing or a lone
    // point: 0.001 under "#.##" gives "." and so returns "0".
    if (out == begin || (out == begin + 1 && *begin == '.')) return "0";
    if (std::signbit(value) && !isZero) {
        text[0] = '-';
        begin = text;
    }
    return std::string(begin, static_cast<std::size_t>(out - begin));
}

std::vector<std::string> Split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    // Each search starts past the last delimiter found, so matches never overlap: "aaa" split by
    // "aa" gives "" and "a".
    for (std::size_t found; (found = text.find(delimiter, start)) != std::string_view::npos;
         start = found + delimiter.size()) {
        pieces.emplace_back(text.substr(start, found - start));
    }
    // The piece after the last delimiter is always added. A text ending in a delimiter therefore
    // gets an empty last piece, and an empty text gives one empty piece.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string Chr(Integer codePoint) {
    // Surrogates are refused because they stand for no character of their own and UTF-8 does not
    // encode them.
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < 0 || codePoint > 0x10FFFF || surrogate) return {};
    const auto c = static_cast<std::uint32_t>(codePoint);
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Four bytes carry 21 bits: 0x1F600 becomes F0 9F 98 80.
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}
