#pragma once
// The cash challenge: the server's configuration, the player's record (levels passed per game
// type, diamonds, own place after the end) and the last challenge's top 10, kept in the store;
// the state by the clock with one timer per boundary; the diamond awards; the server pulls with
// their repeat schedules, and the openers of the content and collection windows.
//
// Kept apart from what a straight reading would do: every pass is stored, not only an award, so a
// restart never reports a lower level; the own-place repeats stop after a few per launch; a new
// challenge cancels the old one's timers, and a late timer of it broadcasts nothing.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/http/NetworkError.h"
#include "contests/CashChallengeModel.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Task.h"
#include "framework/events/MessageDefines.h"
#include "framework/singleton/MonoSingleton.h"
#include "levels/types/GameType.h"

class LevelStyleManager;

class CashChallengeController : public tarvolen::MonoSingleton<CashChallengeController> {
public:
    using Data = nlohmann::ordered_json;

    static constexpr const char* ALL_PASSED = "You've passed all!";
    static constexpr const char* CASH_CHALLENGE_Config = "cash_challenge_config";
    static constexpr const char* CASH_CHALLENGE_UserData = "cash_challenge_userData";
    static constexpr const char* CASH_CHALLENGE_LastTop10 = "cash_challenge_lasttop10";
    static constexpr const char* TODAY_DIAMOND = "CashChallengeTodayDiamond";
    static constexpr const char* TODAY_LEVEL_FINISHED = "CashChallengeTodayLevelFinished";
    static constexpr int onceAddDiamond = contests::cash::kOnceAddDiamond;

    // Repeats of a failed pull: spacing in real seconds and the requests a route may make per
    // launch. The own place keeps a few; the next launch asks again.
    static constexpr double PULL_RETRY_SECONDS = 10;
    static constexpr int PULL_MAX_REQUESTS = 20;
    static constexpr double RANK_RETRY_SECONDS = 20;
    static constexpr int RANK_MAX_REQUESTS = 5;

    CashChallengeConfigModel _configModel;
    CashChallengeUserData _userData;
    std::vector<CashChallengeRankModel> lastTop10;
    std::vector<int> currentTop10;
    std::map<std::string, int> todayDayTop;
    int diamondTarget = 0;
    int getConfigTryCount = 0, getLastTop10TryCount = 0, getSelfRankTryCount = 0;
    CashChallengeState curState = CashChallengeState::None;

    void PullNetData();
    void GetConfig();
    void GetLastTop10();
    void GetSelfRank();
    void InitTimeCaller();
    void CalTodayTarget();
    int GetLeftDay() const;

    void AddPassLevel(GameType gameType);
    int GetPassLevelCount(GameType gameType) const;
    int GetTodayFinishedLevel(GameType gameType) const;
    int GetTodayDiamond() const;
    int GetTodayDiamond(GameType gameType) const;
    int GetTotalDiamond() const { return _userData.diamondNum; }
    void UpdateUserInfo(GameType gameType);
    void ClearLocalData();

    void OpenContentWindow();
    void OpenCollectionWindow();

    // The Challenge road's next level (LevelStyleManager::StartPlayCashChallenge): the catalogue's
    // game type runs through its fourth and later styles as one sequence, so the level after the
    // ones passed starts, its style current first; with none left the toast ALL_PASSED (a literal
    // text, not a term).
    void StartNextLevel(LevelStyleManager& catalogue);

    // The place is one of the ten paid ones.
    bool IsTop10() const { return _userData.rank >= 1 && _userData.rank <= 10; }

    // Reply handlers of the three pulls ("data" of the reply; null when it had none).
    void OnConfigReply(const Data& data);
    void OnLastTop10Reply(const Data& data);
    void OnSelfRankReply(const Data& data);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Pull { Config = 0, LastTop10 = 1, SelfRank = 2 };

    void OnBoundary();
    void OnEnd();
    void OnPullFailed(Pull pull);
    void StopRepeat(Pull pull);
    void SendPull(Pull pull);
    int& TryCount(Pull pull);
    engine::Task Repeat(Pull pull);
    engine::Task TimeCall(float seconds, MessageDefines message, int generation);
    void StopTimers();
    void StoreUserData() const;
    static std::string TypeName(GameType gameType);

    engine::NotCopied<engine::Coroutine> m_timers[4];
    engine::NotCopied<engine::Coroutine> m_repeats[3];
    // Raised by every new challenge: a timer started for an older one stays silent.
    int m_generation = 0;
    bool m_listening = false;
};
