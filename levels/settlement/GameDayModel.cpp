/*
 * Converts the day record to and from JSON and holds the arithmetic that decides when a rate
 * prompt is due. Parsing is all or nothing: one field that fails to read discards the whole
 * record. TakeOverDay has to run before IsRateDue, because the due check never compares the day
 * number and would judge yesterday's counts as today's.
 */
#include "levels/settlement/GameDayModel.h"

#include "framework/json/JsonFields.h"

namespace lj = tarvolen::json_read;

std::string GameDayModel::ToJson() const {
    nlohmann::ordered_json doc;
    doc["day"] = day;
    doc["count"] = count;
    doc["gameTime"] = gameTime;
    doc["rateApp_time"] = rateApp_time;
    return doc.dump();
}

std::optional<GameDayModel> GameDayModel::FromJson(const std::string& text, std::string& error) {
    if (text.empty()) {
        error = "empty";
        return std::nullopt;
    }
    auto doc = lj::ParseObject(text, error);
    if (!doc) return std::nullopt;
    GameDayModel m;
    if (!lj::ReadInt(*doc, "day", m.day, error) || !lj::ReadInt(*doc, "count", m.count, error) ||
        !lj::ReadInt(*doc, "gameTime", m.gameTime, error) ||
        !lj::ReadInt(*doc, "rateApp_time", m.rateApp_time, error))
        return std::nullopt;
    return m;
}

void GameDayModel::TakeOverDay(int32_t today) {
    // A stored day equal to or later than today keeps its counts, so a clock set back does not
    // restart them.
    if (day >= today) return;
    day = today;
    count = 0;
    gameTime = 1;
    rateApp_time = 0;
}

bool GameDayModel::IsRateDue(const std::string& mediaSource, int ratedApp, int32_t ratePop,
                             int32_t rateLimit) const {
    if (mediaSource == "Organic") return false;
    if (ratedApp != 0) return false;
    // Zero is a multiple of every nonzero interval, so without this test a day with no finished
    // level would pass the next one.
    if (gameTime == 0) return false;
    if (!IsMultipleOf(gameTime, ratePop)) return false;
    return rateApp_time < rateLimit;
}

bool IsMultipleOf(int32_t value, int32_t interval) {
    if (interval == 0) return false;
    // In 64 bits: the smallest value by -1 does not overflow.
    return static_cast<int64_t>(value) % interval == 0;
}
