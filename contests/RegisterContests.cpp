#include "contests/RegisterContests.h"

#include <mutex>

#include "contests/ActivityButton.h"
#include "contests/ActivityPlayView.h"
#include "contests/ActivityRankButton.h"
#include "contests/ActivityRankItem.h"
#include "contests/ActivityRankWindow.h"
#include "contests/CashChallengeButton.h"
#include "contests/CashChallengeCollectionWindow.h"
#include "contests/CashChallengeContentWindow.h"
#include "contests/CashChallengeController.h"
#include "contests/CashChallengeEmailWindow.h"
#include "contests/CashChallengeWindow.h"
#include "contests/CollectionGameItem.h"
#include "contests/ContestEntries.h"
#include "contests/ContestRules.h"
#include "contests/RandomLevelActivityManager.h"
#include "contests/RankButton.h"
#include "contests/RankItem.h"
#include "contests/RankWindow.h"
#include "contests/SuperPainterActivityManager.h"
#include "engine/layout/ComponentRegistry.h"
#include "framework/events/AnalyticsEvents.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/catalogue/PlayRoads.h"
#include "levels/catalogue/PlayRules.h"
#include "levels/settlement/SettlementController.h"
#include "rewards/CashPanelWindow.h"
#include "rewards/RegisterRewards.h"

namespace {

void PainterHearsSolve(const LevelSolved& solved) {
    if (contests::PainterCounts(solved.playType, solved.firstSolve))
        SuperPainterActivityManager::Instance()->AddActivityScore(1, solved.gameType);
}

PlayRoad RandomLevelRoad() {
    return {
        .finish =
            [](LevelStyleManager&, const LevelSolved&) {
                RandomLevelActivityManager::Instance()->AddActivityScore(1);
                SettlementController::Instance()->AddActivityCount(1);
            },
        .next = [](LevelStyleManager&) { RandomLevelActivityManager::Instance()->StartPlay(); },
        // The contest's levels are numbered by the score: the next one is score + 1.
        .titleLevel = [] { return RandomLevelActivityManager::Instance()->GetActivityScore() + 1; },
    };
}

PlayRoad CashChallengeRoad() {
    return {
        .finish =
            [](LevelStyleManager& catalogue, const LevelSolved& solved) {
                auto* challenge = CashChallengeController::Instance();
                challenge->AddPassLevel(solved.gameType);
                // The count that already includes this level.
                AnalyticsEvents::LogEventTotal(
                    "cash_challenge", "action",
                    levels::LevelEventValue(catalogue.GetGameTypeLogName(solved.gameType),
                                            challenge->GetPassLevelCount(solved.gameType)),
                    false);
                SettlementController::Instance()->AddChallengeCount(1);
            },
        .next =
            [](LevelStyleManager& catalogue) {
                CashChallengeController::Instance()->StartNextLevel(catalogue);
            },
        .titleLevel = nullptr,
    };
}

}  // namespace

void RegisterContests() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The cash challenge's button counts down with the rewards' countdown view.
        RegisterRewards();
        PlayRoads::Register(PlayType::Activity, RandomLevelRoad());
        PlayRoads::Register(PlayType::Challenge, CashChallengeRoad());
        PlayRoads::Solved().AddListener(&PainterHearsSolve);
        using R = engine::ComponentRegistry;
        R::Register<RankWindow>("RankWindow", "BaseUIWindow");
        R::Register<RankItem>("RankItem");
        R::Register<RankButton>("RankButton", "Button");
        FeatureHooks::SetLeaderboardButtonMaker([](engine::GameObject* go) { RankButton::Attach(go); });
        R::Register<ActivityRankWindow>("ActivityRankWindow", "BaseUIWindow");
        R::Register<ActivityRankItem>("ActivityRankItem", "RankItem");
        R::Register<ActivityButton>("ActivityButton");
        R::Register<ActivityPlayView>("ActivityPlayView");
        R::Register<ActivityRankButton>("ActivityRankButton", "Button");
        FeatureHooks::SetContestEntriesUpdater(&contests::UpdateEntries);
        FeatureHooks::SetCashChallengeButtonMaker(
            [](engine::GameObject* go) { CashChallengeButton::Attach(go); });
        R::Register<CashChallengeWindow>("CashChallengeWindow", "BaseUIWindow");
        R::Register<CashChallengeContentWindow>("CashChallengeContentWindow", "BaseUIWindow");
        R::Register<CashChallengeCollectionWindow>("CashChallengeCollectionWindow", "BaseUIWindow");
        R::Register<CollectionGameItem>("CollectionGameItem");
        R::Register<CashChallengeEmailWindow>("CashChallengeEmailWindow", "BaseUIWindow");
        CashPanelWindow::SetDiamondCountQuery(
            [] { return CashChallengeController::Instance()->GetTotalDiamond(); });
    });
}
