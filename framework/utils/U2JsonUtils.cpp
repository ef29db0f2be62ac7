/*
 * Empty text is turned away first; otherwise a successful parse decides, and its result is
 * discarded.
 */
#include "framework/utils/U2JsonUtils.h"

#include <nlohmann/json.hpp>

#include "framework/json/JsonText.h"

bool U2JsonUtils::IsJson(std::string_view JsonStr) {
    return !JsonStr.empty() && tarvolen::ParseJson(JsonStr).has_value();
}
