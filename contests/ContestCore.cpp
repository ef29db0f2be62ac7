/*
 * Runs a timed contest for subclasses, which supply the keys and the hooks. A configuration comes
 * from the preference store or a server reply; HandleConfig stores it and, when its version is
 * new, clears the score and the reward flag and sets the timers again. Polling repeats the
 * configuration request until another version arrives. Points are saved locally before they are
 * sent, and a board reply replaces m_rank as a whole. Replies arrive later through callbacks, so
 * those that need the component hold a Ref and test it, and the waiting window is matched by a
 * ticket.
 */
#include "contests/ContestCore.h"

#include "backend/api/Networker.h"
#include "backend/social/HeadIconManager.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/debug/Debugger.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LoadingWaitWindow.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/FunctionGates.h"
#include "online/TimeHelper.h"

using engine::PlayerPrefs;

namespace contests {

// Returns the window's current Showing() number as a ticket, or -1 when no window came up. The
// caller keeps it to tell its own showing from a later one by someone else.
int OpenWait(std::function<void()> onClose, float closeAfter, bool netTipOnAnimationEnd) {
    auto* wait = UIManager::Instance()->ShowWindow<LoadingWaitWindow>(UIWindowType::Loadingwait_Page);
    if (!wait) return -1;
    if (netTipOnAnimationEnd) wait->SetNetOverTimeTip();
    wait->SetActionOnClose(std::move(onClose), closeAfter);
    return wait->Showing();
}

bool WaitIsOurs(int ticket) {
    auto* ui = UIManager::Instance();
    // A negative ticket, the result of a failed OpenWait, matches nothing.
    if (ticket < 0 || !ui->GetWindowIsOpen(UIWindowType::Loadingwait_Page)) return false;
    auto* wait = dynamic_cast<LoadingWaitWindow*>(ui->FindWindow(UIWindowType::Loadingwait_Page));
    return wait && wait->Showing() == ticket;
}

bool CloseOurWait(int ticket) {
    if (!WaitIsOurs(ticket)) return false;
    auto* wait =
        dynamic_cast<LoadingWaitWindow*>(UIManager::Instance()->FindWindow(UIWindowType::Loadingwait_Page));
    // The action must be cleared before the close, or closing after a successful reply would still
    // run it and show the network tip.
    wait->ClearOnCloseAction();
    UIManager::Instance()->CloseWindow(UIWindowType::Loadingwait_Page);
    return true;
}

}  // namespace contests

namespace {

RankNotify SelfReport(int score) {
    // The client claims no badge of its own.
    return RankNotify(score, 0, HeadIconManager::GetSelfCurrentHeadIconUrl(),
                      HeadIconManager::GetNameString());
}

// A contest board object {"rankList": [...], "userRank": {...}}; none when it is not an object.
std::shared_ptr<Rank> ParseBoard(const nlohmann::ordered_json& value) {
    if (!value.is_object()) return nullptr;
    // RankModel::FromJson is given plain nlohmann::json rows, a different type from ordered_json,
    // so the value is converted by way of its text.
    const auto j = nlohmann::json::parse(value.dump());
    auto rank = std::make_shared<Rank>();
    // A missing list leaves the board empty and rows that are not objects are skipped; neither
    // makes the board invalid.
    if (j.contains("rankList") && j["rankList"].is_array())
        for (const auto& row : j["rankList"])
            if (row.is_object())
                rank->rankList.push_back(std::make_shared<RankModel>(RankModel::FromJson(row)));
    if (j.contains("userRank") && j["userRank"].is_object())
        rank->userRank = std::make_shared<RankModel>(RankModel::FromJson(j["userRank"]));
    return rank;
}

bool HasBoardParts(const nlohmann::ordered_json& value) {
    // Stricter than ParseBoard, which accepts a board lacking either part: the rank window opens
    // only when both are there.
    return value.is_object() && value.contains("rankList") && value["rankList"].is_array() &&
           value.contains("userRank") && value["userRank"].is_object();
}

void Flush() {
    if (!PlayerPrefs::Save()) engine::Log::Warning("contest: the preference store could not be written");
}

}  // namespace

double ContestCore::ContestNow() {
    return TimeHelper::GetLocalUTCSeconds();
}

double ContestCore::ServerNow() {
    return TimeHelper::GetUTCSeconds();
}

void ContestCore::ShowNetTip() {
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation("Net_tip"));
}

void ContestCore::Awake() {
    LoadStored();
}

void ContestCore::OnDestroy() {}

void ContestCore::LoadStored() {
    const std::string stored = PlayerPrefs::GetString(keys().config);
    if (stored.empty()) {
        m_score = 0;
        return;
    }
    m_config = contests::ContestConfig::Parse(stored);
    if (!m_config) {
        // The record stays stored: the next reply replaces it.
        engine::Log::Warning(std::string("contest: the stored \"") + keys().config +
                             "\" is not a configuration; waiting for the server's");
        m_score = 0;
        return;
    }
    ScheduleTimers();
    // This hook runs before the stored score is read, whereas HandleConfig reads the score first.
    // An override must not count on m_score here.
    AfterConfigStored();
    m_score = PlayerPrefs::GetInt(keys().score, 0);
}

double ContestCore::GetStartShowTime() const {
    if (!m_config) return 0;
    // Before the start this is the current contest's start, from the start on it is the next
    // one's; without a configuration it is 0.
    return ServerNow() < m_config->startTime ? m_config->startTime : m_config->nextTime;
}

bool ContestCore::IsOpen() const {
    if (!m_config) return false;
    const double now = ContestNow();
    // Both ends count as open.
    return m_config->startTime <= now && now <= m_config->endTime;
}

std::shared_ptr<RankModel> ContestCore::GetRankModel(int rank) const {
    if (!m_rank || rank <= 0 || rank > static_cast<int>(m_rank->rankList.size())) return nullptr;
    // The rank is a position in the list counted from 1, so rank 1 reads index 0. The bounds test
    // above also rejects 0 and negatives.
    return m_rank->rankList[static_cast<size_t>(rank - 1)];
}

std::shared_ptr<RankModel> ContestCore::GetSelfRankModel() const {
    // The player's own row is withheld while the list is empty, even if the reply carried one.
    return m_rank && !m_rank->rankList.empty() ? m_rank->userRank : nullptr;
}

int ContestCore::GetRewardGoldNum(int rank) const {
    if (!m_config) return 0;
    return contests::RewardGoldOf(m_config->rewardConfig, rank, [](const std::string& key) {
        engine::Log::Warning("活动配置数据错误！！请检查服务器配置数据～～～～～！！！！ (band \"" + key +
                             "\")");
    });
}

std::string ContestCore::RewardFlagKey() const {
    // An empty key means that there is no edition to reward, and both callers test for it before
    // they touch the store or m_config.
    return m_config && !m_config->activityVersion.empty() ? keys().close : "";
}

bool ContestCore::NeedShowReward() const {
    const std::string key = RewardFlagKey();
    if (key.empty() || PlayerPrefs::GetInt(key, 0) > 0) return false;
    const double now = ServerNow();
    // The reward may be shown from endTime to rewardEndTime, both included, as long as the flag is
    // not set.
    return m_config->endTime <= now && now <= m_config->rewardEndTime;
}

void ContestCore::GiveActivityReward(int gold) {
    const std::string key = RewardFlagKey();
    if (key.empty() || PlayerPrefs::GetInt(key, 0) > 0) return;
    // The flag is stored and flushed before anything is shown, so a second call, or a restart
    // during the popup, does not give the reward again.
    PlayerPrefs::SetInt(key, 1);
    Flush();
    if (gold > 0) {
        if (auto* popup = UIManager::Instance()->ShowWindow(UIWindowType::Reward_Page))
            popup->HandleShow("gold_" + std::to_string(gold));
        AnalyticsEvents::LogEventTotal(RewardEvent(), GetActivityVersion(), std::to_string(gold));
    }
    // Runs for 0 gold too: the edition is then settled without a popup or an analytics event.
    OnRewardSettled(gold);
}

// ---- start-up, configuration and timers ----

void ContestCore::OnGetUserId() {
    auto& net = tarvolen::Networker::Instance();
    // The reply can come after this component is gone; the callback then finds an empty Ref and
    // does nothing.
    engine::Ref<ContestCore> self(this);
    net.PushQuest(keys().configQuest, [self](const std::string& json) {
        if (auto* c = self.Get()) c->OnConfigReply(json);
    });
    net.Quest(nullptr, nullptr);
    // Asks for the board at start-up only if a configuration was already held, the feature is open
    // and the player has points.
    if (m_config && FunctionGates::bIsFunctionOpen(keys().feature, false) && GetActivityScore() > 0)
        SendBoardRequest(false, -1);
}

void ContestCore::OnConfigReply(const std::string& json) {
    HandleConfig(json, false);
}

void ContestCore::HandleConfig(const std::string& json, bool) {
    auto parsed = contests::ContestConfig::Parse(json);
    if (!parsed) {
        engine::Log::Warning(std::string("contest: the reply to \"") + keys().configQuest +
                             "\" is not a configuration; the one held stays");
        return;
    }
    // The old version must be read before m_config is replaced, or the comparison below would
    // always find them equal.
    const std::string old = GetActivityVersion();
    m_config = std::move(parsed);
    PlayerPrefs::SetString(keys().config, m_config->ToJson().dump());
    Flush();
    // Read before the hook so that AfterConfigStored sees the stored score. For a new edition this
    // is still the old edition's score, which is cleared only after the comparison.
    m_score = PlayerPrefs::GetInt(keys().score, 0);
    AfterConfigStored();
    if (m_config->activityVersion == old) return;
    m_score = 0;
    // Both the points and the reward flag belong to one edition; a flag left behind would block
    // the next edition's reward.
    PlayerPrefs::DeleteKey(keys().score);
    PlayerPrefs::DeleteKey(keys().close);
    Flush();
    ScheduleTimers();
    OnNewVersion();
}

void ContestCore::ScheduleTimers() {
    // Needs m_config, which is dereferenced unchecked; both callers set it first.
    tarvolen::Debugger::LogTest("=====ActivityTimeCaller=====");
    ScheduleOne(m_startTimer, m_config->startTime,
                "===Set==OnActivityStart=====:", "=====OnActivityStart=====", &ContestCore::FireStart);
    ScheduleOne(m_endTimer, m_config->endTime,
                "===Set==OnActivityEnd=====:", "=====OnActivityEnd=====", &ContestCore::FireEnd);
    ScheduleOne(m_rewardEndTimer, m_config->rewardEndTime, "===Set==OnActivityEndReward=====:",
                "=====OnActivityEndReward=====", &ContestCore::FireRewardEnd);
}

void ContestCore::ScheduleOne(engine::NotCopied<engine::Coroutine>& slot, double boundary, const char* setLog,
                              const char* firedLog, void (ContestCore::*action)()) {
    const double now = ContestNow();
    if (!(boundary > now)) return;  // a boundary behind us keeps the timer of its kind
    // A timer still running for this slot is stopped first, otherwise the old and the new one
    // would both fire.
    if (slot.Valid() && !slot.Done()) StopCoroutine(slot);
    slot = {};
    const auto wait = contests::BoundaryWait(boundary, now);
    tarvolen::Debugger::LogTest(setLog + std::to_string(boundary - now));
    // No wait means no timer; the slot was emptied above and stays so.
    if (!wait) return;
    slot = StartCoroutine(Timer(*wait, firedLog, action));
}

// The log text is held as a bare pointer across the wait, so it must outlive the timer. The
// callers pass string literals, which do.
engine::Task ContestCore::Timer(double wait, const char* firedLog, void (ContestCore::*action)()) {
    co_await engine::RealSeconds(wait);
    tarvolen::Debugger::LogTest(firedLog);
    (this->*action)();
}

// ---- polling ----

void ContestCore::StartPolling() {
    // A cycle asked for from outside replaces a pending restart.
    if (m_repoll.Valid() && !m_repoll.Done()) StopCoroutine(m_repoll);
    m_repoll = {};
    StartPollingCycle();
}

void ContestCore::StartPollingCycle() {
    // Each cycle starts from nothing: the counter is reset, the held board is dropped and a loop
    // still running is stopped, so two loops do not poll side by side.
    repeatCount = 0;
    m_rank = nullptr;
    OnPollingStarted();
    if (m_poll.Valid() && !m_poll.Done()) StopCoroutine(m_poll);
    m_poll = StartCoroutine(PollLoop());
}

engine::Task ContestCore::PollLoop() {
    // The counter starts at 0 and rises inside the loop, so a full cycle sends REPEAT_MAX + 1
    // requests: a limit of 3 would give four, numbered 1 to 4. The loop does not look at the
    // replies; OnPollReply stops it from outside.
    while (repeatCount <= REPEAT_MAX) {
        repeatCount = repeatCount + 1;
        tarvolen::Debugger::LogTest("RepeatLoadNetData:" + std::to_string(repeatCount));
        auto& net = tarvolen::Networker::Instance();
        engine::Ref<ContestCore> self(this);
        net.PushQuest(keys().configQuest, [self](const std::string& json) {
            if (auto* c = self.Get()) c->OnPollReply(json);
        });
        net.Quest(nullptr, nullptr);
        co_await engine::RealSeconds(POLL_SECONDS);
    }
    // No new edition in a whole cycle: polling is not given up, it starts again at the next
    // contest's start (or after a while when the server named none ahead).
    const double now = ContestNow();
    // The fixed delay holds unless there is a configuration and BoundaryWait gives a wait up to
    // its nextTime.
    double wait = REPOLL_SECONDS;
    if (m_config)
        if (auto toNext = contests::BoundaryWait(m_config->nextTime, now)) wait = *toNext;
    engine::Log::Info("contest: no new edition of \"" + std::string(keys().configQuest) +
                      "\" after a polling cycle; polling again in " +
                      std::to_string(static_cast<long long>(wait)) + " s");
    // Kept apart from m_poll because StartPollingCycle, which this task calls, stops whatever is
    // in m_poll.
    m_repoll = StartCoroutine(RepollLater(wait));
}

engine::Task ContestCore::RepollLater(double wait) {
    co_await engine::RealSeconds(wait);
    // Not StartPolling: that would stop this very task.
    StartPollingCycle();
}

void ContestCore::OnPollReply(const std::string& json) {
    auto parsed = contests::ContestConfig::Parse(json);
    // An unreadable reply or the edition already held leaves the loop running to ask again.
    if (!parsed || parsed->activityVersion == GetActivityVersion()) return;
    // Polling ends before the new edition is handled, so a hook called from HandleConfig can start
    // a new cycle without its being stopped here.
    if (m_poll.Valid() && !m_poll.Done()) StopCoroutine(m_poll);
    m_poll = {};
    tarvolen::Debugger::LogTest("RepeatLoadNetData Over!!!!!!!" + std::to_string(repeatCount));
    HandleConfig(json, true);
}

// ---- score and board ----

void ContestCore::AddPoints(int n) {
    // AddedScore gives nothing when the sum does not fit: 2147483647 + 1 keeps the old score, and
    // nothing is stored or sent.
    const auto sum = contests::AddedScore(m_score, n);
    if (!sum) {
        engine::Log::Error("contest: the score " + std::to_string(m_score) + " + " + std::to_string(n) +
                           " leaves the integer range; it is kept");
        return;
    }
    m_score = *sum;
    // Saved before the network is used, so the points survive a failed send. What goes out is the
    // new total, not n.
    PlayerPrefs::SetInt(keys().score, m_score);
    Flush();
    if (FunctionGates::bIsFunctionOpen(keys().feature, false)) {
        auto& net = tarvolen::Networker::Instance();
        // The first point enters the player on the board before the score arrives.
        if (GetActivityScore() == 1) SendBoardRequest(false, -1);
        net.PushSend(keys().scoreSend, std::to_string(m_score));
        net.Send(nullptr, nullptr);
    }
    // Runs also when the feature is closed and nothing was sent, but not after a refused sum.
    OnScoreSent();
}

// The ticket matters only when forWindow is true; the background requests pass -1.
void ContestCore::SendBoardRequest(bool forWindow, int ticket) {
    auto& net = tarvolen::Networker::Instance();
    engine::Ref<ContestCore> self(this);
    net.PushNotify(keys().rankNotify, SelfReport(GetActivityScore()).ToJsonText());
    if (!forWindow) {
        net.Notify(
            [self](const Data& d) {
                if (auto* c = self.Get()) c->OnBoardReply(d);
            },
            nullptr);
        return;
    }
    // The error callback needs only the ticket, not the component, so it can close the wait even
    // after the component is gone.
    net.Notify(
        [self, ticket](const Data& d) {
            if (auto* c = self.Get()) c->OnRankWindowReply(d, ticket);
        },
        [ticket](const tarvolen::Network::NetworkError&) {
            // Its close action shows the toast.
            if (contests::WaitIsOurs(ticket))
                UIManager::Instance()->CloseWindow(UIWindowType::Loadingwait_Page);
        });
}

void ContestCore::OnBoardReply(const Data& data) {
    if (!data.is_object() || !data.contains(keys().rankNotify)) return;
    auto rank = ParseBoard(data[keys().rankNotify]);
    if (!rank) {
        engine::Log::Warning(std::string("contest: the \"") + keys().rankNotify + "\" reply is not a board");
        return;
    }
    // The patch comes before the ordering so that patched rows are sorted too. m_rank is replaced
    // only once the board is finished, so an unreadable reply leaves the previous one in place.
    PatchBoard(*rank);
    rank->RankOrder();
    m_rank = rank;
    OnBoardChanged();
}

void ContestCore::ShowActivityRankWindow() {
    if (!FunctionGates::bIsFunctionOpen(keys().feature, true)) return;
    // The wait opens first because the request carries its ticket. If it did not open, the ticket
    // is -1 and the request is sent all the same.
    const int ticket = contests::OpenWait([] { ShowNetTip(); }, RANK_WAIT_SECONDS, false);
    SendBoardRequest(true, ticket);
    OnRankRequestStep();
}

void ContestCore::OnRankWindowReply(const Data& data, int ticket) {
    // The board is stored before the rank window is opened further down, so the window finds the
    // new one.
    OnBoardReply(data);
    // The result is ignored: if this wait has already closed, the reply is still dealt with below.
    contests::CloseOurWait(ticket);
    const bool held = data.is_object() && data.contains(keys().rankNotify);
    if (held) {
        if (HasBoardParts(data[keys().rankNotify])) {
            BeforeRankWindow();
            UIManager::Instance()->ShowWindow(UIWindowType::ActivityRank_Page);
        } else {
            ShowNetTip();
        }
    } else {
        // A reply without the board settles nothing, also after the end: the player may ask again.
        engine::Log::Warning(std::string("contest: the reply lacks \"") + keys().rankNotify + "\"");
        ShowNetTip();
    }
    // The second call of this hook for one request: the first followed the sending, this one
    // follows the reply, whether the window or the tip was shown.
    OnRankRequestStep();
}
