/*
 * Wraps the JSON library so that text and values of the wrong kind come back as nothing. The
 * readers accept a null pointer, so the result of Member can go straight into them, and Int32 and
 * IntOrText build on the narrower checks.
 */
#include "framework/json/JsonText.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace tarvolen {

std::string JsonText(const ordered_json& value) {
    // An indent of -1 writes everything on one line; the false keeps non-ASCII characters as they
    // are instead of escaping them.
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<ordered_json> ParseJson(std::string_view text) {
    ordered_json parsed = ordered_json::parse(text, nullptr, false);
    // With exceptions off, a failed parse yields a discarded value. The text "null" parses well
    // and returns a JSON null, not nullopt.
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

namespace json_read {

const ordered_json* Member(const ordered_json& value, const std::string& key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

std::optional<int64_t> Int64(const ordered_json* value) {
    if (!value) return std::nullopt;
    // Must come before the integer test, which is true for unsigned numbers too:
    // 9223372036854775808 would turn negative there, but is refused here.
    if (value->is_number_unsigned()) {
        auto u = value->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value->is_number_integer()) return value->get<int64_t>();
    return std::nullopt;
}

std::optional<int32_t> Int32(const ordered_json* value) {
    auto v = Int64(value);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<bool> Bool(const ordered_json* value) {
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<std::string> String(const ordered_json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<int32_t> IntOrText(const ordered_json* value) {
    if (!value) return std::nullopt;
    if (value->is_string()) {
        const auto& s = value->get_ref<const std::string&>();
        int32_t out = 0;
        const char* first = s.data();
        const char* last = s.data() + s.size();
        // from_chars does not take a leading plus, so "+5" is read from the 5.
        if (first != last && *first == '+') ++first;
        auto [ptr, ec] = std::from_chars(first, last, out);
        // The whole text must be used up: "12a" stops at the a and gives nothing, as does
        // "2147483648", which overflows.
        if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
        return out;
    }
    return Int32(value);
}

}  // namespace json_read

}  // namespace tarvolen
