/*
 * Turns the hint-item count into JSON text and back, giving a reason when the text cannot be used.
 */
#include "rewards/ItemModel.h"

#include "framework/json/JsonFields.h"

std::string ItemModel::ToJson() const {
    return tarvolen::ordered_json{{"item", item}}.dump();
}

std::optional<ItemModel> ItemModel::FromJson(const std::string& text, std::string& error) {
    auto doc = tarvolen::json_read::ParseObject(text, error);
    if (!doc) return std::nullopt;
    ItemModel m;
    if (!tarvolen::json_read::ReadInt(*doc, "item", m.item, error)) return std::nullopt;
    // A negative count is rejected like malformed text, so a parsed wallet starts at 0 or more.
    if (m.item < 0) {
        error = "a count of " + std::to_string(m.item) + " is below 0";
        return std::nullopt;
    }
    return m;
}
