#pragma once
// Reading the modes' level texts, one rule each: every mode's parser reads lines, fields and
// numbers the same way and quotes a bad piece the same way in its error line.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modes::text {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The parts between separators; an empty text is one empty part.
std::vector<std::string_view> Split(std::string_view s, char separator);

// Split without allocating, for a line's short groups: the first `max` parts go to `parts`;
// returns how many parts there are in all (which may be more than `max`).
size_t SplitFew(std::string_view s, char separator, std::string_view* parts, size_t max);

// Split's parts one at a time, without allocating: the parsers walk a line's fields in order
// and most lines are read at start-up, where a vector per line is most of the cost.
class Splitter {
public:
    Splitter(std::string_view s, char separator) : m_rest(s), m_separator(separator) {}
    // The next part, or nullopt when every part was given (an empty text gives one empty part).
    std::optional<std::string_view> Next();
    bool Done() const { return m_done; }

private:
    std::string_view m_rest;
    char m_separator;
    bool m_done = false;
};

// The non-empty lines of a text. Lines end at CR, LF or both, so a file saved on any system reads
// the same; a leading UTF-8 byte-order mark is dropped (editors and tools write one); a line of
// blanks counts as empty.
std::vector<std::string_view> SplitLines(std::string_view text);

// A decimal whole number: an optional '-', digits, blanks around; nullopt for anything else,
// including a number outside int. Inline: the parsers call it for most short fields.
inline std::optional<int> ToInt(std::string_view text) {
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

// The whole numbers of a text split at `separator`, appended to `out`: true when every part
// reads by ToInt's rule, false otherwise (then `out` holds an unknown prefix, and the caller's
// Split and ToInt name the bad part). One pass, no allocation but `out`'s.
bool ReadInts(std::string_view text, char separator, std::vector<int>& out);

// A piece of a level line for an error line: trimmed, in double quotes, cut after kQuoted
// characters with "...".
inline constexpr size_t kQuoted = 40;
std::string Quote(std::string_view piece);

}  // namespace modes::text
