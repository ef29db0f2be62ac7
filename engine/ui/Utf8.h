#pragma once
// UTF-8 helpers for texts typed or loaded from assets. Malformed bytes read as
// U+FFFD, one per byte, so nothing ever reads past the end.
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Decodes the code point at `i` and moves `i` past it.
char32_t Next(std::string_view s, size_t& i);
std::vector<char32_t> Decode(std::string_view s);
void Append(std::string& out, char32_t cp);
size_t Length(std::string_view s);
// Drops the last code point.
void PopBack(std::string& s);

}  // namespace engine::utf8
