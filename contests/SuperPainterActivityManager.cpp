#include "contests/SuperPainterActivityManager.h"

#include <cstdio>

#include "contests/ActivityRankWindow.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/FunctionGates.h"
#include "levels/catalogue/LevelStyleManager.h"

using K = MessageDefines;
using engine::PlayerPrefs;

namespace {

template <K key>
void TellIfHeard() {
    if (Messenger<>::CheckListener(key)) Messenger<>::Broadcast<key>();
}

}  // namespace

const ContestCore::Keys& SuperPainterActivityManager::keys() const {
    static const Keys k{ACTIVITY_CONFIG,          ACTIVITY_SCORE,
                        ACTIVITY_CLOSE,           "SP_ActivityConfig",
                        "SP_ActivityRank",        "SP_ActivityScore",
                        "SP_ClaimActivityReward", ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER};
    return k;
}

void SuperPainterActivityManager::Awake() {
    ContestCore::Awake();
    Messenger<>::AddListener<K::OnGetUserId>(this, &SuperPainterActivityManager::OnUserId);
    Messenger<>::AddListener<K::OnLoadAllLevelData>(this, &SuperPainterActivityManager::OnLoadAllLevelData);
    Messenger<>::AddListener<K::OnActivityEndReward>(this, &SuperPainterActivityManager::OnActivityEndReward);
    Messenger<>::AddListener<K::OnActivityEnd>(this, &SuperPainterActivityManager::OnActivityEnd);
}

void SuperPainterActivityManager::OnDestroy() {
    StopListening<K::OnGetUserId>(this, &SuperPainterActivityManager::OnUserId);
    StopListening<K::OnLoadAllLevelData>(this, &SuperPainterActivityManager::OnLoadAllLevelData);
    StopListening<K::OnActivityEndReward>(this, &SuperPainterActivityManager::OnActivityEndReward);
    StopListening<K::OnActivityEnd>(this, &SuperPainterActivityManager::OnActivityEnd);
    ContestCore::OnDestroy();
}

int SuperPainterActivityManager::GetActivityScore() {
    if (m_score == 0) m_score = PlayerPrefs::GetInt(ACTIVITY_SCORE, 0);
    return m_score;
}

bool SuperPainterActivityManager::bClickInThisVersion() const {
    return !PlayerPrefs::GetString(CLICK_RANK + GetActivityVersion()).empty();
}

void SuperPainterActivityManager::CheckAllCompleted() {
    if (!m_config || m_config->seed == 0) {
        m_bIsAllLevelCompleted = false;
        return;
    }
    const auto gt = static_cast<GameType>(m_config->seed);
    auto* catalogue = LevelStyleManager::Instance();
    m_bIsAllLevelCompleted = catalogue->getMaxLevel(gt) >= catalogue->getGameLevelsByType(gt);
}

void SuperPainterActivityManager::ConfigChanged() {
    TellIfHeard<K::SuperPainterConfigChange>();
}

void SuperPainterActivityManager::OnStartBoundary() {
    ConfigChanged();
}

void SuperPainterActivityManager::OnEndBoundary() {
    ConfigChanged();
}

void SuperPainterActivityManager::OnNewVersion() {
    CheckAllCompleted();
    ConfigChanged();
}

void SuperPainterActivityManager::OnBoardChanged() {
    TellIfHeard<K::SuperPainterRankChange>();
}

void SuperPainterActivityManager::OnPollingStarted() {
    ConfigChanged();
}

void SuperPainterActivityManager::SetClickMark() {
    if (!m_config || !(ContestNow() > m_config->endTime)) return;
    PlayerPrefs::SetString(CLICK_RANK + GetActivityVersion(), "Clicked");
    ConfigChanged();
}

void SuperPainterActivityManager::OnRewardSettled(int) {
    SetClickMark();
    PlayerPrefs::SetInt(ACTIVITY_CLOSE, 100);
    if (!PlayerPrefs::Save()) engine::Log::Warning("contest: the preference store could not be written");
    ConfigChanged();
}

void SuperPainterActivityManager::OnScoreSent() {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", m_score);
    AnalyticsEvents::LogEventTotal("spuerPainterPlay_activity", GetActivityVersion(), buf);
}

void SuperPainterActivityManager::BeforeRankWindow() {
    ActivityRankWindow::ENUM_FUNCTION = ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER;
}

void SuperPainterActivityManager::AddActivityScore(int score, GameType gt) {
    if (!IsOpen() || static_cast<int>(gt) != GetActivityEnumType()) return;
    AddPoints(score);
}

void SuperPainterActivityManager::ClickActivityPlayButton() {
    PlayWindowClickSound();
    PlayActivity();
}

void SuperPainterActivityManager::PlayActivity() {
    if (!FunctionGates::bIsFunctionOpen(keys().feature, true)) return;
    if (!IsOpen()) {
        ShowNetTip();
        return;
    }
    if (LevelStyleManager::Instance()->ShowLevelStyleWindow(static_cast<GameType>(m_config->seed)))
        UIManager::Instance()->CloseAllPopUpWindow();
}

void SuperPainterActivityManager::OnActivityEnd() {
    auto* catalogue = LevelStyleManager::Instance();
    if (catalogue->playType != PlayType::Activity) return;
    catalogue->playType = PlayType::None;
    UIManager::Instance()->ShowWindow(UIWindowType::Home_Page);
}
