#include "modes/common/LevelText.h"

#include <cstdint>
#include <limits>

namespace modes::text {

std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    std::vector<std::string_view> lines;
    size_t begin = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        const std::string_view line = text.substr(begin, i - begin);
        if (!Trim(line).empty()) lines.push_back(line);
        begin = i + 1;
    }
    return lines;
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
