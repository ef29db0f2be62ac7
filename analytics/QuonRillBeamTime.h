#pragma once
// The kit's time texts: UTC with milliseconds, "2024-03-05T07:08:09.010Z".
#include <cstdint>
#include <optional>
#include <string>

namespace QuonRillBeamNetwork {

std::string UtcTimeText(int64_t utcMillis);
// Nullopt for text not in that exact form.
std::optional<int64_t> ParseUtcTimeText(const std::string& text);

}  // namespace QuonRillBeamNetwork
