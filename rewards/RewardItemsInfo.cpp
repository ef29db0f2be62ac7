/*
 * Loads the reward item catalogue from a JSON resource and looks entries up by id. A broken file
 * gives an empty catalogue, while a broken entry costs only itself.
 */
#include "rewards/RewardItemsInfo.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/json/JsonFields.h"

const RewardItemMdel* RewardItems::GetItemModel(const std::string& itemName) const {
    // The pointer refers into the map, so it lasts only until the catalogue is replaced.
    auto it = itemDict.find(itemName);
    return it == itemDict.end() ? nullptr : &it->second;
}

RewardItems RewardItems::Load(const std::string& path) {
    namespace lj = tarvolen::json_read;
    RewardItems items;
    auto text = engine::Resources::LoadText(path);
    if (!text) return items;
    std::string error;
    auto doc = lj::ParseObject(*text, error);
    const tarvolen::ordered_json* dict = nullptr;
    if (doc)
        if (auto it = doc->find("itemDict"); it != doc->end() && it->is_object()) dict = &*it;
    if (!dict) {
        engine::Log::Error("RewardItemsInfo: " + path + " holds no \"itemDict\" object; empty catalogue");
        return items;
    }
    for (const auto& [id, entry] : dict->items()) {
        RewardItemMdel m;
        // Reading stops at the first field that fails, so the logged error belongs to that field.
        bool ok = entry.is_object() && lj::ReadString(entry, "name", m.name, error) &&
                  lj::ReadString(entry, "text", m.text, error) &&
                  lj::ReadString(entry, "sprite", m.sprite, error) &&
                  lj::ReadEnum(entry, "type", m.type, error);
        if (!ok) {
            engine::Log::Error("RewardItemsInfo: item \"" + id + "\" of " + path +
                               " left out: " + (entry.is_object() ? error : "not an object"));
            continue;
        }
        items.itemDict.emplace(id, std::move(m));
    }
    return items;
}
