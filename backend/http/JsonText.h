#pragma once
// JSON helpers of the backend: writing texts for the wire, and reading reply
// values of the expected type only (anything else reads as missing). Public on
// purpose: the layers above read stored and received JSON the same way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tarvolen::Network {

using ordered_json = nlohmann::ordered_json;

// Compact text; bytes that are not UTF-8 become U+FFFD instead of failing the write.
std::string JsonText(const ordered_json& value);

// Parses a reply text; nothing (and no exception) when it is not JSON.
std::optional<ordered_json> ParseJson(std::string_view text);

namespace json_read {
// The member of an object, when `value` is an object that has it.
const ordered_json* Member(const ordered_json& value, const std::string& key);
std::optional<int32_t> Int32(const ordered_json* value);
std::optional<int64_t> Int64(const ordered_json* value);
std::optional<bool> Bool(const ordered_json* value);
std::optional<std::string> String(const ordered_json* value);
// An integer given as a JSON integer or as the decimal text of one (within 32 bits).
std::optional<int32_t> IntOrText(const ordered_json* value);
}  // namespace json_read

}  // namespace tarvolen::Network
