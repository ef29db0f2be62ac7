/*
 * Runs the challenge on the client from server pulls, the clock and passed levels. The user id
 * message starts the pulls; a usable reply replaces its part of the shared state, while a failure
 * goes to OnPullFailed, which keeps one repeat coroutine per route. InitTimeCaller derives the
 * state and starts a timer to the next boundary, whose message leads back through OnBoundary to
 * the following timer. AddPassLevel raises the record and the day counters, stores them and
 * reports awards. A new activity version discards the old challenge's record before the new
 * configuration is stored.
 */
#include "contests/CashChallengeController.h"

#include <functional>
#include <vector>

#include "backend/api/Networker.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/json/JsonText.h"
#include "framework/ui/LoadingWaitWindow.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/catalogue/PlayRules.h"
#include "online/TimeHelper.h"
#include "rewards/DayCountContainer.h"

using engine::PlayerPrefs;
using K = MessageDefines;
namespace jr = tarvolen::json_read;

namespace {

void TellIfHeard(K key) {
    if (Messenger<>::CheckListener(key)) Messenger<>::Broadcast(key);
}

// Null covers both a reply that is no object and one without the key. The reply handlers treat
// null as a plain failure and log a warning just when the part exists but is malformed.
const CashChallengeController::Data* Part(const CashChallengeController::Data& data, const char* key) {
    return data.is_object() ? jr::Member(data, key) : nullptr;
}

void CloseWaitWindow() {
    auto* ui = UIManager::Instance();
    if (!ui->GetWindowIsOpen(UIWindowType::Loadingwait_Page)) return;
    if (auto* wait = dynamic_cast<LoadingWaitWindow*>(ui->FindWindow(UIWindowType::Loadingwait_Page)))
        wait->ClearOnCloseAction();
    ui->CloseWindow(UIWindowType::Loadingwait_Page);
}

// Reads a stored record; a broken one is logged and forgotten, never half-loaded.
template <class Model>
std::optional<Model> ReadStored(const char* key) {
    // A key that was never stored reads as empty text and returns quietly, so a first launch logs
    // no warning.
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    auto json = tarvolen::ParseJson(text);
    auto model = json ? Model::FromJson(*json) : std::nullopt;
    if (!model)
        engine::Log::Warning(std::string("cash challenge: the stored \"") + key +
                             "\" is unreadable; ignored");
    return model;
}

// The list is taken whole or not at all: one malformed row rejects it. An empty array is valid and
// gives an empty list, which ends the repeats and makes the content window show its placeholders.
std::optional<std::vector<CashChallengeRankModel>> ReadRows(const CashChallengeController::Data& list) {
    if (!list.is_array()) return std::nullopt;
    std::vector<CashChallengeRankModel> rows;
    for (const auto& row : list) {
        auto r = CashChallengeRankModel::FromJson(row);
        if (!r) return std::nullopt;
        rows.push_back(std::move(*r));
    }
    return rows;
}

void StoreRows(const std::vector<CashChallengeRankModel>& rows) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& r : rows) list.push_back(r.ToJson());
    PlayerPrefs::SetString(CashChallengeController::CASH_CHALLENGE_LastTop10, tarvolen::JsonText(list));
    PlayerPrefs::Save();
}

}  // namespace

// The name is also a storage key, in levelFinished and as the suffix of the day counters. Changing
// a name in the table would leave the counts stored under the old one unread.
std::string CashChallengeController::TypeName(GameType gameType) {
    return std::string(engine::EnumName(kGameTypeTable, gameType));
}

void CashChallengeController::Awake() {
    // Each stored record is read on its own, so a broken one leaves the others usable. The timer
    // and the diamond target need the configuration and are set up just when one was read.
    if (auto config = ReadStored<CashChallengeConfigModel>(CASH_CHALLENGE_Config)) {
        _configModel = std::move(*config);
        InitTimeCaller();
        CalTodayTarget();
    }
    if (auto user = ReadStored<CashChallengeUserData>(CASH_CHALLENGE_UserData)) _userData = std::move(*user);
    const std::string rows = PlayerPrefs::GetString(CASH_CHALLENGE_LastTop10, "");
    if (!rows.empty()) {
        auto json = tarvolen::ParseJson(rows);
        if (auto list = json ? ReadRows(*json) : std::nullopt)
            lastTop10 = std::move(*list);
        else
            engine::Log::Warning("cash challenge: the stored last top 10 is unreadable; ignored");
    }
}

void CashChallengeController::OnEnable() {
    // The flag makes a second enable harmless: without it each message would reach its handler
    // twice.
    if (m_listening) return;
    m_listening = true;
    using C = Messenger<>::Callback;
    Messenger<>::AddListener(K::OnGetUserId, C(this, &CashChallengeController::PullNetData));
    for (K k : {K::OnChallengeShow, K::OnChallengeStart, K::OnChallengeEnd, K::OnChallengeEndReward})
        Messenger<>::AddListener(k, C(this, &CashChallengeController::OnBoundary));
    // The end message has two handlers here: OnBoundary moves the state on, and OnEnd asks for the
    // player's final place.
    Messenger<>::AddListener(K::OnChallengeEnd, C(this, &CashChallengeController::OnEnd));
}

void CashChallengeController::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    // The message is a template argument in these calls, so the boundary messages are written out
    // instead of looped over. The list must match what OnEnable adds.
    StopListening<K::OnGetUserId>(this, &CashChallengeController::PullNetData);
    StopListening<K::OnChallengeShow>(this, &CashChallengeController::OnBoundary);
    StopListening<K::OnChallengeStart>(this, &CashChallengeController::OnBoundary);
    StopListening<K::OnChallengeEnd>(this, &CashChallengeController::OnBoundary);
    StopListening<K::OnChallengeEndReward>(this, &CashChallengeController::OnBoundary);
    StopListening<K::OnChallengeEnd>(this, &CashChallengeController::OnEnd);
}

void CashChallengeController::OnBoundary() {
    // The boundary has just passed when this runs, so reading the clock again yields the next
    // state and starts the timer for the boundary after it.
    InitTimeCaller();
}

void CashChallengeController::OnEnd() {
    GetSelfRank();
}

// ---- server pulls ----

void CashChallengeController::PullNetData() {
    // The pulls do not wait for one another. The rank request therefore carries the version known
    // at this moment, which may be the stored one from the last launch.
    GetConfig();
    GetLastTop10();
    GetSelfRank();
}

void CashChallengeController::GetConfig() {
    SendPull(Pull::Config);
}
void CashChallengeController::GetLastTop10() {
    SendPull(Pull::LastTop10);
}
void CashChallengeController::GetSelfRank() {
    SendPull(Pull::SelfRank);
}

// First requests and repeats share these counters, and nothing in this code lowers them, so they
// bound a route's requests for the whole launch.
int& CashChallengeController::TryCount(Pull pull) {
    switch (pull) {
        case Pull::Config:
            return getConfigTryCount;
        case Pull::LastTop10:
            return getLastTop10TryCount;
        case Pull::SelfRank:
            break;
    }
    return getSelfRankTryCount;
}

void CashChallengeController::SendPull(Pull pull) {
    // Counted before sending, so the failure handler already sees this request in the total.
    ++TryCount(pull);
    auto& net = tarvolen::Networker::Instance();
    // A reply can come after the controller is gone; the reference then gives null and the reply
    // is dropped.
    engine::Ref<CashChallengeController> self(this);
    auto fail = [self, pull](const tarvolen::Network::NetworkError&) {
        if (auto* c = self.Get()) c->OnPullFailed(pull);
    };
    switch (pull) {
        case Pull::Config:
            net.Internet(
                "getConfig",
                [self](const Data& d) {
                    if (auto* c = self.Get()) c->OnConfigReply(d);
                },
                fail);
            return;
        case Pull::LastTop10:
            net.Internet(
                "getLastTop10",
                [self](const Data& d) {
                    if (auto* c = self.Get()) c->OnLastTop10Reply(d);
                },
                fail);
            return;
        case Pull::SelfRank:
            // The version is read at each send, so a repeat asks about the current challenge.
            net.PushInternet("moneyActivityId", _configModel.activityVersion);
            net.Internet(
                "getSelfRank",
                [self](const Data& d) {
                    if (auto* c = self.Get()) c->OnSelfRankReply(d);
                },
                fail);
            return;
    }
}

void CashChallengeController::OnConfigReply(const Data& data) {
    const Data* part = Part(data, "config");
    auto config = part ? CashChallengeConfigModel::FromJson(*part) : std::nullopt;
    if (!config) {
        if (part) engine::Log::Warning("cash challenge: a configuration with a malformed field; not taken");
        OnPullFailed(Pull::Config);
        return;
    }
    StopRepeat(Pull::Config);
    // The old version is copied first because the next line overwrites the model it lives in.
    const std::string old = _configModel.activityVersion;
    _configModel = std::move(*config);
    // With an unchanged version the configuration is replaced and stored, while the timers, the
    // record and the day counters stay.
    if (_configModel.activityVersion != old) {
        // The old challenge's boundaries no longer apply.
        StopTimers();
        // Raised before InitTimeCaller, which hands the current number to the new timer. In the
        // other order the new timer would find itself outdated and stay silent.
        ++m_generation;
        InitTimeCaller();
        CalTodayTarget();
        ClearLocalData();
    }
    PlayerPrefs::SetString(CASH_CHALLENGE_Config, tarvolen::JsonText(_configModel.ToJson()));
    PlayerPrefs::Save();
}

void CashChallengeController::OnLastTop10Reply(const Data& data) {
    const Data* part = Part(data, "lastTop10");
    auto rows = part ? ReadRows(*part) : std::nullopt;
    if (!rows) {
        if (part) engine::Log::Warning("cash challenge: a last top 10 with a malformed row; not taken");
        OnPullFailed(Pull::LastTop10);
        return;
    }
    StopRepeat(Pull::LastTop10);
    // The sign is added once, on arrival: "50" is kept and stored as "$50", and Awake reads it
    // back without adding another.
    for (auto& r : *rows) r.money = "$" + r.money;
    lastTop10 = std::move(*rows);
    StoreRows(lastTop10);
}

void CashChallengeController::OnSelfRankReply(const Data& data) {
    auto rank = jr::IntOrText(Part(data, "rank"));
    if (!rank) {
        OnPullFailed(Pull::SelfRank);
        return;
    }
    StopRepeat(Pull::SelfRank);
    // Set before the broadcast, so a listener that reads the record finds the new place.
    _userData.rank = *rank;
    TellIfHeard(K::OnChallengeRank);
}

void CashChallengeController::OnPullFailed(Pull pull) {
    const int max = pull == Pull::SelfRank ? RANK_MAX_REQUESTS : PULL_MAX_REQUESTS;
    // The limit counts the first request too. The own place gets 5 requests, the first and up to
    // four repeats 20 seconds apart; the other routes get 20 requests, 10 seconds apart.
    if (TryCount(pull) >= max) {
        StopRepeat(pull);
        return;
    }
    auto& slot = m_repeats[static_cast<int>(pull)];
    // The repeats' own failures also arrive here while their coroutine is still running. It goes
    // on by itself, and a second one would double the rate.
    if (slot.Valid() && !slot.Done()) return;  // one schedule a route
    slot = StartCoroutine(Repeat(pull));
}

void CashChallengeController::StopRepeat(Pull pull) {
    auto& slot = m_repeats[static_cast<int>(pull)];
    if (slot.Valid() && !slot.Done()) StopCoroutine(slot);
    // The slot is emptied so that a later failure on this route can start a fresh schedule.
    slot = engine::Coroutine{};
}

engine::Task CashChallengeController::Repeat(Pull pull) {
    const double spacing = pull == Pull::SelfRank ? RANK_RETRY_SECONDS : PULL_RETRY_SECONDS;
    const int max = pull == Pull::SelfRank ? RANK_MAX_REQUESTS : PULL_MAX_REQUESTS;
    // The loop does not wait for an answer: a success ends it from outside through StopRepeat, and
    // a reply slower than the spacing lets another request go out meanwhile.
    while (true) {
        co_await engine::RealSeconds(spacing);
        // Checked again after the wait, since a direct call such as GetLastTop10 may have used up
        // the requests in between.
        if (TryCount(pull) >= max) co_return;
        SendPull(pull);
    }
}

// ---- states and timers ----

void CashChallengeController::InitTimeCaller() {
    const double now = TimeHelper::GetLocalUTCSeconds();
    const auto at = contests::cash::StateByTime(_configModel, now);
    curState = at.state;
    // Without a boundary ahead the state is still updated, but no timer is started.
    if (at.slot < 0 || !at.nextBoundary) return;
    // The order must follow the slot numbers StateByTime returns, as the slot picks both the timer
    // and its message.
    static constexpr K kMessages[] = {K::OnChallengeShow, K::OnChallengeStart, K::OnChallengeEnd,
                                      K::OnChallengeEndReward};
    auto& slot = m_timers[at.slot];
    // A timer still waiting in this slot is replaced; otherwise repeated calls would broadcast the
    // same boundary more than once.
    if (slot.Valid() && !slot.Done()) StopCoroutine(slot);
    // The wait is the distance from now to the boundary: with a boundary at 1000 and a clock at
    // 940.5, TimeCall gets 59.5 and wakes after 60.5 seconds.
    slot = StartCoroutine(TimeCall(static_cast<float>(static_cast<double>(*at.nextBoundary) - now),
                                   kMessages[at.slot], m_generation));
}

engine::Task CashChallengeController::TimeCall(float seconds, MessageDefines message, int generation) {
    if (seconds <= 0) co_return;
    // The extra second puts the clock past the boundary. Waking a little early would make
    // InitTimeCaller find the old state and wait for the same boundary again.
    co_await engine::RealSeconds(static_cast<double>(seconds) + 1);
    if (generation != m_generation) co_return;
    TellIfHeard(message);
}

void CashChallengeController::StopTimers() {
    for (auto& slot : m_timers) {
        if (slot.Valid() && !slot.Done()) StopCoroutine(slot);
        slot = engine::Coroutine{};
    }
}

int CashChallengeController::GetLeftDay() const {
    return contests::cash::LeftDay(_configModel.endTime, TimeHelper::GetLocalUTCSeconds());
}

void CashChallengeController::CalTodayTarget() {
    // The target reflects the days left at the time of the call and does not follow the clock by
    // itself.
    diamondTarget = contests::cash::DiamondTarget(GetLeftDay());
}

// ---- passes and diamonds ----

int CashChallengeController::GetPassLevelCount(GameType gameType) const {
    // Looked up with find, so asking about a type never passed reads as 0 and adds no entry to the
    // record.
    auto it = _userData.levelFinished.find(TypeName(gameType));
    return it == _userData.levelFinished.end() ? 0 : it->second;
}

int CashChallengeController::GetTodayFinishedLevel(GameType gameType) const {
    return DayCountContainer::Instance()->GetCount(TODAY_LEVEL_FINISHED + TypeName(gameType));
}

int CashChallengeController::GetTodayDiamond() const {
    return DayCountContainer::Instance()->GetCount(TODAY_DIAMOND);
}

int CashChallengeController::GetTodayDiamond(GameType gameType) const {
    // The key without a suffix holds the day's sum over the types, the key with the type name that
    // type's share. AddPassLevel raises both together.
    return DayCountContainer::Instance()->GetCount(TODAY_DIAMOND + TypeName(gameType));
}

void CashChallengeController::StoreUserData() const {
    // Writes the value without saving the preferences; AddPassLevel calls Save right after.
    PlayerPrefs::SetString(CASH_CHALLENGE_UserData, tarvolen::JsonText(_userData.ToJson()));
}

void CashChallengeController::AddPassLevel(GameType gameType) {
    const std::string name = TypeName(gameType);
    ++_userData.levelFinished[name];
    auto* days = DayCountContainer::Instance();
    const std::string dayKey = TODAY_LEVEL_FINISHED + name;
    // Today's count including this pass: with three passes before it, n is 4. The award depends on
    // this number and the days left, not on the total passes.
    const int n = days->GetCount(dayKey) + 1;
    days->SetCount(dayKey, n);
    const bool award = contests::cash::AwardsDiamonds(n, GetLeftDay());
    if (award) {
        // The same amount goes to the challenge total, the day's total and the type's day total,
        // so the three stay in step.
        _userData.diamondNum += onceAddDiamond;
        days->SetCount(TODAY_DIAMOND, days->GetCount(TODAY_DIAMOND) + onceAddDiamond);
        days->SetCount(TODAY_DIAMOND + name, days->GetCount(TODAY_DIAMOND + name) + onceAddDiamond);
    }
    // Stored on every pass, so a restart neither loses passes nor reports a lower level.
    StoreUserData();
    PlayerPrefs::Save();
    if (!award) return;
    // After the store: a panel that is not listening cannot cost the award.
    if (Messenger<int, bool>::CheckListener(K::RefreshDiamond))
        Messenger<int, bool>::Broadcast<K::RefreshDiamond>(_userData.diamondNum, true);
    UpdateUserInfo(gameType);
}

void CashChallengeController::UpdateUserInfo(GameType gameType) {
    auto& net = tarvolen::Networker::Instance();
    net.PushInternet("UserID", tarvolen::ServerGameData::Instance()->user().UserID);
    // This is the single award, while the level and the total below are running sums that already
    // include the current pass. No reply is handled and nothing is repeated, but the next award
    // sends the then current sums again.
    net.PushInternet("diamonds", std::to_string(onceAddDiamond));
    net.PushInternet("type", std::to_string(static_cast<int>(gameType)));
    net.PushInternet("level", std::to_string(GetPassLevelCount(gameType)));
    net.PushInternet("moneyActivityId", _configModel.activityVersion);
    net.PushInternet("totalDiamonds", std::to_string(_userData.diamondNum));
    net.Internet("updateUserInfo", nullptr, nullptr);
}

void CashChallengeController::ClearLocalData() {
    _userData = CashChallengeUserData{};
    lastTop10.clear();
    currentTop10.clear();
    todayDayTop.clear();
    PlayerPrefs::DeleteKey(CASH_CHALLENGE_UserData);
    PlayerPrefs::DeleteKey(CASH_CHALLENGE_LastTop10);
    // Asked for after the stored list is deleted, so the fresh reply is not wiped by this cleanup.
    GetLastTop10();
    auto* days = DayCountContainer::Instance();
    // The day counters live outside the record and would otherwise carry over when a new challenge
    // starts on the same day. The keys must be built as AddPassLevel builds them.
    days->Delete(TODAY_DIAMOND);
    if (auto* catalogue = LevelStyleManager::Instance())
        for (GameType g : catalogue->GetAllGameType()) {
            days->Delete(TODAY_DIAMOND + TypeName(g));
            days->Delete(TODAY_LEVEL_FINISHED + TypeName(g));
        }
    PlayerPrefs::Save();
}

// ---- the window openers ----

namespace {

// Both openers: the wait window, the request under the challenge's version, the wait window
// closed on any answer; `take` keeps what the reply brought (false: nothing usable) and only then
// does `open` show the window.
void FetchThenOpen(CashChallengeController* controller, const char* route,
                   std::function<bool(CashChallengeController&, const CashChallengeController::Data&)> take,
                   std::function<void()> open) {
    if (auto* wait = UIManager::Instance()->ShowWindow<LoadingWaitWindow>(UIWindowType::Loadingwait_Page))
        wait->SetNetOverTimeTip();
    auto& net = tarvolen::Networker::Instance();
    net.PushInternet("moneyActivityId", controller->_configModel.activityVersion);
    engine::Ref<CashChallengeController> self(controller);
    net.Internet(
        route,
        [self, take = std::move(take), open = std::move(open)](const CashChallengeController::Data& data) {
            auto* c = self.Get();
            if (!c) return;
            // The result is kept before the page opens, because the page reads it from the
            // controller while it is being shown.
            const bool ok = take(*c, data);
            CloseWaitWindow();
            if (ok) open();
        },
        [](const tarvolen::Network::NetworkError&) { CloseWaitWindow(); });
}

}  // namespace

void CashChallengeController::OpenContentWindow() {
    FetchThenOpen(
        this, "getCurrentTop10",
        [](CashChallengeController& c, const Data& data) {
            const Data* part = Part(data, "currentTop10");
            // Collected apart from currentTop10, so a bad entry halfway leaves the earlier list
            // untouched. An empty array is accepted and the window opens.
            std::vector<int> places;
            bool ok = part && part->is_array();
            if (ok)
                for (const auto& v : *part) {
                    auto n = jr::IntOrText(&v);
                    if (!n) {
                        ok = false;
                        break;
                    }
                    places.push_back(*n);
                }
            if (!ok) {
                if (part)
                    engine::Log::Warning("cash challenge: a current top 10 that is not a list of numbers");
                return false;
            }
            c.currentTop10 = std::move(places);
            return true;
        },
        [] { UIManager::Instance()->ShowWindow(UIWindowType::CashChallenge_Content_Page); });
}

void CashChallengeController::OpenCollectionWindow() {
    FetchThenOpen(
        this, "getDayTypeTop",
        [](CashChallengeController& c, const Data& data) {
            const Data* part = Part(data, "dayTypeTop");
            // Filled aside for the same reason: todayDayTop is replaced just when each value was
            // readable.
            std::map<std::string, int> best;
            bool ok = part && part->is_object();
            if (ok)
                for (auto it = part->begin(); it != part->end(); ++it) {
                    auto n = jr::IntOrText(&it.value());
                    if (!n) {
                        ok = false;
                        break;
                    }
                    best[it.key()] = *n;
                }
            if (!ok) {
                if (part) engine::Log::Warning("cash challenge: a day's best per type that is not numbers");
                return false;
            }
            c.todayDayTop = std::move(best);
            return true;
        },
        [] {
            auto* ui = UIManager::Instance();
            // The content window is closed here and not at the click, so a failed request leaves
            // the player where they were.
            ui->CloseWindow(UIWindowType::CashChallenge_Content_Page);
            ui->ShowWindow(UIWindowType::CollectionGame_Page);
        });
}

void CashChallengeController::StartNextLevel(LevelStyleManager& catalogue) {
    const int passed = GetPassLevelCount(catalogue.gameType);
    std::vector<int> counts;
    const auto* list = catalogue.GetAllLevelIndexManagerByGameType(catalogue.gameType);
    if (list)
        for (const BaseLevelIndexManager* m : *list) counts.push_back(m->totalLevel);
    // The counts were gathered in list order, so the returned styleIndex can be used on the same
    // list.
    if (auto next = levels::NextChallengeLevel(passed, counts)) {
        BaseLevelIndexManager* manager = (*list)[next->styleIndex];
        // The style is current before the mode's start message, so its page reads the right one.
        catalogue.currentLevelStyle = manager->style;
        manager->StartPlayLevel(next->level);
        return;
    }
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(ALL_PASSED);
}
