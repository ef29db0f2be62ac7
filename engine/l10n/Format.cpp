/*
 * Fills {index} and {index:format} placeholders in one pass over the text, with doubled braces
 * standing for single ones. FormatArgs parses each placeholder and has the chosen FormatArg append
 * itself; integers and patterned floats go through MinDigits and Padded. Whatever cannot be filled
 * is logged as a warning and copied unchanged, so bad text never stops the output. For example,
 * "{0:D2}/{1}" with 7 and 30 gives "07/30".
 */
#include "engine/l10n/Format.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Minimum digit count of "000" or "D3"; -1 when the pattern is neither.
int MinDigits(std::string_view pattern, bool integer) {
    // 0 means no minimum, which differs from the -1 of a refused pattern.
    if (pattern.empty()) return 0;
    if (pattern.find_first_not_of('0') == std::string_view::npos) return static_cast<int>(pattern.size());
    if (integer && (pattern[0] == 'D' || pattern[0] == 'd')) {
        if (pattern.size() == 1) return 0;
        int n = 0;
        auto [p, ec] = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), n);
        // The number must fill the rest of the pattern and be at most 64: "D3" gives 3, while
        // "D3x" and "D65" are refused.
        if (ec == std::errc() && p == pattern.data() + pattern.size() && n <= 64) return n;
    }
    return -1;
}

// The sign is not counted among the digits: -7 with 3 digits becomes "-007". The buffer suffices,
// as a 64-bit magnitude has at most 20 digits.
void Padded(std::string& out, bool negative, uint64_t magnitude, int digits) {
    char buf[24];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
    std::string_view s(buf, p - buf);
    if (negative) out += '-';
    for (int i = static_cast<int>(s.size()); i < digits; ++i) out += '0';
    out += s;
}

}  // namespace

// Returns false before appending anything, which lets FormatArgs copy the whole placeholder in its
// place.
bool FormatArg::Write(std::string_view pattern, std::string& out) const {
    switch (m_kind) {
        case Kind::Text:
            if (!pattern.empty()) return false;
            out += m_text;
            return true;
        case Kind::Signed: {
            int digits = MinDigits(pattern, true);
            if (digits < 0) return false;
            // Negating as unsigned also works for the lowest signed value, whose positive
            // counterpart does not fit the signed type.
            uint64_t mag =
                m_signed < 0 ? 0 - static_cast<uint64_t>(m_signed) : static_cast<uint64_t>(m_signed);
            Padded(out, m_signed < 0, mag, digits);
            return true;
        }
        case Kind::Unsigned: {
            int digits = MinDigits(pattern, true);
            if (digits < 0) return false;
            Padded(out, false, m_unsigned, digits);
            return true;
        }
        case Kind::Float:
        case Kind::Double: {
            if (pattern.empty()) {
                if (std::isnan(m_double))
                    out += "NaN";
                else if (std::isinf(m_double))
                    out += m_double > 0 ? "Infinity" : "-Infinity";
                else {
                    char buf[64];
                    // to_chars writes the shortest text that reads back as the same value.
                    // Narrowing to float first gives "0.1" for 0.1f, not the longer digits of its
                    // double.
                    auto r = m_kind == Kind::Float
                                 ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(m_double))
                                 : std::to_chars(buf, buf + sizeof buf, m_double);
                    out.append(buf, r.ptr);
                }
                return true;
            }
            int digits = MinDigits(pattern, false);
            // The limit lies just under 2^63, about 9.22e18, so llround cannot overflow. "D"
            // patterns are refused here; only zeros are accepted.
            if (digits < 0 || !std::isfinite(m_double) || std::fabs(m_double) >= 9.2e18) return false;
            // Halves round away from zero: 2.5 with "00" gives "03". -0.4 becomes 0 and loses its
            // sign.
            long long v = std::llround(m_double);
            Padded(out, v < 0, v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), digits);
            return true;
        }
    }
    return false;
}

std::string FormatArgs(std::string_view text, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(text.size() + 16);
    auto warn = [&](const std::string& what) {
        Log::Warning("Format: " + what + " in \"" + std::string(text) + "\"; left as it is");
    };
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                warn("a lone '}'");
                out += '}';
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first '}' ends the placeholder, so a format cannot contain one.
        size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) {
            warn("an unclosed '{'");
            // With no '}' left, the remaining text is copied as it is and the scan ends.
            out.append(text.substr(i));
            break;
        }
        std::string_view inner = text.substr(i + 1, close - i - 1);
        std::string_view whole = text.substr(i, close - i + 1);
        size_t colon = inner.find(':');
        std::string_view index = inner.substr(0, colon);
        std::string_view pattern =
            colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 1);
        size_t n = 0;
        auto [p, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
        // The index must be digits throughout, so "{}", "{name}", "{-1}" and "{0 }" are all
        // refused.
        if (index.empty() || ec != std::errc() || p != index.data() + index.size()) {
            warn("placeholder '" + std::string(whole) + "' is not {index} or {index:format}");
            out.append(whole);
        } else if (n >= args.size()) {
            warn("placeholder '" + std::string(whole) + "' has no argument (" + std::to_string(args.size()) +
                 " given)");
            out.append(whole);
        } else if (!args[n].Write(pattern, out)) {
            warn("format '" + std::string(pattern) + "' of '" + std::string(whole) +
                 "' does not suit its argument");
            out.append(whole);
        }
        // Scanning goes on after the placeholder in the source text, so braces inside an
        // argument's text are not expanded.
        i = close + 1;
    }
    return out;
}

}  // namespace engine
