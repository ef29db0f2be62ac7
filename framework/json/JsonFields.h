#pragma once
// Reading stored records and assets field by field, as the JSON object mapping does: an absent
// member keeps the field's default, a member of another type is an error with its name in
// `error`. On the value readers of JsonText.h.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/json/JsonText.h"

namespace tarvolen::json_read {

// The text as a JSON object; nullopt with the reason otherwise.
std::optional<ordered_json> ParseObject(const std::string& text, std::string& error);

bool ReadInt(const ordered_json& object, const char* key, int32_t& out, std::string& error);
bool ReadString(const ordered_json& object, const char* key, std::string& out, std::string& error);
bool ReadIntList(const ordered_json& object, const char* key, std::vector<int32_t>& out, std::string& error);

// The same for enumerations stored as integers.
template <class E>
bool ReadEnum(const ordered_json& object, const char* key, E& out, std::string& error) {
    int32_t v = static_cast<int32_t>(out);
    if (!ReadInt(object, key, v, error)) return false;
    out = static_cast<E>(v);
    return true;
}
template <class E>
bool ReadEnumList(const ordered_json& object, const char* key, std::vector<E>& out, std::string& error) {
    std::vector<int32_t> raw;
    if (!object.contains(key)) return true;
    if (!ReadIntList(object, key, raw, error)) return false;
    out.clear();
    for (int32_t v : raw) out.push_back(static_cast<E>(v));
    return true;
}

}  // namespace tarvolen::json_read
