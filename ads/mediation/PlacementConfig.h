#pragma once
// One configured placement of an ad document. The configuration's list and the adapter's own
// list share the records, so an adapter's rotation counter is the one the configuration made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PlacementConfig {
    std::string Name;         // adapter name, matched exactly
    std::string PlacementId;  // the network's placement or ad-unit id
    int32_t Count = 0;        // cap from the document
    int32_t PlayCount = 0;    // the adapter's rotation counter
    int32_t Order = 0;        // higher comes first
};

using PlacementList = std::vector<std::shared_ptr<PlacementConfig>>;
