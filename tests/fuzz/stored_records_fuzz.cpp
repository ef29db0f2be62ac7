// libFuzzer harness: the fuzzer's bytes as each record the game stores in its preferences and
// reads back at start-up (progress, last play, unlocks, hint items, the day record, the daily
// tasks, the player record). A damaged store must never crash the game or touch memory it does
// not own: every reader refuses or reads what it can.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/sync/User_Data.h"
#include "engine/core/Log.h"
#include "levels/catalogue/LastPlayInfo.h"
#include "levels/manager/LevelFinishedModel.h"
#include "levels/settlement/GameDayModel.h"
#include "levels/unlock/UnlockGameTypeInfo.h"
#include "rewards/AchievementController.h"
#include "rewards/ItemModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bad values are logged by design; the harness looks for crashes, not lines.
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto m = LevelFinishedModel::TryFromJson(text, error)) m->ToJson();
    if (auto m = LastPlayInfo::FromJson(text, error)) m->ToJson();
    UnlockGameTypeInfo::FromJson(text, error);
    ItemModel::FromJson(text, error);
    GameDayModel::FromJson(text, error);
    AchievementController::Parse(text);
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_discarded()) tarvolen::User_Data::FromJson(json).ToJson();
    return 0;
}
