#pragma once
// Checks on UTF-8 text read from outside (assets, server replies).
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The offset of the first byte that is not part of well-formed UTF-8 (no overlong forms,
// no surrogates, nothing past U+10FFFF); none when all of it is.
std::optional<size_t> FirstInvalidUtf8(std::string_view text);

}  // namespace engine
