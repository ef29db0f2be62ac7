/*
 * Table lookup with a decimal fallback: 12 gives "OnStartNewLevel", 26 gives "26".
 */
#include "framework/events/MessageDefines.h"

std::string ToString(MessageDefines key) {
    std::string_view name = MessageDefinesName(key);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<int32_t>(key));
}
