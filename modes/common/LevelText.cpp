/*
 * Cuts level text into lines and fields, and reads lists of numbers straight from the characters.
 * SplitLines takes a whole text, while Split, SplitFew and Splitter take one line and agree that n
 * separators give n + 1 parts, empty ones included. The parts are views into the caller's text, so
 * that text must outlive them. Quote alone returns a copy.
 */
#include "modes/common/LevelText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace modes::text {

std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    // One allocation and one pass: level lines hold up to a few hundred parts, and the catalogue
    // reads thousands of lines at start-up.
    parts.reserve(static_cast<size_t>(std::count(s.begin(), s.end(), separator)) + 1);
    const char* begin = s.data();
    const char* const end = begin + s.size();
    for (const char* c = begin; c != end; ++c)
        if (*c == separator) {
            parts.emplace_back(begin, static_cast<size_t>(c - begin));
            begin = c + 1;
        }
    // The last part has no separator after it. "a,,b" gives "a", "" and "b", and "a," ends with an
    // empty part because begin then equals end.
    parts.emplace_back(begin, static_cast<size_t>(end - begin));
    return parts;
}

size_t SplitFew(std::string_view s, char separator, std::string_view* parts, size_t max) {
    // The groups are a few characters long: a plain loop beats a library search per part.
    size_t count = 0;
    const char* begin = s.data();
    const char* const end = begin + s.size();
    for (const char* c = begin;; ++c) {
        // The end of the text closes a part just as a separator does, and it is tested first so
        // that *c is not read there.
        if (c != end && *c != separator) continue;
        // Parts past max are counted but not stored: "1,2,3" with max 2 stores "1" and "2" and
        // returns 3.
        if (count < max) parts[count] = std::string_view(begin, static_cast<size_t>(c - begin));
        ++count;
        if (c == end) return count;
        begin = c + 1;
    }
}

std::optional<std::string_view> Splitter::Next() {
    if (m_done) return std::nullopt;
    const void* at = std::memchr(m_rest.data(), m_separator, m_rest.size());
    if (!at) {
        // Done is set by the last part, not by an empty rest: after "a," gives "a", the rest is
        // empty and one more call returns it.
        m_done = true;
        return m_rest;
    }
    const size_t n = static_cast<size_t>(static_cast<const char*>(at) - m_rest.data());
    const std::string_view part = m_rest.substr(0, n);
    m_rest.remove_prefix(n + 1);
    return part;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    std::vector<std::string_view> lines;
    auto keep = [&](std::string_view line) {
        // Trim only decides whether the line counts; the line is stored with its blanks.
        if (!Trim(line).empty()) lines.push_back(line);
    };
    while (!text.empty()) {
        // Up to the next LF, by the library's fast search, then any CR inside that piece.
        const void* lf = std::memchr(text.data(), '\n', text.size());
        const size_t n = lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
        std::string_view piece = text.substr(0, n);
        // For "a\r\nb" the piece is "a\r": the CR gives "a" and leaves an empty piece, which keep
        // drops, so CR LF adds no extra line.
        while (const void* cr = std::memchr(piece.data(), '\r', piece.size())) {
            const size_t at = static_cast<size_t>(static_cast<const char*>(cr) - piece.data());
            keep(piece.substr(0, at));
            piece.remove_prefix(at + 1);
        }
        keep(piece);
        if (!lf) break;
        text.remove_prefix(n + 1);
    }
    return lines;
}

bool ReadInts(std::string_view text, char separator, std::vector<int>& out) {
    const char* c = text.data();
    const char* const end = c + text.size();
    for (;;) {
        while (c != end && IsBlank(*c)) ++c;
        const bool negative = c != end && *c == '-';
        if (negative) ++c;
        // Ten digits hold every int; an eleventh is refused below.
        const char* const digits = c;
        const char* const last = end - c > 10 ? c + 10 : end;
        uint64_t value = 0;
        // The unsigned subtraction wraps characters below '0' to large values, so one comparison
        // rejects both sides of the digit range.
        for (unsigned digit; c != last && (digit = static_cast<unsigned char>(*c) - unsigned{'0'}) <= 9; ++c)
            value = value * 10 + digit;
        if (c == digits || (c != end && static_cast<unsigned char>(*c) - unsigned{'0'} <= 9)) return false;
        // The limit depends on the sign: -2147483648 is read, 2147483648 is refused.
        if (value > (negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1)) return false;
        out.push_back(negative ? static_cast<int>(-static_cast<int64_t>(value)) : static_cast<int>(value));
        if (c == end) return true;
        // The separator is tested before blanks are skipped, otherwise a space or tab used as
        // separator would be lost.
        if (*c != separator) {
            while (c != end && IsBlank(*c)) ++c;
            if (c == end) return true;
            if (*c != separator) return false;
        }
        // A separator promises another number, so "1," fails on the next turn with no digits.
        ++c;
    }
}

std::string Quote(std::string_view piece) {
    piece = Trim(piece);
    std::string out = "\"" + std::string(piece.substr(0, kQuoted));
    if (piece.size() > kQuoted) out += "...";
    return out + "\"";
}

}  // namespace modes::text
