#pragma once
// Reading the line modes' level files: the non-empty lines of a text and the fields of a line.
#include <string_view>
#include <vector>

namespace linelevels {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The parts between separators; an empty text is one empty part.
inline std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// The non-empty lines of a text. Lines end at CR, LF or both, so a file saved on any system
// reads the same; a line of spaces only counts as empty.
inline std::vector<std::string_view> SplitLevelLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t begin = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        std::string_view line = text.substr(begin, i - begin);
        if (!Trim(line).empty()) lines.push_back(line);
        begin = i + 1;
    }
    return lines;
}

}  // namespace linelevels
