#pragma once
// The random-level contest: between its start and end every player plays one shared list of
// levels (drawn from the contest's seed) in order; the score is the number of entries passed and
// the server ranks the players by it. After the end the places in a reward band claim gold until
// the reward end; then the next edition is polled for.
#include <vector>

#include "contests/ContestCore.h"
#include "contests/LevelRandomer.h"
#include "framework/singleton/MonoSingleton.h"

class RandomLevelActivityManager : public ContestCore {
public:
    static RandomLevelActivityManager* Instance() {
        return framework::detail::FindOrCreateMonoSingleton<RandomLevelActivityManager>();
    }
    static void CheckExist() { Instance(); }

    static constexpr const char* ACTIVITY_CONFIG = "Activity_config";
    static constexpr const char* ACTIVITY_SCORE = "Activity_score";
    static constexpr const char* ACTIVITY_CLOSE = "Activity_close";
    static constexpr int INITED_SEED_NONE = -999999;

    const Keys& keys() const override;

    std::vector<RandomLevelModel> levelData;
    bool needInitedLevelData = false;
    int InitedLevelSeed = INITED_SEED_NONE;

    bool IsOpen() const override;
    int GetTotalLevelCount() const { return static_cast<int>(levelData.size()); }

    // One contest level won (the play flow's Activity road); counts also after the end.
    void AddActivityScore(int score);
    // Starts the list entry at the score, or says the list is done.
    void StartPlay();
    void ClickActivityPlayButton() override;
    void PlayActivity();

protected:
    void Awake() override;
    void OnDestroy() override;

    void OnStartBoundary() override;
    void OnEndBoundary() override;
    void OnRewardEndBoundary() override;
    void AfterConfigStored() override { CheckLevelData(); }
    void OnNewVersion() override;
    void PatchBoard(Rank& rank) override;
    void OnBoardChanged() override;
    void OnPollingStarted() override;
    void OnRewardSettled(int gold) override;
    void OnScoreSent() override;
    const char* RewardEvent() const override { return "activity_reward"; }
    void BeforeRankWindow() override;

private:
    void CheckLevelData();
    void OnLoadAllLevelData();
    void OnUserId() { OnGetUserId(); }
    void OnActivityEndReward() { StartPolling(); }
    void OnActivityEnd();
    void OnPlayReply(const Data& data, int ticket);
};
