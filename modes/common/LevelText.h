#pragma once
// Reading the modes' level texts, one rule each: every mode's parser reads lines, fields and
// numbers the same way and quotes a bad piece the same way in its error line.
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

// The non-empty lines of a text. Lines end at CR, LF or both, so a file saved on any system reads
// the same; a leading UTF-8 byte-order mark is dropped (editors and tools write one); a line of
// blanks counts as empty.
std::vector<std::string_view> SplitLines(std::string_view text);

// A decimal whole number: an optional '-', digits, blanks around; nullopt for anything else,
// including a number outside int.
std::optional<int> ToInt(std::string_view text);

// The whole numbers of a text split at `separator`, appended to `out`: true when every part
// reads by ToInt's rule, false otherwise (then `out` holds an unknown prefix, and the caller's
// Split and ToInt name the bad part). One pass, no allocation but `out`'s.
bool ReadInts(std::string_view text, char separator, std::vector<int>& out);

// A piece of a level line for an error line: trimmed, in double quotes, cut after kQuoted
// characters with "...".
inline constexpr size_t kQuoted = 40;
std::string Quote(std::string_view piece);

}  // namespace modes::text
