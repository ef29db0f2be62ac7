#pragma once
// The hint-item wallet as stored: {"item":3}.
#include <cstdint>
#include <optional>
#include <string>

struct ItemModel {
    int32_t item = 0;

    std::string ToJson() const;
    // Nullopt (with the reason in `error`) for a text that is not such an object.
    static std::optional<ItemModel> FromJson(const std::string& text, std::string& error);
};
