/*
 * Keeps named counters in one day record held in memory and saved as JSON text. Awake loads the
 * record. GetCount, SetCount and Delete each run the day check first, so counters of another day
 * are gone before they are read or changed. A change then writes the whole record back through
 * Store.
 */
#include "rewards/DayCountContainer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/json/JsonText.h"
#include "online/TimeHelper.h"

using tarvolen::ordered_json;
namespace jr = tarvolen::json_read;

std::string DayCountModel::ToJson() const {
    ordered_json counters = ordered_json::object();
    for (const auto& [k, v] : data) counters[k] = v;
    ordered_json texts = ordered_json::object();
    for (const auto& [k, v] : stringdata) texts[k] = v;
    ordered_json out = ordered_json::object();
    out["data"] = std::move(counters);
    out["stringdata"] = std::move(texts);
    out["date"] = date;
    return tarvolen::JsonText(out);
}

// Strict about the counters, lenient about the texts: a missing or bad "date", or a single counter
// that is not a 32-bit integer, rejects the whole record, while a bad "stringdata" entry is just
// skipped. A record without "data" is accepted with no counters.
std::optional<DayCountModel> DayCountModel::FromJson(const std::string& text) {
    auto json = tarvolen::ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    DayCountModel m;
    auto date = jr::Int32(jr::Member(*json, "date"));
    const ordered_json* counters = jr::Member(*json, "data");
    if (!date || (counters && !counters->is_object())) return std::nullopt;
    m.date = *date;
    if (counters)
        for (const auto& [k, v] : counters->items()) {
            auto n = jr::Int32(&v);
            if (!n) return std::nullopt;
            m.data.emplace_back(k, *n);
        }
    if (const ordered_json* texts = jr::Member(*json, "stringdata"); texts && texts->is_object())
        for (const auto& [k, v] : texts->items())
            if (auto s = jr::String(&v)) m.stringdata.emplace_back(k, *s);
    return m;
}

// Any other day number clears the maps, an earlier one too: a record of day 20441 is emptied on
// 20442 and also if the clock goes back to 20440.
bool DayCountModel::CheckDate(int32_t today) {
    if (date == today) return false;
    date = today;
    data.clear();
    stringdata.clear();
    return true;
}

void DayCountContainer::Awake() {
    const std::string text = engine::PlayerPrefs::GetString(DAY_DATA, "");
    if (auto stored = DayCountModel::FromJson(text)) {
        m_model = *stored;
    } else {
        if (!text.empty())
            engine::Log::Warning(std::string("DayCountContainer: the stored \"") + DAY_DATA +
                                 "\" is not a day record; today's counters start from zero");
        m_model = DayCountModel{};
    }
}

// Clears in memory only. The stored text keeps the old date until the next Store, and a restart
// before that loads it and clears it again.
void DayCountContainer::CheckDate() {
    m_model.CheckDate(TimeHelper::GetDays());
}

void DayCountContainer::Store() const {
    engine::PlayerPrefs::SetString(DAY_DATA, m_model.ToJson());
}

int32_t DayCountContainer::GetCount(const std::string& key) {
    CheckDate();
    for (const auto& [k, v] : m_model.data)
        if (k == key) return v;
    return 0;
}

void DayCountContainer::SetCount(const std::string& key, int32_t count) {
    CheckDate();
    auto it =
        std::find_if(m_model.data.begin(), m_model.data.end(), [&](const auto& e) { return e.first == key; });
    // A known name keeps its place in the list; a new one goes to the end.
    if (it != m_model.data.end())
        it->second = count;
    else
        m_model.data.emplace_back(key, count);
    Store();
}

void DayCountContainer::Delete(const std::string& key) {
    CheckDate();
    auto it =
        std::find_if(m_model.data.begin(), m_model.data.end(), [&](const auto& e) { return e.first == key; });
    // An unknown name changes nothing, so nothing is written.
    if (it == m_model.data.end()) return;
    m_model.data.erase(it);
    Store();
}
