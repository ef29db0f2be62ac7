/*
 * Writes the bodies of the key/value routes, keeping the entries in push order.
 */
#include "backend/api/NetOperations.h"
#include <nlohmann/json.hpp>

namespace tarvolen::Network {

namespace {
// Starting from object() makes an empty map serialize as {} rather than null.
ordered_json Object(const TextMap& map) {
    ordered_json out = ordered_json::object();
    for (const auto& [k, v] : map) out[k] = v;
    return out;
}
}  // namespace

void NetSendInput::WriteFields(ordered_json& out) const {
    out["send"] = Object(send);
}
void NetNotifyInput::WriteFields(ordered_json& out) const {
    out["notify"] = Object(notify);
}

bool NetInterfaceInput::Add(const std::string& key, const std::string& value) {
    return m_internet.emplace(key, value);
}

std::string NetInterfaceInput::ToJson() const {
    ordered_json out = WriteBaseProperties();
    // With "a" already among the base values, a pushed "a" is dropped here without a log.
    for (const auto& [k, v] : m_internet)
        if (!out.contains(k)) out[k] = v;
    return JsonText(out);
}

}  // namespace tarvolen::Network
