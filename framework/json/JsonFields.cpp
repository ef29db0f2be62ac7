/*
 * Reads typed fields out of a JSON object and reports problems through a bool and an error text.
 * The readers return true for an absent member and leave the output alone, so callers set defaults
 * beforehand and false means a member of the wrong kind.
 */
#include "framework/json/JsonFields.h"

namespace tarvolen::json_read {

std::optional<ordered_json> ParseObject(const std::string& text, std::string& error) {
    auto doc = ParseJson(text);
    if (!doc) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!doc->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return doc;
}

bool ReadInt(const ordered_json& object, const char* key, int32_t& out, std::string& error) {
    const ordered_json* v = Member(object, key);
    // Only a missing member keeps the default. One that is present as null is found here, fails
    // Int32 and is an error.
    if (!v) return true;
    auto i = Int32(v);
    if (!i) {
        error = std::string("\"") + key + "\" is not a 32-bit integer";
        return false;
    }
    out = *i;
    return true;
}

bool ReadString(const ordered_json& object, const char* key, std::string& out, std::string& error) {
    const ordered_json* v = Member(object, key);
    if (!v) return true;
    auto s = String(v);
    if (!s) {
        error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = std::move(*s);
    return true;
}

bool ReadIntList(const ordered_json& object, const char* key, std::vector<int32_t>& out, std::string& error) {
    const ordered_json* v = Member(object, key);
    if (!v) return true;
    if (!v->is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    // Collected aside so that a bad element leaves the caller's list whole: [1, "x"] fails at its
    // second element and the 1 is discarded. An empty list is valid and replaces the default.
    std::vector<int32_t> items;
    for (const auto& e : *v) {
        auto i = Int32(&e);
        if (!i) {
            error = std::string("\"") + key + "\" holds " + e.dump() + ", not a 32-bit integer";
            return false;
        }
        items.push_back(*i);
    }
    out = std::move(items);
    return true;
}

}  // namespace tarvolen::json_read
