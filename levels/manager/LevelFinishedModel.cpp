/*
 * Keeps finished levels in insertion order with a hash index for lookup, and converts them to and
 * from two parallel JSON lists. Entries live in a vector and the index holds their positions,
 * which stay valid because nothing is erased.
 */
#include "levels/manager/LevelFinishedModel.h"

#include <nlohmann/json.hpp>

#include "framework/json/JsonFields.h"

std::optional<int32_t> FinishedDict::TryGetValue(int32_t level) const {
    auto it = m_index.find(level);
    if (it == m_index.end()) return std::nullopt;
    return m_entries[it->second].second;
}

void FinishedDict::Set(int32_t level, int32_t value) {
    // The size before the append is the position the new entry will take. For a known level
    // emplace changes nothing, so Set(2,0), Set(1,0), Set(2,5) leaves (2,5), (1,0).
    auto [it, added] = m_index.emplace(level, m_entries.size());
    if (added)
        m_entries.emplace_back(level, value);
    else
        m_entries[it->second].second = value;
}

LevelFinishedModel LevelFinishedModel::FromJson(const std::string& json) {
    std::string error;
    return TryFromJson(json, error).value_or(LevelFinishedModel{});
}

std::optional<LevelFinishedModel> LevelFinishedModel::TryFromJson(const std::string& json,
                                                                  std::string& error) {
    LevelFinishedModel model;
    if (json.empty()) return model;
    auto doc = tarvolen::json_read::ParseObject(json, error);
    if (!doc) return std::nullopt;
    if (!tarvolen::json_read::ReadIntList(*doc, "m_keys", model.m_keys, error) ||
        !tarvolen::json_read::ReadIntList(*doc, "m_values", model.m_values, error))
        return std::nullopt;
    if (model.m_keys.size() != model.m_values.size()) {
        error = "m_keys has " + std::to_string(model.m_keys.size()) + " entries but m_values " +
                std::to_string(model.m_values.size());
        return std::nullopt;
    }
    // A key stored twice collapses into one entry: its first position, its last value.
    for (size_t i = 0; i < model.m_keys.size(); ++i)
        model.finishedDict.Set(model.m_keys[i], model.m_values[i]);
    return model;
}

std::string LevelFinishedModel::ToJson() {
    // The lists still hold what was last loaded or saved, so they are rebuilt from the map.
    m_keys.clear();
    m_values.clear();
    for (const auto& [level, value] : finishedDict) {
        m_keys.push_back(level);
        m_values.push_back(value);
    }
    nlohmann::ordered_json doc;
    doc["m_keys"] = m_keys;
    doc["m_values"] = m_values;
    return doc.dump();
}
