/*
 * Runs the random-level contest on top of ContestCore: the seed becomes a level list, and the
 * score is the index of the next level in it. A press on play goes through ClickActivityPlayButton
 * and PlayActivity to the server, and OnPlayReply starts the level only on a permission whose wait
 * window is still open. Several of the core's virtual steps become Messenger events; OnActivityEnd
 * hears one of them itself and takes the player out of a contest level.
 */
#include "contests/RandomLevelActivityManager.h"

#include <cstdio>

#include "backend/api/Networker.h"
#include "contests/ActivityRankWindow.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/FunctionGates.h"
#include "levels/catalogue/LevelStyleManager.h"

using K = MessageDefines;

namespace {

template <K key>
void TellIfHeard() {
    if (Messenger<>::CheckListener(key)) Messenger<>::Broadcast<key>();
}

std::string FourDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

}  // namespace

const ContestCore::Keys& RandomLevelActivityManager::keys() const {
    // The entries follow the field order of Keys. Seven of them are plain strings, so a swapped
    // pair would still compile.
    static const Keys k{
        ACTIVITY_CONFIG, ACTIVITY_SCORE,  ACTIVITY_CLOSE,        "ActivityConfig",
        "ActivityRank",  "ActivityScore", "ClaimActivityReward", ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY};
    return k;
}

void RandomLevelActivityManager::Awake() {
    // Cleared before the core wakes, so a CheckLevelData call made from there builds no list until
    // OnLoadAllLevelData has set the flag.
    needInitedLevelData = false;
    ContestCore::Awake();
    Messenger<>::AddListener<K::OnGetUserId>(this, &RandomLevelActivityManager::OnUserId);
    Messenger<>::AddListener<K::OnLoadAllLevelData>(this, &RandomLevelActivityManager::OnLoadAllLevelData);
    Messenger<>::AddListener<K::OnActivityEndReward>(this, &RandomLevelActivityManager::OnActivityEndReward);
    Messenger<>::AddListener<K::OnActivityEnd>(this, &RandomLevelActivityManager::OnActivityEnd);
}

void RandomLevelActivityManager::OnDestroy() {
    StopListening<K::OnGetUserId>(this, &RandomLevelActivityManager::OnUserId);
    StopListening<K::OnLoadAllLevelData>(this, &RandomLevelActivityManager::OnLoadAllLevelData);
    StopListening<K::OnActivityEndReward>(this, &RandomLevelActivityManager::OnActivityEndReward);
    StopListening<K::OnActivityEnd>(this, &RandomLevelActivityManager::OnActivityEnd);
    ContestCore::OnDestroy();
}

// An empty list counts as closed even inside the contest's time, since StartPlay would have no
// level to pick.
bool RandomLevelActivityManager::IsOpen() const {
    return !levelData.empty() && ContestCore::IsOpen();
}

void RandomLevelActivityManager::CheckLevelData() {
    // Before any configuration the list of seed 0 is built: its window lies in 1970.
    const int seed = m_config ? m_config->seed : 0;
    // The draws need the level counts, so nothing is built before the level data is loaded. An
    // unchanged seed keeps the list already built.
    if (!needInitedLevelData || seed == InitedLevelSeed) return;
    levelData = LevelRandomer::GetRandomLevels(seed);
    InitedLevelSeed = seed;
}

void RandomLevelActivityManager::OnLoadAllLevelData() {
    needInitedLevelData = true;
    CheckLevelData();
}

void RandomLevelActivityManager::OnStartBoundary() {
    TellIfHeard<K::OnActivityStart>();
}

// This class listens to the same message, so its own OnActivityEnd runs through the broadcast.
void RandomLevelActivityManager::OnEndBoundary() {
    TellIfHeard<K::OnActivityEnd>();
}

void RandomLevelActivityManager::OnRewardEndBoundary() {
    TellIfHeard<K::OnActivityEndReward>();
}

void RandomLevelActivityManager::OnNewVersion() {
    TellIfHeard<K::OnActivityConfigChange>();
}

void RandomLevelActivityManager::PatchBoard(Rank& rank) {
    // The own entry shows the score of this device, which may be ahead of the server's.
    if (rank.userRank) rank.userRank->level = m_score;
}

void RandomLevelActivityManager::OnBoardChanged() {
    TellIfHeard<K::OnActiveityRankChange>();
}

void RandomLevelActivityManager::OnPollingStarted() {
    TellIfHeard<K::OnActiveityRankChange>();
}

// The gold is ignored: listeners are also told when a reward is settled without pay.
void RandomLevelActivityManager::OnRewardSettled(int) {
    TellIfHeard<K::OnClaimActivityReward>();
}

void RandomLevelActivityManager::OnScoreSent() {
    AnalyticsEvents::LogEventTotal("play_activity", GetActivityVersion(), FourDigits(m_score));
}

void RandomLevelActivityManager::BeforeRankWindow() {
    ActivityRankWindow::ENUM_FUNCTION = ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY;
}

// Each point moves StartPlay one entry on in the list, so adding 2 would pass over a level.
void RandomLevelActivityManager::AddActivityScore(int score) {
    AddPoints(score);
}

void RandomLevelActivityManager::StartPlay() {
    auto* catalogue = LevelStyleManager::Instance();
    // Guards the index below. With a count of 1,000, score 999 plays the last level and 1,000
    // brings the player home with the closing toast.
    if (m_score < 0 || m_score >= GetTotalLevelCount()) {
        UIManager::Instance()->ShowWindow(UIWindowType::Home_Page);
        catalogue->playType = PlayType::None;
        if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
            toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation("ActivityBravo"));
        return;
    }
    const RandomLevelModel& next = levelData[static_cast<size_t>(m_score)];
    catalogue->playType = PlayType::Activity;
    catalogue->StartPlayByActiveity(next.levelStyle, next.level);
}

void RandomLevelActivityManager::ClickActivityPlayButton() {
    PlayWindowClickSound();
    if (FunctionGates::bIsFunctionOpen(keys().feature, true)) PlayActivity();
}

void RandomLevelActivityManager::PlayActivity() {
    if (!IsOpen()) {
        ShowNetTip();
        return;
    }
    const int ticket = contests::OpenWait(nullptr, 0, true);
    auto& net = tarvolen::Networker::Instance();
    // The reply may come after the manager is gone; the Ref then gives null and the reply is
    // dropped. The failure callback needs only the ticket.
    engine::Ref<RandomLevelActivityManager> self(this);
    net.PushNotify("PlayActivity", std::to_string(m_score));
    net.Notify(
        [self, ticket](const Data& d) {
            if (auto* m = self.Get()) m->OnPlayReply(d, ticket);
        },
        [ticket](const tarvolen::Network::NetworkError&) {
            if (contests::CloseOurWait(ticket)) ShowNetTip();
        });
}

void RandomLevelActivityManager::OnPlayReply(const Data& data, int ticket) {
    // Only the JSON number 1 dumps as 1; the string "1" keeps its quotes, and true or 1.0 is
    // refused as well. The contains test comes first because reading a missing key of a const
    // object is undefined.
    const bool allowed =
        data.is_object() && data.contains("PlayActivity") && data["PlayActivity"].dump() == "1";
    // Only the request whose wait window is still up may start a level; a late permission is
    // ignored, and never closes a wait window another request opened since.
    if (!contests::CloseOurWait(ticket)) return;
    if (!allowed) {
        ShowNetTip();
        return;
    }
    StartPlay();
    UIManager::Instance()->CloseAllPopUpWindow();
}

void RandomLevelActivityManager::OnActivityEnd() {
    auto* catalogue = LevelStyleManager::Instance();
    // Play of other kinds is left alone. Clearing the type below also makes a second message do
    // nothing.
    if (catalogue->playType != PlayType::Activity) return;
    catalogue->playType = PlayType::None;
    UIManager::Instance()->ShowWindow(UIWindowType::Home_Page);
}
