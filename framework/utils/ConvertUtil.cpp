/*
 * Turns text into numbers through one shared parser, Split, which separates the sign, the integer
 * digits and the fraction digits. Integer readers add the digits up in an unsigned 64-bit value,
 * round it and then check it against the target range; the double reader rebuilds a plain text and
 * hands it to std::from_chars. The pointer overloads answer null with 0 before a string_view is
 * built from it.
 */
#include "framework/utils/ConvertUtil.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

// The pieces of a decimal text: its sign and its digits before and after the point, group
// separators removed.
struct DecimalText {
    bool negative = false;
    std::string integer;   // without leading zeros
    std::string fraction;  // without trailing zeros
};

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

[[noreturn]] void NotANumber(std::string_view text) {
    throw framework::FormatException("Input string was not in a correct format: \"" + std::string(text) +
                                     "\"");
}
[[noreturn]] void TooLarge(std::string_view text, const char* type) {
    throw framework::OverflowException("Value was either too large or too small for " + std::string(type) +
                                       ": \"" + std::string(text) + "\"");
}

// " -01,234.50 " becomes negative, "1234" and "5". A comma after a digit is skipped whatever the
// group width, so "1,2" reads as 12, while ",5" is refused.
DecimalText Split(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    while (n > i && IsBlank(text[n - 1])) --n;
    DecimalText out;
    if (i < n && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
    bool digits = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            // Leading zeros are dropped so the callers' length checks count significant digits
            // only. "000" leaves this string empty and is still valid, because the digits flag was
            // set.
            if (!(out.integer.empty() && c == '0')) out.integer += c;
        } else if (c == ',' && digits) {
            continue;  // a group separator, once a digit was seen
        } else {
            break;
        }
    }
    if (i < n && text[i] == '.') {
        for (++i; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits = true;
            out.fraction += text[i];
        }
    }
    // A sign or point alone has no digit, and i short of n means characters were left over, as in
    // "12a".
    if (!digits || i != n) NotANumber(text);
    while (!out.fraction.empty() && out.fraction.back() == '0') out.fraction.pop_back();
    return out;
}

// The decimal type the text is read into holds magnitudes below about 7.9e28.
constexpr size_t kMaxIntegerDigits = 29;
constexpr double kDecimalMax = 79228162514264337593543950335.0;
constexpr size_t kMaxScale = 28;

// Rounded half to even, then checked against [min, max].
int64_t ToInteger(std::string_view text, int64_t min, int64_t max, const char* type) {
    DecimalText d = Split(text);
    // The largest uint64_t has 20 digits, so longer text cannot fit and the loop is spared.
    if (d.integer.size() > 20) TooLarge(text, type);
    uint64_t magnitude = 0;
    for (char c : d.integer) {
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before the step, because unsigned arithmetic would wrap silently. With digit 5
        // the largest magnitude let through is 1844674407370955161, which yields exactly
        // 18446744073709551615.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) TooLarge(text, type);
        magnitude = magnitude * 10 + digit;
    }
    if (!d.fraction.empty()) {
        char first = d.fraction[0];
        // Split removed trailing zeros, so "2.50" arrives as "5" and is an exact half, while
        // "2.51" has a second digit and lies beyond it.
        bool beyondHalf = first > '5' || (first == '5' && d.fraction.size() > 1);
        bool half = first == '5' && d.fraction.size() == 1;
        if (beyondHalf || (half && (magnitude & 1) != 0)) {
            if (magnitude == std::numeric_limits<uint64_t>::max()) TooLarge(text, type);
            ++magnitude;
        }
    }
    if (d.negative) {
        // min itself has no positive counterpart in its type, so min + 1 is negated and the 1
        // added back unsigned: for Int32, 2147483647 + 1 = 2147483648.
        uint64_t limit = static_cast<uint64_t>(-(min + 1)) + 1;
        if (magnitude > limit) TooLarge(text, type);
        // Subtracting in unsigned arithmetic gives the two's complement pattern, so a magnitude of
        // 2^63 reaches the lowest int64_t without signed overflow.
        return magnitude == 0 ? 0 : static_cast<int64_t>(0 - magnitude);
    }
    if (magnitude > static_cast<uint64_t>(max)) TooLarge(text, type);
    return static_cast<int64_t>(magnitude);
}

}  // namespace

int64_t ConvertUtil::Str2Long(std::string_view str) {
    // Covers only a text of length zero; blanks alone go on to Split and raise FormatException.
    if (str.empty()) return 0;
    return ToInteger(str, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                     "an Int64");
}

int64_t ConvertUtil::Str2Long(const char* str) {
    return str ? Str2Long(std::string_view(str)) : 0;
}

// The range is checked after rounding: "2147483647.4" fits, but "2147483647.5" rounds up to
// 2147483648 and overflows.
int32_t ConvertUtil::Str2Int(std::string_view str) {
    return static_cast<int32_t>(
        ToInteger(str, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "an Int32"));
}

int32_t ConvertUtil::Str2Int(const char* str) {
    return str ? Str2Int(std::string_view(str)) : 0;
}

double ConvertUtil::Str2Double(std::string_view str) {
    DecimalText d = Split(str);
    if (d.integer.size() > kMaxIntegerDigits) TooLarge(str, "a Decimal");
    // The decimal type keeps 28 places; beyond them nothing a double can show is lost.
    if (d.fraction.size() > kMaxScale) d.fraction.resize(kMaxScale);
    // std::from_chars ignores the locale but takes no group separators, so it gets the cleaned
    // digits, with "0" put before a bare fraction such as ".5".
    std::string plain = (d.integer.empty() ? "0" : d.integer) + (d.fraction.empty() ? "" : "." + d.fraction);
    double value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size()) NotANumber(str);
    if (value > kDecimalMax) TooLarge(str, "a Decimal");
    // A negative zero such as "-0.0" comes back as plain 0.
    return d.negative && value != 0 ? -value : value;
}

double ConvertUtil::Str2Double(const char* str) {
    return str ? Str2Double(std::string_view(str)) : 0;
}
