#pragma once
// The placement lists of the two ad documents (rewarded videos, interstitials): parsed once,
// bound to the adapters by name, with the remaining caps per placement that survive restarts
// and their reset period. The two classes are twins; their traits hold what differs.
//
//   {"placement_config": {"global": ["VUNGLE#p1#3", "APPLOVIN#p3#1"]},
//    "queue_reset_interval": 10, "cap_reset_interval": 24,
//    "queue_load_interval": 10, "queue_over_interval": 120}
//
// The interstitial document holds its list under "interstitial_ads_config" then
// "placement_config". A fault in the document ends the parse where it happens: the entries
// taken so far stay, but no adapter gets its placements, so that waterfall shows nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/mediation/AdBase.h"
#include "ads/mediation/CapStore.h"
#include "ads/mediation/TimeUtils.h"

// Finds a process-wide adapter by its exact name; null when none has it.
using AdLookup = std::function<std::shared_ptr<AdBase>(const std::string& name)>;

struct AdConfigContext {
    CapStore* store = nullptr;
    const tarvolen::Mediation::AdClock* clock = nullptr;
    AdLookup lookup;
    bool debug = false;  // the facade's debug switch, copied into the rewarded adapters
};

struct RewardedConfigTraits {
    static constexpr int DEFAULT_ORDER = 30;
    static constexpr const char* CAP_KEY = "video_cap_time";
    static constexpr const char* RESET_KEY = "video_Reset_time";
    static constexpr bool NESTED_RECORD = false;
    static constexpr bool COPIES_DEBUG = true;
    // The rewarded class reports to the mediation log and keeps quiet about an absent record.
    static constexpr bool ENGINE_LOG = false;
    static constexpr bool LOGS_ABSENT_RECORD = false;
    static constexpr const char* NAME = "AdsConfig";
};

struct InterstitialConfigTraits {
    static constexpr int DEFAULT_ORDER = 5;
    static constexpr const char* CAP_KEY = "inter_cap_time";
    static constexpr const char* RESET_KEY = "inter_reset_time";
    static constexpr bool NESTED_RECORD = true;
    static constexpr bool COPIES_DEBUG = false;
    static constexpr bool ENGINE_LOG = true;
    static constexpr bool LOGS_ABSENT_RECORD = true;
    static constexpr const char* NAME = "InterstitialAdConfig";
};

template <class Traits>
class AdPlacementConfig {
public:
    static constexpr int DEFAULT_ORDER = Traits::DEFAULT_ORDER;

    AdPlacementConfig(const std::string& text, AdConfigContext context);

    // The live lists, shared with the waterfall.
    std::vector<std::shared_ptr<AdBase>>& GetList() { return m_adapters; }
    PlacementList& GetPlaceMentConfigs() { return m_placements; }

    // Shows left in this cap period; 1 for an id the table does not know.
    int GetPlaceMentCount(const std::string& placementId) const;
    // One show fewer, stored at once; an unknown id changes and stores nothing.
    void ReducePlaceMentCount(const std::string& placementId);
    // Back to 2 in memory; stored with the next reduce.
    void ResetPlaceMentCount(const std::string& placementId);

    int64_t QueueResetInterval() const { return int64_t{m_queueResetMinutes} * 60; }
    int64_t CapResetInterval() const { return m_capResetSeconds; }
    int QueueLoadInterval() const { return m_queueLoadInterval; }
    int QueueOverInterval() const { return m_queueOverInterval; }
    // Whether the last parse ran to its end (the adapters got their placements).
    bool Complete() const { return m_complete; }

protected:
    PlacementList Parse(const std::string& text);

private:
    void Report(const std::string& message) const;
    void ReadCapPeriod();

    AdConfigContext m_context;
    std::vector<std::shared_ptr<AdBase>> m_adapters;
    PlacementList m_placements;
    nlohmann::ordered_json m_table = nlohmann::ordered_json::object();
    int32_t m_queueResetMinutes = 0;
    int64_t m_capResetSeconds = 0;
    int m_queueLoadInterval = 10;
    int m_queueOverInterval = 120;
    bool m_complete = false;
};

class AdsConfig : public AdPlacementConfig<RewardedConfigTraits> {
public:
    AdsConfig(const std::string& text, AdConfigContext context)
        : AdPlacementConfig(text, std::move(context)) {}
    PlacementList sortList(const std::string& text) { return Parse(text); }
};

class InterstitialAdConfig : public AdPlacementConfig<InterstitialConfigTraits> {
public:
    InterstitialAdConfig(const std::string& text, AdConfigContext context)
        : AdPlacementConfig(text, std::move(context)) {}
    PlacementList SortList(const std::string& text) { return Parse(text); }
};

extern template class AdPlacementConfig<RewardedConfigTraits>;
extern template class AdPlacementConfig<InterstitialConfigTraits>;
