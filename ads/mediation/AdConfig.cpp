/*
 * Turns a JSON document into an ordered placement list, deals the placements out to their adapters
 * and tracks a cap for each placement id across a timed period. The constructor runs Parse, which
 * reads the intervals, lets ReadCapPeriod decide whether stored caps still count, then builds,
 * sorts and distributes the entries. A fault inside Parse is thrown, caught at its end and
 * reported, leaving what was gathered so far. The count methods work afterwards on m_table, which
 * is separate from the play counts the adapters change.
 */
#include "ads/mediation/AdConfig.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "ads/mediation/ConvertUtil.h"
#include "ads/mediation/MediationDebugger.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::ordered_json;
using tarvolen::Mediation::ConvertUtil;

// A fault that ends the parse where it happens.
struct ParseStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Empty parts are kept, so positions stay fixed: "a##3" gives "a", "" and "3". Text without a
// separator comes back as one part.
std::vector<std::string> Split(const std::string& entry) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = entry.find('#', start);
        parts.push_back(entry.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// The "global" array of strings, or nothing when the record is absent or not of that shape.
std::optional<std::vector<std::string>> ReadRecord(const Json& doc, bool nested) {
    const Json* node = &doc;
    for (const char* key : nested ? std::vector<const char*>{"interstitial_ads_config", "placement_config"}
                                  : std::vector<const char*>{"placement_config"}) {
        if (!node->is_object()) return std::nullopt;
        auto it = node->find(key);
        if (it == node->end()) return std::nullopt;
        node = &*it;
    }
    if (!node->is_object()) return std::nullopt;
    auto global = node->find("global");
    if (global == node->end() || !global->is_array()) return std::nullopt;
    std::vector<std::string> entries;
    for (const auto& e : *global) {
        // One entry of another type rejects the whole array, so the caller never gets a partial
        // list.
        if (!e.is_string()) return std::nullopt;
        entries.push_back(e.get<std::string>());
    }
    return entries;
}

// Highest Order first; the stable sort keeps equal entries in their existing sequence.
bool SortByOrder(PlacementList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->Order > b->Order; });
    return true;
}

}  // namespace

template <class Traits>
AdPlacementConfig<Traits>::AdPlacementConfig(const std::string& text, AdConfigContext context)
    : m_context(std::move(context)) {
    // m_context has to be in place by now, because Parse takes the store, clock, lookup and debug
    // flag from it.
    m_placements = Parse(text);
}

template <class Traits>
void AdPlacementConfig<Traits>::Report(const std::string& message) const {
    const std::string line = std::string(Traits::NAME) + ": " + message;
    if (Traits::ENGINE_LOG)
        engine::Log::Warning(line);
    else
        tarvolen::Mediation::Debugger::Log(line);
}

// Needs a store and a clock, and m_capResetSeconds already read. An expired period empties the
// table and saves a new start; readable stored caps replace the table; otherwise the table stays
// as it was.
template <class Traits>
void AdPlacementConfig<Traits>::ReadCapPeriod() {
    CapStore& store = *m_context.store;
    const int64_t now = tarvolen::Mediation::TimeUtils::GetCurrentUTSeconds(*m_context.clock);
    int64_t resetTime = 0;
    const std::string storedReset = store.GetString(Traits::RESET_KEY);
    if (!storedReset.empty()) {
        try {
            resetTime = ConvertUtil::Str2Long(storedReset);
        } catch (const std::exception&) {
            // Read as absent: one bad value must not stop this waterfall for good.
            engine::Log::Warning(std::string(Traits::NAME) + ": the stored cap period start under '" +
                                 Traits::RESET_KEY + "' is not a number; caps start a new period");
            resetTime = 0;
        }
    }
    // The comparison is strict. With a period of 3600 and a start at 1000, time 4600 still belongs
    // to the old period and 4601 begins a new one. A missing start counts as 0.
    if (m_capResetSeconds < now - resetTime) {
        m_table = Json::object();
        store.SetString(Traits::CAP_KEY, "");
        store.SetString(Traits::RESET_KEY, std::to_string(now));
        return;
    }
    const std::string storedCaps = store.GetString(Traits::CAP_KEY);
    if (storedCaps.empty()) return;
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so ends in the warning below.
    Json caps = Json::parse(storedCaps, nullptr, false);
    bool readable = caps.is_object();
    // A single bad value rejects the whole table; a text value let through here would make the
    // later read of the play count throw and stop the parse.
    if (readable)
        for (const auto& [id, value] : caps.items()) readable = readable && value.is_number_integer();
    if (!readable) {
        engine::Log::Warning(std::string(Traits::NAME) + ": the stored caps under '" + Traits::CAP_KEY +
                             "' are not a table of whole numbers; the document's caps apply");
        return;
    }
    m_table = std::move(caps);
}

template <class Traits>
PlacementList AdPlacementConfig<Traits>::Parse(const std::string& text) {
    // Set again only after the last step, so every early end leaves it false. Empty text changes
    // nothing else and returns the present list.
    m_complete = false;
    if (text.empty()) return m_placements;
    try {
        Json doc = Json::parse(text, nullptr, false);
        if (doc.is_discarded()) throw ParseStop("the document is not JSON");
        auto entries = ReadRecord(doc, Traits::NESTED_RECORD);
        if (!entries && Traits::LOGS_ABSENT_RECORD) Report("the document has no placement list");

        if (doc.is_object()) {
            // An absent key keeps the field's present value, while a wrong type stops the parse
            // with earlier keys already applied. The scale converts units: a cap_reset_interval of
            // 2 is stored as 7200 seconds.
            auto integer = [&](const char* key, auto& field, int64_t scale) {
                auto it = doc.find(key);
                if (it == doc.end()) return;
                if (!it->is_number_integer())
                    throw ParseStop(std::string("'") + key + "' is not a whole number");
                field = static_cast<std::remove_reference_t<decltype(field)>>(it->template get<int64_t>() *
                                                                              scale);
            };
            integer("queue_reset_interval", m_queueResetMinutes, 1);
            integer("cap_reset_interval", m_capResetSeconds, 3600);
            integer("queue_load_interval", m_queueLoadInterval, 1);
            integer("queue_over_interval", m_queueOverInterval, 1);
        }

        // Placed after the intervals, which set the period length, and before the entries, which
        // fill gaps in the table it leaves.
        ReadCapPeriod();

        // Emptied before the check for a missing array, so a document without one does not keep
        // the placements of an earlier document.
        m_placements.clear();
        for (auto& ad : m_adapters) ad->mConfig.clear();

        if (!entries) throw ParseStop("no \"global\" placement array");
        for (size_t i = 0; i < entries->size(); ++i) {
            const auto parts = Split((*entries)[i]);
            // "VUNGLE#p1#3" gives the name, the id and a cap of 3; parts after the third are
            // ignored. A skipped entry still uses up its index.
            if (parts.size() < 3) continue;
            auto placement = std::make_shared<PlacementConfig>();
            placement->Name = parts[0];
            placement->PlacementId = parts[1];
            try {
                placement->Count = ConvertUtil::Str2Int(parts[2]);
            } catch (const std::exception&) {
                // Earlier entries stay in m_placements, but no adapter receives them, because the
                // distribution comes after this loop.
                throw ParseStop("the cap of entry " + std::to_string(i) + " is not a number");
            }
            // A cap already in the table wins: stored 1 against 3 in the document gives Count 3
            // and PlayCount 1. A repeated id likewise takes the cap of its first entry.
            if (!m_table.contains(placement->PlacementId)) m_table[placement->PlacementId] = placement->Count;
            placement->PlayCount = m_table[placement->PlacementId].template get<int32_t>();
            // Falls by one per entry, so sorting from high to low restores the document's order.
            placement->Order = DEFAULT_ORDER - static_cast<int>(i);
            m_placements.push_back(placement);
            if (m_context.lookup) {
                if (auto ad = m_context.lookup(placement->Name)) {
                    // An adapter named by several entries is kept once; otherwise its placements
                    // would be added again for each repeat.
                    if (std::find(m_adapters.begin(), m_adapters.end(), ad) == m_adapters.end()) {
                        m_adapters.push_back(ad);
                        if (Traits::COPIES_DEBUG) ad->IsDebug = m_context.debug;
                    }
                }
            }
        }
        SortByOrder(m_placements);
        for (auto& ad : m_adapters) {
            ad->QueueWaitTime = m_queueLoadInterval;
            ad->NextWaitTime = m_queueOverInterval;
            // The adapter gets the same object as m_placements, so a play count it lowers shows in
            // both lists. Sorting first gives each adapter its placements in order.
            for (auto& p : m_placements)
                if (p->Name == ad->GetName()) ad->mConfig.push_back(p);
        }
        m_complete = true;
    } catch (const std::exception& e) {
        Report(std::string("configuration stopped: ") + e.what());
    }
    // Needed when a fault skipped the sort above; after a full run it changes nothing.
    SortByOrder(m_placements);
    return m_placements;
}

// An id without a table entry answers 1, so it reads as having one use left.
template <class Traits>
int AdPlacementConfig<Traits>::GetPlaceMentCount(const std::string& placementId) const {
    auto it = m_table.find(placementId);
    return it == m_table.end() ? 1 : it->template get<int>();
}

template <class Traits>
void AdPlacementConfig<Traits>::ReducePlaceMentCount(const std::string& placementId) {
    auto it = m_table.find(placementId);
    if (it == m_table.end()) return;
    *it = it->template get<int>() - 1;
    // The whole table is saved on every reduction, which is also when caps taken from the document
    // first reach the store. The count has no lower limit here.
    m_context.store->SetString(Traits::CAP_KEY, m_table.dump());
}

template <class Traits>
void AdPlacementConfig<Traits>::ResetPlaceMentCount(const std::string& placementId) {
    auto it = m_table.find(placementId);
    // Changes the table in memory; the store receives it with the next reduction. The value
    // matches the play count set by AdBase::ResetPlayCount.
    if (it != m_table.end()) *it = 2;
}

// The member bodies are in this source file, so a configuration with other traits needs its own
// line here to link.
template class AdPlacementConfig<RewardedConfigTraits>;
template class AdPlacementConfig<InterstitialConfigTraits>;
