/*
 * Supplies what a config or waterfall needs to run without real networks: adapters found by name,
 * a cap store in memory and documents put together from entry strings. A test adds its adapters to
 * an Env first, since a config looks them up by name through the context while it parses. Starting
 * a show merely records it and keeps the callback, and the test then ends it with a result of its
 * choice.
 */
#pragma once
// Fake adapters and a document builder for the mediation's rules, under a hand-set clock.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/mediation/AdBase.h"
#include "ads/mediation/AdConfig.h"
#include "ads/mediation/CapStore.h"
#include "ads/mediation/TimeUtils.h"

namespace adtest {

// Ready for the placements in `loaded` while they are current, as a network's adapter is.
class FakeAd : public AdBase {
public:
    FakeAd(std::string name, AdId id) : m_name(std::move(name)), m_id(id) {}

    AdId GetId() const override { return m_id; }
    std::string GetName() const override { return m_name; }
    void Init() override { ++inits; }
    // Each call is counted before any check, which lets a test see whether a query was held back.
    // A loaded placement that isn't the current one still reads as loading.
    AdResultReason CanShow(const std::string& placementId) override {
        ++queries;
        if (placementId != GetCurrentPlacementId()) return AdResultReason::eIsloading_Other;
        return loaded.count(placementId) ? AdResultReason::eReady : AdResultReason::eIsloading;
    }
    // A second show before Finish replaces the first callback, which is then lost.
    void ShowAds(HandleResult result, const std::string& places) override {
        callback = std::move(result);
        ShowPlaces = places;
        shows.push_back(GetCurrentPlacementId());
    }
    void RegisterGameobject(const std::string& name) override { registeredObject = name; }
    void HandleMsg(const std::string& msg) override { messages.push_back(msg); }

    // Ends the show in progress as the network would.
    void Finish(AdResult result) {
        // The callback is taken out and cleared before it runs, so a second Finish does nothing
        // and a show started from inside the callback keeps its own.
        auto cb = std::move(callback);
        callback = nullptr;
        if (cb) cb(result, m_name, GetCurrentPlacementId(), ShowPlaces);
    }

    std::set<std::string> loaded;
    int queries = 0;
    int inits = 0;
    std::vector<std::string> shows;
    std::vector<std::string> messages;
    std::string registeredObject;
    HandleResult callback;

private:
    std::string m_name;
    AdId m_id;
};

struct Env {
    MemoryCapStore store;
    tarvolen::Mediation::ManualAdClock clock;
    std::map<std::string, std::shared_ptr<FakeAd>> ads;

    std::shared_ptr<FakeAd> Add(const std::string& name, AdId id = AdId::VUNGLE) {
        auto ad = std::make_shared<FakeAd>(name, id);
        ads[name] = ad;
        return ad;
    }
    // The context points into this Env and captures `this`, so the Env must outlive whatever is
    // built from it.
    AdConfigContext Context(bool debug = false) {
        return {&store, &clock,
                [this](const std::string& name) -> std::shared_ptr<AdBase> {
                    auto it = ads.find(name);
                    return it == ads.end() ? nullptr : it->second;
                },
                debug};
    }
    int64_t NowSeconds() const { return clock.utcMillis / 1000; }
};

// A rewarded document with the given entries and extra top-level members ("k": v, ...).
inline std::string Doc(const std::vector<std::string>& entries, const std::string& extra = "",
                       bool interstitial = false) {
    // Entries and `extra` go in unescaped. The entry A#p#1 with "k":7 gives
    // {"placement_config":{"global":["A#p#1"]},"k":7}.
    std::string list;
    for (const auto& e : entries) list += (list.empty() ? "\"" : ",\"") + e + "\"";
    std::string record = "{\"global\":[" + list + "]}";
    std::string body = interstitial ? "\"interstitial_ads_config\":{\"placement_config\":" + record + "}"
                                    : "\"placement_config\":" + record;
    return "{" + body + (extra.empty() ? "" : "," + extra) + "}";
}

}  // namespace adtest
