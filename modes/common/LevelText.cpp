#include "modes/common/LevelText.h"

#include <algorithm>
#include <cstring>

#include <cstdint>
#include <limits>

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
    parts.emplace_back(begin, static_cast<size_t>(end - begin));
    return parts;
}

size_t SplitFew(std::string_view s, char separator, std::string_view* parts, size_t max) {
    size_t count = 0;
    for (;;) {
        const size_t at = s.find(separator);
        if (count < max) parts[count] = s.substr(0, at);
        ++count;
        if (at == std::string_view::npos) return count;
        s.remove_prefix(at + 1);
    }
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    std::vector<std::string_view> lines;
    auto keep = [&](std::string_view line) {
        if (!Trim(line).empty()) lines.push_back(line);
    };
    while (!text.empty()) {
        // Up to the next LF, by the library's fast search, then any CR inside that piece.
        const void* lf = std::memchr(text.data(), '\n', text.size());
        const size_t n = lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
        std::string_view piece = text.substr(0, n);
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
        const char* digits = c;
        int64_t value = 0;
        while (c != end && static_cast<unsigned>(*c - '0') <= 9 && c - digits < 10)
            value = value * 10 + (*c++ - '0');
        if (c == digits || (c != end && static_cast<unsigned>(*c - '0') <= 9)) return false;
        if (negative) value = -value;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
        while (c != end && IsBlank(*c)) ++c;
        out.push_back(static_cast<int>(value));
        if (c == end) return true;
        if (*c++ != separator) return false;
    }
}

std::optional<int> ToInt(std::string_view text) {
    text = Trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // Ten digits hold every int; more could overflow the sum below.
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
        if (digit > 9) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::string Quote(std::string_view piece) {
    piece = Trim(piece);
    std::string out = "\"" + std::string(piece.substr(0, kQuoted));
    if (piece.size() > kQuoted) out += "...";
    return out + "\"";
}

}  // namespace modes::text
