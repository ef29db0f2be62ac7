#pragma once
// The reward item catalogue ("Json/RewardItemsConfig"): item ids with a name, the label shown
// on a wheel slot, a sprite name and the kind of reward.
//
//   {"itemDict": {"gold_10_discspinning": {"name": "gold", "text": "x10", "sprite": "Common/coin", "type":
//   2}}}
#include <map>
#include <string>

#include "framework/singleton/MonoSingleton.h"
#include "rewards/RewardString.h"

struct RewardItemMdel {
    std::string name;
    std::string text;
    std::string sprite;
    RewardItemType type = RewardItemType::None;
};

struct RewardItems {
    std::map<std::string, RewardItemMdel> itemDict;

    // Null when the id is not in the catalogue.
    const RewardItemMdel* GetItemModel(const std::string& itemName) const;
    // A missing resource is an empty catalogue; an unreadable entry is left out, with a line.
    static RewardItems Load(const std::string& path);
};

class RewardItemsInfo : public tarvolen::MonoSingleton<RewardItemsInfo> {
public:
    static constexpr const char* ITEMS_CONFIGMODEL = "Json/RewardItemsConfig";

    RewardItems items;

    const RewardItemMdel* GetItemModel(const std::string& id) const { return items.GetItemModel(id); }

protected:
    void Awake() override { items = RewardItems::Load(ITEMS_CONFIGMODEL); }
};
