#include "rewards/ItemModel.h"

#include "levels/JsonRead.h"

std::string ItemModel::ToJson() const {
    return levels::json::ordered_json{{"item", item}}.dump();
}

std::optional<ItemModel> ItemModel::FromJson(const std::string& text, std::string& error) {
    auto doc = levels::json::ParseObject(text, error);
    if (!doc) return std::nullopt;
    ItemModel m;
    if (!levels::json::ReadInt(*doc, "item", m.item, error)) return std::nullopt;
    return m;
}
