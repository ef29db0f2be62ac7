/*
 * Splits stored texts into fields and reads strict 32-bit numbers from them.
 */
#include "rewards/TextFields.h"

#include <charconv>

namespace rewards {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    // The rest after the last separator is a field too, so "a_" gives "a" and "", and an empty
    // text gives one empty field.
    parts.push_back(text.substr(start));
    return parts;
}

std::optional<int32_t> ParseInt32(const std::string& text) {
    int32_t v = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, v);
    // "12a" stops before the end and "2147483648" is out of range, so both give nullopt.
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return v;
}

}  // namespace rewards
