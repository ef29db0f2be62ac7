#pragma once
// The ten adapters of the process, made on first use in a fixed order and found by exact name.
// Both configurations and both waterfalls work on the same objects.
#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/AdBase.h"

class AdsFactory {
public:
    // Null when no adapter has the name ("ADMOB_INTERSTITIAL" is not one: the adapter is
    // "ADMOB_INTERSITIAL").
    static std::shared_ptr<AdBase> GetAdByName(const std::string& name);
    static const std::vector<std::shared_ptr<AdBase>>& All();
    // Tests: the next use makes fresh adapters.
    static void ResetForTest();
};
