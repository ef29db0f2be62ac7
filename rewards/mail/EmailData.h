#pragma once
// One mail as the server sends it, checked before the game keeps it: an id, plain texts and
// attachments that are whole numbers in a sane range.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct EmailData {
    static constexpr int64_t MaxCoin = 1'000'000;  // gold one mail may carry
    static constexpr int64_t MaxTool = 10'000;     // hint items one mail may carry
    static constexpr size_t MaxIdLength = 128;

    int32_t emailType = 0;
    std::string _id;
    std::string title;
    std::string content;
    std::string coin;  // decimal gold, "" for none
    std::string tool;  // decimal hint items, "" for none
    int32_t fromType = 0;

    // The mail in `element`, or nullopt with the reason in `why`: no id, or an attachment that
    // is not a whole number from 0 to its cap.
    static std::optional<EmailData> Read(const nlohmann::ordered_json& element, std::string& why);
};
