#pragma once
// The stored texts of the rewards (reward strings, the daily task list) are fields joined by a
// separator, the numbers in plain decimal.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rewards {

// Every field, empty ones included: "a__b" at "_" is "a", "", "b".
std::vector<std::string> Split(const std::string& text, char sep);
// A 32-bit signed decimal and nothing else; nullopt for an empty, partial or too large text.
std::optional<int32_t> ParseInt32(const std::string& text);

}  // namespace rewards
