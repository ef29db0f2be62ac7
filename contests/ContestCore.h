#pragma once
// What the two timed contests share: the stored configuration and score, the boundary timers,
// the polling for the next edition, the reward bands and the once-per-version reward flag, the
// contest board with the player's own entry merged in, and the board request of the rank
// window. Each contest names its keys and fills in what differs through the virtual steps.
//
// Clocks: the boundary timers, IsOpen and the end tests read the contest clock (the device's UTC
// seconds less 10); the claim period and the "coming" countdown read the server-corrected one.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/http/NetworkError.h"
#include "contests/ContestRules.h"
#include "contests/RankModel.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Task.h"
#include "levels/types/FunctionUnlock.h"

class ContestCore : public engine::Component {
public:
    using Data = nlohmann::ordered_json;

    static constexpr int REPEAT_MAX = 20;
    static constexpr double POLL_SECONDS = 10;
    static constexpr float RANK_WAIT_SECONDS = 5;
    // A polling cycle that found no new edition starts again at the next contest's start; when
    // the server named none ahead, after this long.
    static constexpr double REPOLL_SECONDS = 600;

    struct Keys {
        const char* config;       // preference: the configuration as JSON
        const char* score;        // preference: the score
        const char* close;        // preference: the reward flag
        const char* configQuest;  // quest: the configuration
        const char* rankNotify;   // notify: the board
        const char* scoreSend;    // send: the score
        const char* claimNotify;  // notify: the claim
        ENUM_FUNCTION_UNLOCK feature;
    };
    virtual const Keys& keys() const = 0;

    bool HasConfig() const { return m_config.has_value(); }
    const std::optional<contests::ContestConfig>& config() const { return m_config; }
    std::string GetActivityVersion() const { return m_config ? m_config->activityVersion : std::string(); }
    virtual int GetActivityScore() { return m_score; }
    double GetActivityStartTime() const { return m_config ? m_config->startTime : 0; }
    double GetActivityEndTime() const { return m_config ? m_config->endTime : 0; }
    double GetActivityEndRewardTime() const { return m_config ? m_config->rewardEndTime : 0; }
    // The "coming" countdown: the start while it is ahead, else the next edition's start.
    double GetStartShowTime() const;
    virtual bool IsOpen() const;

    const std::shared_ptr<Rank>& board() const { return m_rank; }
    int GetSelfRank() const { return m_rank ? m_rank->GetSelfRank() : 0; }
    // The place the server gave the player's own entry; 0 when unranked or without a board.
    int GetServerSelfRank() const { return m_rank && m_rank->userRank ? m_rank->userRank->rank : 0; }
    int GetRankNum() const { return m_rank ? static_cast<int>(m_rank->rankList.size()) : 0; }
    std::shared_ptr<RankModel> GetRankModel(int rank) const;
    std::shared_ptr<RankModel> GetSelfRankModel() const;
    int GetRewardGoldNum(int rank) const;

    // The reward flag's key: empty without a configuration or version.
    std::string RewardFlagKey() const;
    bool NeedShowReward() const;
    // Settles the reward of this version once; gold 0 settles without paying.
    void GiveActivityReward(int gold);

    // The rank window's board request: gate, request, a 5 s wait, the window or the toast.
    void ShowActivityRankWindow();
    virtual void ClickActivityPlayButton() = 0;

    // Replies, public for the tests that hand them in.
    void OnConfigReply(const std::string& json);
    void OnBoardReply(const Data& data);

    // The "Net_tip" toast.
    static void ShowNetTip();
    static double ContestNow();
    static double ServerNow();

protected:
    void Awake() override;
    void OnDestroy() override;

    // The differences between the two contests.
    virtual void OnStartBoundary() = 0;
    virtual void OnEndBoundary() = 0;
    virtual void OnRewardEndBoundary() = 0;
    // After every configuration reply, before the version test.
    virtual void AfterConfigStored() {}
    // A new version: after the reset and the timers.
    virtual void OnNewVersion() = 0;
    virtual void PatchBoard(Rank&) {}
    virtual void OnBoardChanged() = 0;
    // The polling cycle began: the board was dropped.
    virtual void OnPollingStarted() = 0;
    // The reward was just marked settled (paid when gold > 0).
    virtual void OnRewardSettled(int gold) = 0;
    virtual void OnScoreSent() = 0;
    virtual void OnRankRequestStep() {}
    virtual const char* RewardEvent() const = 0;
    virtual void BeforeRankWindow() = 0;

    void LoadStored();
    void OnGetUserId();
    void ScheduleTimers();
    void StartPolling();
    // Adds n points, stores them at once and reports them (the board first on the first point).
    void AddPoints(int n);

    std::optional<contests::ContestConfig> m_config;
    int m_score = 0;
    std::shared_ptr<Rank> m_rank;
    int repeatCount = 0;

private:
    void ScheduleOne(engine::NotCopied<engine::Coroutine>& slot, double boundary, const char* setLog,
                     const char* firedLog, void (ContestCore::*action)());
    engine::Task Timer(double wait, const char* firedLog, void (ContestCore::*action)());
    engine::Task PollLoop();
    engine::Task RepollLater(double wait);
    void StartPollingCycle();
    void OnPollReply(const std::string& json);
    void SendBoardRequest(bool forWindow, int ticket);
    void OnRankWindowReply(const Data& data, int ticket);
    void FireStart() { OnStartBoundary(); }
    void FireEnd() { OnEndBoundary(); }
    void FireRewardEnd() { OnRewardEndBoundary(); }
    void HandleConfig(const std::string& json, bool fromPoll);

    engine::NotCopied<engine::Coroutine> m_startTimer, m_endTimer, m_rewardEndTimer, m_poll, m_repoll;
};

// The wait window as one request's own: noted when opened, so a late reply can tell whether the
// window on screen is still the one it opened.
namespace contests {
// Opens the wait window; `closeAfter` > 0 closes it after that many seconds and runs `onClose`
// then (or at any earlier close). Returns the ticket of this opening.
int OpenWait(std::function<void()> onClose, float closeAfter, bool netTipOnAnimationEnd);
bool WaitIsOurs(int ticket);
// Closes the window of this ticket, without its close action; false when it is not ours.
bool CloseOurWait(int ticket);
}  // namespace contests
