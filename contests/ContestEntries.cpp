/*
 * Works out what the contest buttons of a window show and sets them up. UpdateEntries looks up the
 * known button paths and passes each to InitEntry, which skips absent or hidden ones, applies the
 * feature gate and then hands the button the state from EntryStateOf. That state is worked out
 * afresh from the contest's configuration and clock, so this code keeps nothing between calls.
 */
#include "contests/ContestEntries.h"

#include "contests/ActivityPlayView.h"
#include "contests/ActivityRankButton.h"
#include "contests/RandomLevelActivityManager.h"
#include "contests/SuperPainterActivityManager.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "levels/catalogue/FunctionGates.h"

namespace contests {

ActivityButtonState EntryStateOf(ContestCore& contest, bool rewardSeen) {
    if (!contest.HasConfig() || contest.GetActivityVersion().empty()) return ActivityButtonState::Show;
    const double now = ContestCore::ContestNow();
    switch (GetActivityState(contest.GetActivityStartTime(), contest.GetActivityEndTime(), now)) {
        case ActivityState::NoStart:
            return ActivityButtonState::Show;
        case ActivityState::GoOn:
            return ActivityButtonState::Start;
        case ActivityState::End:
            break;
    }
    // With an end at 200 and a reward end at 300, a clock of 250 gives End until the reward is
    // seen, then Show; 301 gives Show either way. The reward end itself still counts.
    return now <= contest.GetActivityEndRewardTime() && !rewardSeen ? ActivityButtonState::End
                                                                    : ActivityButtonState::Show;
}

namespace {

void InitEntry(engine::GameObject* go, ENUM_FUNCTION_UNLOCK feature) {
    if (!go || !go->activeSelf()) return;
    auto* entry = ActivityButton::Attach(go);
    if (!entry) return;
    FunctionGates::CheckFunctionOpenAndFirstOpen(go, feature);
    if (feature == ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER) {
        auto* painter = SuperPainterActivityManager::Instance();
        entry->Init(EntryStateOf(*painter, painter->bClickInThisVersion()), feature);
        entry->SetSuperPainterIcon();
    } else {
        auto* random = RandomLevelActivityManager::Instance();
        const std::string flag = random->RewardFlagKey();
        // Without a version there is no flag key, so the preference is not read; EntryStateOf
        // answers Show in that case whatever is passed.
        const bool settled = !flag.empty() && engine::PlayerPrefs::GetInt(flag, 0) > 0;
        entry->Init(EntryStateOf(*random, settled), feature);
    }
}

}  // namespace

void UpdateEntries(engine::GameObject* window) {
    if (!window) return;
    // Home.
    InitEntry(window->Find("Contests/Button_activity"), ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY);
    InitEntry(window->Find("Contests/Button_SP_activity"), ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER);
    // Home's panel of the random-level contest: there while the contest runs and is open to the
    // player, beside the entries.
    if (engine::GameObject* view = window->Find("Contests/ActivityPlayView")) {
        auto* random = RandomLevelActivityManager::Instance();
        // Only Start matters here, and rewardSeen affects nothing but the ended state, so false
        // serves as well as the real flag.
        const bool running = EntryStateOf(*random, false) == ActivityButtonState::Start &&
                             FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY, false);
        ActivityPlayView* panel = ActivityPlayView::Attach(view);
        view->SetActive(running);
        if (panel && running) panel->Refresh();
    }
    // A play page: its trophy button is the random-level contest's entry.
    InitEntry(window->Find("ActivityButton"), ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY);
    if (auto* rank = window->Find("ActivityRank_Button")) ActivityRankButton::Attach(rank);
}

}  // namespace contests
