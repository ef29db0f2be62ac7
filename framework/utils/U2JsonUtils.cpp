#include "framework/utils/U2JsonUtils.h"

#include <nlohmann/json.hpp>

bool U2JsonUtils::IsJson(std::string_view JsonStr) {
    if (JsonStr.empty()) return false;
    return !nlohmann::ordered_json::parse(JsonStr, nullptr, /*allow_exceptions=*/false).is_discarded();
}
