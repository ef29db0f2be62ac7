/*
 * Turns the last-play record into JSON and back, and works out how it moves on after a solved
 * level. Load reads the text from the common data through FromJson, AfterSolve gives a changed
 * copy, and nothing is kept until Store is called on it.
 */
#include "levels/catalogue/LastPlayInfo.h"

#include <limits>

#include "engine/core/Log.h"
#include "framework/json/JsonFields.h"
#include "framework/storage/CommonDataManager.h"

namespace lj = tarvolen::json_read;

std::string LastPlayInfo::ToJson() const {
    nlohmann::ordered_json doc;
    doc["type"] = static_cast<int32_t>(type);
    doc["levelStyle"] = static_cast<int32_t>(levelStyle);
    doc["level"] = level;
    return doc.dump();
}

std::optional<LastPlayInfo> LastPlayInfo::FromJson(const std::string& text, std::string& error) {
    // `error` stays untouched here, which is how Load tells "nothing stored" from a damaged text
    // and logs only the latter.
    if (text.empty()) return std::nullopt;
    auto doc = lj::ParseObject(text, error);
    if (!doc) return std::nullopt;
    LastPlayInfo info;
    // Reading stops at the first field that fails, so a record is returned whole or not at all.
    if (!lj::ReadEnum(*doc, "type", info.type, error) ||
        !lj::ReadEnum(*doc, "levelStyle", info.levelStyle, error) ||
        !lj::ReadInt(*doc, "level", info.level, error))
        return std::nullopt;
    return info;
}

std::optional<LastPlayInfo> LastPlayInfo::Load(const std::string& reader) {
    const std::string text = CommonDataManager::Instance().LastPlayInfo();
    std::string error;
    auto info = FromJson(text, error);
    if (!info && !error.empty())
        engine::Log::Warning(reader + ": the stored \"" + CommonDataManager::KEY_LASTPLAYINFO + "\" " +
                             engine::Log::Quote(text) + " is not a record (" + error +
                             "); read as no level played");
    return info;
}

void LastPlayInfo::Store() const {
    CommonDataManager::Instance().SetLastPlayInfo(ToJson());
}

std::optional<LastPlayInfo> LastPlayInfo::AfterSolve(LastPlayInfo stored, int cur, int total,
                                                     bool hasNextStyle) {
    // With 20 levels, a stored level 12 becomes 13 after level 12 is solved. After level 20 it
    // becomes -1 if a style follows.
    if (cur < total) {
        // A stored level at the top of the range stays put rather than wrapping round.
        if (stored.level == std::numeric_limits<int32_t>::max()) return std::nullopt;
        ++stored.level;
        return stored;
    }
    if (!hasNextStyle) return std::nullopt;
    stored.level = -1;
    return stored;
}
