#pragma once
// The start-up sync with the game server, once per process. In its first frame it installs the
// default game parameters, checks in, takes the game parameters, the player's id and the ad
// configuration from the reply, sends the player's record and reconciles it (gold included)
// with the server's copy, tells the features over the bus that the data is in, and asks for the
// sign-in status, which also sets the server time.
//
// A check-in that fails (no answer, or a reply it cannot use) is tried again: after 30 s, then
// after twice the last wait, at most 5 min, one chain at a time; the features would otherwise
// wait for the whole session. The ads start after the first check-in outcome either way, and
// again once a check-in succeeds, since the server's ad configuration overrides the local one.
//
// What the sync needs of the layers above the backend reaches it through hooks that their own
// registration installs; a hook left empty does nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Task.h"
#include "framework/singleton/MonoSingleton.h"

class NetLinkManager : public tarvolen::MonoSingleton<NetLinkManager> {
public:
    static constexpr const char* ADS_CONFIG = "adsConfig";
    static constexpr const char* VIDEO_CONFIG = "video_config";
    static constexpr const char* INTER_CONFIG = "inter_config";
    static constexpr const char* DATA = "data";

    // The last server time the sign-in reply may carry: 3499-12-31 23:59:59.999 UTC.
    static constexpr int64_t kLatestServerTime = 48'282'134'399'999;
    static constexpr double kFirstRetrySeconds = 30;
    static constexpr double kLongestRetrySeconds = 300;

    struct Hooks {
        std::function<bool()> loadingOver;          // the loading sequence has broadcast its end
        std::function<void(bool)> setFirstLogin;    // no player record was stored at start
        std::function<void(int32_t)> groupArrived;  // the record's test group (analytics restart)
        std::function<void()> loadLocalSignData;    // the sign-in's local guess before the server
        std::function<void()> initAchieveDataFromLocal;
        std::function<void()> newDayTasks;  // the daily tasks of a new day
        std::function<void()> initAds;      // the ad mediation with the configuration known now
        std::function<void()> startDayTimer;
    };
    static Hooks& GetHooks();

    void InitDefaultGameData();
    // Sends the check-in (unless one is on its way).
    void UpdateGameInfo();
    void OnSuccessForUserData(const std::string& text);
    // Asks for the sign-in status while none has arrived and the player has an id.
    void NetToSignQuest();
    void OnSuccessForSignData(const std::string& text);
    void InitAdsManager();

    // The wait before the next check-in retry; 0 while none is pending.
    double PendingRetrySeconds() const { return m_retry.Done() ? 0 : m_pendingRetry; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCheckInReply(const std::string& text);
    void OnCheckInFailed(const std::string& why);
    // Steps 1 to 8 of the reply; false when they did not all run.
    bool HandleCheckIn(const std::string& text);
    void ScheduleRetry();
    engine::Task RetryLater(double seconds);
    void InitAchieveDataFromLocal();

    bool m_checkInInFlight = false;
    bool m_adsStarted = false;
    bool m_listensLoadingFinish = false;
    double m_nextRetry = kFirstRetrySeconds;
    double m_pendingRetry = 0;
    engine::Coroutine m_retry;
};
