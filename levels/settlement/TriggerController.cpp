/*
 * Restores the day record at creation, counts finished levels from the OnFinishLevel message and
 * decides at the next pacing step whether to open the rate prompt. The message only changes memory
 * and raises a flag; OpenAD consumes the flag, rolls the day over, stores the record and then
 * tests the pacing rules. Levels counted since the last store are therefore lost if the game ends
 * before that step.
 */
#include "levels/settlement/TriggerController.h"

#include <limits>

#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "framework/storage/CommonDataManager.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/FeatureHooks.h"
#include "online/TimeHelper.h"

void TriggerController::Awake() {
    const std::string text = CommonDataManager::Instance().AdsModels();
    std::string error;
    if (auto stored = GameDayModel::FromJson(text, error)) {
        GameDay_model = *stored;
    } else {
        // Empty text just means nothing has been stored yet, so it gets a fresh record without a
        // warning.
        if (!text.empty())
            engine::Log::Warning(std::string("TriggerController: the stored \"") + ADMODEL + "\" " +
                                 engine::Log::Quote(text) + " is not a day record (" + error +
                                 "); a fresh one is stored");
        GameDay_model = GameDayModel{};
        SaveDayModel();
    }
    Messenger<int>::AddListener<MessageDefines::OnFinishLevel>(this, &TriggerController::AddGameCount);
}

void TriggerController::AddGameCount(int /*best*/) {
    // Stops at the largest value, since going past it would be signed overflow.
    if (GameDay_model.gameTime < std::numeric_limits<int32_t>::max()) ++GameDay_model.gameTime;
    is_openAD = true;
}

bool TriggerController::OpenAD(int /*best*/) {
    if (!is_openAD) return false;
    // Cleared before the work, so a second call before another level is finished returns at once
    // and cannot open the prompt twice.
    is_openAD = false;
    // Must precede the rate check: if 7 levels were counted before midnight, this restarts the
    // count at 1, and the check then tests 1 rather than 7.
    CheckCanShowAD();
    if (CheckShowRateApp()) UIManager::Instance()->ShowWindow(UIWindowType::RateAppWindow);
    return false;
}

bool TriggerController::CheckCanShowAD() {
    const int today = TimeHelper::GetDays();
    day = today;
    GameDay_model.TakeOverDay(today);
    SaveDayModel();
    return false;
}

bool TriggerController::CheckShowRateApp() {
    const Game_Data& data = tarvolen::ServerGameData::Instance()->data();
    return GameDay_model.IsRateDue(FeatureHooks::MediaSource(), engine::PlayerPrefs::GetInt(RATED_APP, 0),
                                   data.rateApp_POP, data.rateApp_Limit);
}

void TriggerController::SetRatedAppSymbol(bool force) {
    engine::PlayerPrefs::SetInt(RATED_APP, 1);
    if (force) engine::PlayerPrefs::Save();
}

void TriggerController::SaveDayModel() const {
    CommonDataManager::Instance().SetAdsModels(GameDay_model.ToJson());
}
