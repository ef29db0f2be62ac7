#pragma once
// The painter contest: one puzzle mode per edition (the configuration's seed is its game type);
// while it runs, every level of that mode solved for the first time in normal play scores a
// point. Its reward, board and polling work as the random-level contest's, whose end and reward
// end it hears as well.
#include "contests/ContestCore.h"
#include "framework/singleton/MonoSingleton.h"
#include "levels/types/GameType.h"

class SuperPainterActivityManager : public ContestCore {
public:
    static SuperPainterActivityManager* Instance() {
        return framework::detail::FindOrCreateMonoSingleton<SuperPainterActivityManager>();
    }
    static void CheckExist() { Instance(); }

    static constexpr const char* ACTIVITY_CONFIG = "SP_Activity_config";
    static constexpr const char* ACTIVITY_SCORE = "SP_Activity_score";
    static constexpr const char* ACTIVITY_CLOSE = "SP_Activity_close";
    static constexpr const char* CLICK_RANK = "ClickRank";

    const Keys& keys() const override;

    // Every level of the contest's mode was finished at the last test (start-up or a new version).
    bool m_bIsAllLevelCompleted = false;

    // Re-read from the store while it is 0.
    int GetActivityScore() override;
    // The contest's mode as a number: 1 without a configuration (the icon's), and 0 (the compare's).
    int GetActivityIntType() const { return m_config ? m_config->seed : 1; }
    int GetActivityEnumType() const { return m_config ? m_config->seed : 0; }
    bool bClickInThisVersion() const;

    // A first-time normal win of mode gt: a point while running, when gt is the contest's mode.
    void AddActivityScore(int score, GameType gt);
    void ClickActivityPlayButton() override;
    void PlayActivity();

protected:
    void Awake() override;
    void OnDestroy() override;

    void OnStartBoundary() override;
    void OnEndBoundary() override;
    void OnRewardEndBoundary() override { StartPolling(); }
    void OnNewVersion() override;
    void OnBoardChanged() override;
    void OnPollingStarted() override;
    void OnRewardSettled(int gold) override;
    void OnScoreSent() override;
    void OnRankRequestStep() override { SetClickMark(); }
    const char* RewardEvent() const override { return "superPainterActivity_reward"; }
    void BeforeRankWindow() override;

private:
    void CheckAllCompleted();
    void SetClickMark();
    void ConfigChanged();
    void OnLoadAllLevelData() { CheckAllCompleted(); }
    void OnUserId() { OnGetUserId(); }
    void OnActivityEndReward() { StartPolling(); }
    void OnActivityEnd();
};
