#pragma once
// The game's JSON helpers: writing compact texts (for the wire and the preference store),
// parsing without exceptions, and reading values of the expected type only (anything else reads
// as missing). Every layer from the framework up reads stored and received JSON this way;
// JsonFields.h reads records field by field on top of these.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tarvolen {

using ordered_json = nlohmann::ordered_json;

// Compact text; bytes that are not UTF-8 become U+FFFD instead of failing the write.
std::string JsonText(const ordered_json& value);

// Parses a text; nothing (and no exception) when it is not JSON.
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

}  // namespace tarvolen
