// The cash challenge on the window manager with the shipped layouts, its server a loopback one of
// the test's own and the clock set by hand (it moves only when the test says): the timeline of
// states and the home button, the pulls' repeat spacing and caps in the server's request log, a
// new challenge wiping the old one, the awards and their reports, and the four windows: the bar
// toward the top 10, the winners, the collection rows and the winner's address.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/http/NetworkManager.h"
#include "backend/http/QuonClientRequest.h"
#include "backend/sync/ServerGameData.h"
#include "contests/CashChallengeButton.h"
#include "contests/CashChallengeController.h"
#include "contests/CashChallengeEmailWindow.h"
#include "contests/CollectionGameItem.h"
#include "contests/RankItem.h"
#include "contests/RegisterContests.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/Messenger.h"
#include "framework/ui/InputWindow.h"
#include "levels/types/GameTypeInfo.h"
#include "online/TimeHelper.h"
#include "rewards/DayCountContainer.h"
#include "tests/levels/home/HomeTestSupport.h"
#include "tests/support/http/TestHttpServer.h"

namespace {

using engine::PlayerPrefs;
using nlohmann::json;
using testsupport::ScriptedReply;
using C = CashChallengeController;
using K = MessageDefines;

// Times are cut to whole seconds, so a boundary can lie up to a second before the value passed in.
// The ten prizes add up to the totalMoney of 1000, and their keys are the ranks as text.
json Config(const std::string& version, double show, double start, double end, double rewardEnd) {
    json prizes = json::object();
    const int money[] = {500, 200, 100, 50, 40, 30, 25, 20, 20, 15};
    for (int k = 1; k <= 10; ++k) prizes[std::to_string(k)] = money[k - 1];
    return {{"rewardConfig", prizes},
            {"rewardEndTime", static_cast<int64_t>(rewardEnd)},
            {"activityVersion", version},
            {"nextTime", 0},
            {"totalMoney", 1000},
            {"startTime", static_cast<int64_t>(start)},
            {"showTime", static_cast<int64_t>(show)},
            {"endTime", static_cast<int64_t>(end)}};
}

// Row i wins 600 - 50 * i, so the second row has "500". The amount carries no dollar sign, because
// the controller adds it when it pulls the list.
json Winners(int rows) {
    json list = json::array();
    for (int i = 1; i <= rows; ++i)
        list.push_back({{"rank", i},
                        {"userName", "Winner " + std::to_string(i)},
                        {"userId", "w" + std::to_string(i)},
                        {"userLogo", std::to_string(i % 6 + 1)},
                        {"isVip", i == 2 ? 1 : 0},
                        {"diamonds", 400 - 20 * i},
                        {"money", std::to_string(600 - 50 * i)}});
    return list;
}

// Each test scripts replies by route, lets the controller send real requests to the loopback
// server, and moves time with Step. Assertions then read the controller, the windows and the
// server's request log. A route without a scripted reply answers code 1 with empty data, so the
// request itself succeeds but carries nothing to read.
class CashChallengeTest : public ::testing::Test {
protected:
    CashChallengeTest() {
        RegisterContests();
        server.Start();
        server.SetHandler([this](const testsupport::RecordedRequest& r) -> std::optional<ScriptedReply> {
            // The handler runs on the server's threads while the test may be changing the replies,
            // hence the lock here and in Reply.
            std::lock_guard lock(m_mutex);
            // Cuts the leading "/v3/" so that "/v3/getConfig" finds "getConfig". The min keeps
            // substr from throwing on a path shorter than four characters.
            auto it = m_replies.find(r.path.substr(std::min<size_t>(4, r.path.size())));
            if (it == m_replies.end()) return ScriptedReply::Json(R"({"code":1,"data":{}})");
            return it->second;
        });
        // The server is started before its address is read here, and both the network and the user
        // are in place before the controller is made below.
        InstallServer(server.BaseUrl());
        tarvolen::User_Data u;
        u.UserID = "p-1";
        tarvolen::ServerGameData::Instance()->SetUser(u);
        // The clock moves only by Step, so a repeat's spacing is exact.
        env.driver().clock().SetAutoAdvance(false);
        cc();  // made at start-up, before home, as the game controller does
        env.ui().ShowWindow(UIWindowType::Home_Page);
        env.driver().Frame();
    }

    // Can be called again in the middle of a test to point the game at another address. The common
    // headers are installed again after each new manager.
    static void InstallServer(const std::string& url) {
        tarvolen::Network::NetworkConfig c;
        c.type = 0;
        c.domain_personal = url;
        c.AndroidClientName = "cash_test";
        c.RequestTimeout = 5;
        c.ConnectTimeout = 2;
        tarvolen::Network::NetworkManager::Install(c);
        tarvolen::Network::request_detail::InstallCommonHeaders();
    }
    // Replaces the route's earlier reply and holds for every later request until it is replaced
    // again; replies are not used up.
    void Reply(const std::string& route, ScriptedReply reply) {
        std::lock_guard lock(m_mutex);
        m_replies[route] = std::move(reply);
    }
    void ReplyData(const std::string& route, const json& data) {
        Reply(route, ScriptedReply::Json(json{{"code", 1}, {"data", data}}.dump()));
    }
    // Bodies come in the order of the request log, so back() is the latest. A body that is not
    // JSON makes parse throw and fails the test.
    std::vector<json> Bodies(const std::string& route) const {
        std::vector<json> out;
        for (const auto& r : server.Requests())
            if (r.path == "/v3/" + route) out.push_back(json::parse(r.body));
        return out;
    }
    size_t Count(const std::string& route) const { return Bodies(route).size(); }
    // Frames without time until no request is in flight.
    void Settle() {
        // At least five seconds of real time pass before this gives up. The sleep lets the
        // server's threads answer, and the hand-set clock does not move meanwhile, so no repeat
        // falls due while waiting.
        for (int i = 0; i < 5000; ++i) {
            env.driver().Frame();
            if (tarvolen::Network::NetworkManager::Instance().InFlightCount() == 0) {
                // One more frame after the last request has ended, so that whatever its reply left
                // for the next frame is done before the test looks.
                env.driver().Frame();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "a request never ended";
    }
    // The clock on by whole seconds, every request of each second ended before the next.
    void Step(int seconds, const std::function<void()>& afterEach = {}) {
        for (int s = 0; s < seconds; ++s) {
            env.driver().clock().Advance(1);
            Settle();
            // Called after the requests of this second have ended and before the clock moves on,
            // so Now() inside it is still the second they were sent in.
            if (afterEach) afterEach();
        }
    }
    static double Now() { return TimeHelper::GetLocalUTCSeconds(); }
    static C& cc() { return *C::Instance(); }
    // A challenge running from now until `days` from now; claims for a day after.
    void Running(const std::string& version = "v1", double days = 3) {
        // Show and start already lie in the past, so a single GetConfig leads straight to Start.
        // The end is days ahead, which keeps the day number at 1 and the target at 60.
        const double now = Now();
        ReplyData("getConfig", {{"config", Config(version, now - 200, now - 100, now + days * 86400,
                                                  now + (days + 1) * 86400)}});
        cc().GetConfig();
        Settle();
        // A failed ASSERT leaves just this helper; the test that called it goes on.
        ASSERT_EQ(cc().curState, CashChallengeState::Start);
    }
    bool Shown(const std::string& child) {
        return env.driver().IsActive(env.P(UIWindowType::Home_Page, child));
    }
    std::string Text(UIWindowType type, const std::string& child) {
        return env.driver().TextOf(env.P(type, child));
    }
    // What the player reads: colour tags are drawn as colours, never as text.
    std::string Drawn(UIWindowType type, const std::string& child) {
        auto* go = env.driver().Require(env.P(type, child));
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        // A missing object or text gives "(none)", so the caller's comparison fails with a
        // readable value instead of a crash.
        if (!t) return "(none)";
        // With rich text off the tags would be drawn as they are, and stripping them below would
        // hide that.
        EXPECT_TRUE(t->supportRichText()) << child;
        return engine::render::StripRichText(t->text());
    }
    // For windows that open when a reply arrives: frames run and real time passes until then.
    // Gives false if the window has not opened after 3000 rounds. Unlike Settle it does not wait
    // for other requests.
    bool WaitOpen(UIWindowType type) {
        for (int i = 0; i < 3000 && !env.Open(type); ++i) {
            env.driver().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return env.Open(type);
    }
    std::string Toast() { return Text(UIWindowType::Lock_Page, "Panel/Text"); }

    // Declared first, so it is built before the server and destroyed after the server and the
    // replies are gone.
    hometest::HomeEnv env;
    // The server's threads read the replies: they are made before the server and go after it.
    std::mutex m_mutex;
    std::map<std::string, ScriptedReply> m_replies;
    testsupport::TestHttpServer server;
};

// ---- the controller ----

TEST_F(CashChallengeTest, TheStatesFollowTheClockOneSecondPastEachBoundaryAndTheButtonShowsThem) {
    const double t0 = Now();
    ReplyData("getConfig", {{"config", Config("v1", t0 + 100, t0 + 200, t0 + 300, t0 + 400)}});
    ReplyData("getLastTop10", {{"lastTop10", Winners(3)}});
    ReplyData("getSelfRank", {{"rank", "3"}});
    std::vector<std::string> heard;
    // The listeners copy the name into n, since a structured binding cannot be captured directly
    // before C++20, and write into the one shared list, which therefore shows the order of the
    // messages too.
    for (auto [key, name] : {std::pair{K::OnChallengeShow, "show"},
                             {K::OnChallengeStart, "start"},
                             {K::OnChallengeEnd, "end"},
                             {K::OnChallengeEndReward, "reward end"}})
        Messenger<>::AddListener(key,
                                 Messenger<>::Callback::Bind([&heard, n = name] { heard.push_back(n); }));
    // The user id's arrival is what sets off the first pull; until then the test has sent nothing
    // itself.
    Messenger<>::Broadcast<K::OnGetUserId>();
    Settle();
    EXPECT_EQ(Count("getConfig"), 1u);
    EXPECT_EQ(Count("getLastTop10"), 2u) << "the pull's own and the new challenge's";
    EXPECT_EQ(Count("getSelfRank"), 1u);
    EXPECT_EQ(cc().lastTop10.size(), 3u);
    EXPECT_EQ(cc().lastTop10[1].money, "$500") << "the prize gets its dollar sign";
    EXPECT_EQ(cc().curState, CashChallengeState::None);
    EXPECT_FALSE(Shown("Contests/CashChallengeButton/ToStart"));

    struct Case {
        int seconds;  // from the start
        CashChallengeState state;
        std::vector<std::string> heard;
        const char* countdown;  // the countdown shown; "" for none
    };
    // Each boundary is checked on its own second, where the old state must still hold, and again a
    // few seconds later. The start at +200 still reads Show at +200 and reads Start at +203. The
    // heard lists grow from row to row, so a message sent twice would show, and the row at +900
    // proves that nothing fires after the rewards have ended.
    const Case timeline[] = {
        {100, CashChallengeState::None, {}, ""},
        {102, CashChallengeState::Show, {"show"}, "ToStart"},
        {200, CashChallengeState::Show, {"show"}, "ToStart"},
        {203, CashChallengeState::Start, {"show", "start"}, "ToEnd"},
        {300, CashChallengeState::Start, {"show", "start"}, "ToEnd"},
        {303, CashChallengeState::Reward, {"show", "start", "end"}, "ToEnd"},
        {400, CashChallengeState::Reward, {"show", "start", "end"}, "ToEnd"},
        {404, CashChallengeState::None, {"show", "start", "end", "reward end"}, ""},
        {900, CashChallengeState::None, {"show", "start", "end", "reward end"}, ""},
    };
    int at = 0;
    for (const Case& c : timeline) {
        // The rows count from the start but Step takes a difference: from +100 to +102 it moves
        // two seconds.
        Step(c.seconds - at);
        at = c.seconds;
        EXPECT_EQ(cc().curState, c.state) << "at +" << c.seconds;
        EXPECT_EQ(heard, c.heard) << "at +" << c.seconds;
        EXPECT_EQ(Shown("Contests/CashChallengeButton/ToStart"), std::string(c.countdown) == "ToStart")
            << c.seconds;
        EXPECT_EQ(Shown("Contests/CashChallengeButton/ToEnd"), std::string(c.countdown) == "ToEnd")
            << c.seconds;
        // Both Reward rows expect two rank requests, the first pull's and the one sent at the end,
        // so a successful answer is not asked for again. Its "3" is a top 10 place, which brings
        // up Top10 and Glow instead of Fail.
        if (c.state == CashChallengeState::Reward) {
            EXPECT_EQ(Count("getSelfRank"), 2u) << "the end asks for the own place";
            EXPECT_EQ(cc()._userData.rank, 3);
            EXPECT_TRUE(Shown("Contests/CashChallengeButton/Top10"));
            EXPECT_TRUE(Shown("Contests/CashChallengeButton/Glow"));
            EXPECT_FALSE(Shown("Contests/CashChallengeButton/Fail"));
        }
    }
}

TEST_F(CashChallengeTest, FailedPullsRepeatAtTheirSpacingUpToTheirCaps) {
    Reply("getConfig", ScriptedReply::Status(500));
    ReplyData("getLastTop10", json::object());  // no key: a failure too
    Reply("getSelfRank", ScriptedReply::Status(503));
    std::map<std::string, std::vector<double>> sent;
    std::map<std::string, size_t> seen;
    const double t0 = Now();
    // Stamps each request not seen before with the hand-set time. It has to run after every
    // second, because a later look would give several requests the same, wrong time. A route's
    // entry in seen starts at 0 on first use.
    auto look = [&] {
        for (const char* route : {"getConfig", "getLastTop10", "getSelfRank"})
            for (size_t n = Count(route); seen[route] < n; ++seen[route]) sent[route].push_back(Now() - t0);
    };
    cc().PullNetData();
    Settle();
    // Looks once before the clock moves, so that the first request of each route gets the time 0.
    look();
    // Repeats come every 10 to 11 s, or 20 to 21 s for the rank. 400 s has room for more than 30
    // of the former, far beyond the 20 tries expected, so a missing cap would be seen.
    Step(400, look);

    // The request log: the first at once, then one per spacing, never closer, up to the cap.
    auto spaced = [&](const char* route, double spacing, size_t cap) {
        const auto& times = sent[route];
        // Leaves the lambda when the count is off, which also keeps times[0] from being read on an
        // empty list.
        ASSERT_EQ(times.size(), cap) << route;
        EXPECT_EQ(times[0], 0) << route;
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], spacing) << route << " #" << i;
            // The clock moves in whole seconds, so a repeat may come up to one second late.
            EXPECT_LE(times[i] - times[i - 1], spacing + 1) << route << " #" << i;
        }
    };
    spaced("getConfig", 10, C::PULL_MAX_REQUESTS);
    spaced("getLastTop10", 10, C::PULL_MAX_REQUESTS);
    spaced("getSelfRank", 20, C::RANK_MAX_REQUESTS);  // a few a launch, never 10,000
    EXPECT_EQ(cc().getConfigTryCount, 20);
    EXPECT_EQ(cc().getSelfRankTryCount, C::RANK_MAX_REQUESTS);

    // A success ends the schedule at once; a later failure starts one again.
    cc().getSelfRankTryCount = 0;
    ReplyData("getSelfRank", {{"rank", "not a place"}});
    cc().GetSelfRank();
    Settle();
    Step(21);
    // Two more than the cap: the direct call, and its one repeat, due 20 to 21 s later.
    EXPECT_EQ(Count("getSelfRank"), C::RANK_MAX_REQUESTS + 2u) << "a rank that is no number is a failure";
    // The rank may be a number here or text as in the timeline test. This third request succeeds,
    // so the 60 s that follow, enough for two more repeats, must add none.
    ReplyData("getSelfRank", {{"rank", 12}});
    Step(21);
    EXPECT_EQ(cc()._userData.rank, 12);
    Step(60);
    EXPECT_EQ(Count("getSelfRank"), C::RANK_MAX_REQUESTS + 3u);
}

TEST_F(CashChallengeTest, ANewChallengeClearsTheOldOnesRecordWinnersCountersAndTimers) {
    const double t0 = Now();
    ReplyData("getLastTop10", {{"lastTop10", Winners(4)}});
    ReplyData("getConfig", {{"config", Config("v1", t0 - 100, t0 - 50, t0 + 100, t0 + 4 * 86400)}});
    cc().GetConfig();
    Settle();
    // With the end still ahead the day number is 1, where the fifth pass earns five diamonds and
    // the sixth earns nothing. Six passes therefore give a total of 5.
    for (int i = 0; i < 6; ++i) cc().AddPassLevel(GameType::LineGame);
    Settle();
    ASSERT_EQ(cc().GetTotalDiamond(), 5);
    ASSERT_EQ(cc().lastTop10.size(), 4u);
    ASSERT_EQ(cc().GetTodayFinishedLevel(GameType::LineGame), 6);

    // The same version again: stored anew, nothing else changes.
    ReplyData("getConfig", {{"config", Config("v1", t0 - 100, t0 - 50, t0 + 5 * 86400, t0 + 6 * 86400)}});
    cc().GetConfig();
    Settle();
    EXPECT_EQ(cc().GetTotalDiamond(), 5);
    EXPECT_NE(PlayerPrefs::GetString(C::CASH_CHALLENGE_Config).find(std::to_string(int64_t(t0 + 5 * 86400))),
              std::string::npos);
    EXPECT_TRUE(PlayerPrefs::HasKey(C::CASH_CHALLENGE_UserData));

    // v2 is announced in 500 s; v1's end timer (at +101 s) must not fire on its behalf.
    ReplyData("getLastTop10", {{"lastTop10", json::array()}});
    ReplyData("getConfig", {{"config", Config("v2", t0 + 500, t0 + 600, t0 + 700, t0 + 800)}});
    std::vector<int> heard;
    for (K k : {K::OnChallengeShow, K::OnChallengeEnd})
        Messenger<>::AddListener(k, Messenger<>::Callback::Bind([&heard, k] { heard.push_back(int(k)); }));
    cc().GetConfig();
    Settle();
    EXPECT_EQ(cc().curState, CashChallengeState::None);
    EXPECT_EQ(cc().GetTotalDiamond(), 0);
    EXPECT_EQ(cc().GetPassLevelCount(GameType::LineGame), 0);
    EXPECT_TRUE(cc().lastTop10.empty());
    // The old record is removed rather than written back with zeros.
    EXPECT_FALSE(PlayerPrefs::HasKey(C::CASH_CHALLENGE_UserData));
    EXPECT_EQ(PlayerPrefs::GetString(C::CASH_CHALLENGE_LastTop10), "[]") << "v2's own, empty list";
    EXPECT_EQ(cc().GetTodayDiamond(), 0);
    EXPECT_EQ(cc().GetTodayDiamond(GameType::LineGame), 0);
    EXPECT_EQ(cc().GetTodayFinishedLevel(GameType::LineGame), 0);
    // v2 ends in the future, so its day number is 1 and the target is twelve awards of five.
    EXPECT_EQ(cc().diamondTarget, 60);
    // One request for v1 and one for v2; storing v1 a second time asked for nothing.
    EXPECT_EQ(Count("getLastTop10"), 2u) << "each new challenge asks for its winners";

    cc().GetSelfRank();
    Settle();
    EXPECT_EQ(Bodies("getSelfRank").back()["moneyActivityId"], "v2") << "requests carry the current version";
    // No time has passed since t0, so this stops one second before v2's show at +500 and well past
    // v1's first end at +100. Silence here means that the old timer is gone. Three seconds later
    // just the show has been heard.
    Step(499);
    EXPECT_TRUE(heard.empty());
    Step(3);
    EXPECT_EQ(heard, std::vector<int>{int(K::OnChallengeShow)});
    EXPECT_EQ(cc().curState, CashChallengeState::Show);
}

TEST_F(CashChallengeTest, PassesAwardDiamondsAreStoredAtOnceAndReported) {
    Running();
    std::vector<std::pair<int, bool>> refreshed;
    Messenger<int, bool>::AddListener(K::RefreshDiamond,
                                      Messenger<int, bool>::Callback::Bind(
                                          [&](int n, bool animate) { refreshed.emplace_back(n, animate); }));
    // The first award on day 1 comes at the fifth pass, so this one changes the level count alone.
    cc().AddPassLevel(GameType::FillGame);
    Settle();
    // Stored on the first pass already, though it earned nothing.
    auto stored = json::parse(PlayerPrefs::GetString(C::CASH_CHALLENGE_UserData));
    EXPECT_EQ(stored, json::parse(R"({"levelFinished":{"FillGame":1},"diamondNum":0,"rank":0})"));
    // 25 passes in all. Passes 5, 10, 15, 20 and 21 earn five diamonds each, which makes 25; that
    // this equals the number of passes is chance.
    for (int i = 2; i <= 25; ++i) cc().AddPassLevel(GameType::FillGame);
    Settle();
    EXPECT_EQ(cc().GetTotalDiamond(), 25);
    EXPECT_EQ(cc().GetTodayDiamond(), 25);
    EXPECT_EQ(cc().GetTodayDiamond(GameType::FillGame), 25);
    EXPECT_EQ(cc().GetTodayDiamond(GameType::LineGame), 0);
    // The message carries the new total, not the amount added, and is sent for awards only: five
    // times for 25 passes.
    EXPECT_EQ(refreshed,
              (std::vector<std::pair<int, bool>>{{5, true}, {10, true}, {15, true}, {20, true}, {25, true}}));
    // One report per award, with the numbers sent as text. The level is the pass that earned it,
    // so the fifth report says 21 and not 25, and type "2" stands for FillGame.
    auto reports = Bodies("updateUserInfo");
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0]["UserID"], "p-1");
    EXPECT_EQ(reports[0]["diamonds"], "5");
    EXPECT_EQ(reports[0]["type"], "2");
    EXPECT_EQ(reports[0]["level"], "5");
    EXPECT_EQ(reports[0]["moneyActivityId"], "v1");
    EXPECT_EQ(reports[4]["level"], "21");
    EXPECT_EQ(reports[4]["totalDiamonds"], "25");
    // Passes 22 to 25 earn nothing and send no report, yet they are in the stored record.
    EXPECT_EQ(json::parse(PlayerPrefs::GetString(C::CASH_CHALLENGE_UserData))["levelFinished"]["FillGame"],
              25);
}

TEST_F(CashChallengeTest, ABrokenStoredRecordIsLoggedAndStartsANewOne) {
    // Three kinds of damage: a value of the wrong type, text that is no JSON, and a row whose rank
    // is no number.
    PlayerPrefs::SetString(C::CASH_CHALLENGE_Config, R"({"endTime":"tomorrow"})");
    PlayerPrefs::SetString(C::CASH_CHALLENGE_UserData, "{not json");
    PlayerPrefs::SetString(C::CASH_CHALLENGE_LastTop10, R"([{"rank":"first"}])");
    // With the old controller destroyed, the next cc() makes a new one that reads the stored
    // records, as a new launch would.
    engine::GameObject::DestroyImmediate(cc().gameObject());
    EXPECT_EQ(cc().curState, CashChallengeState::None);
    EXPECT_EQ(cc().GetTotalDiamond(), 0);
    EXPECT_TRUE(cc().lastTop10.empty());
    EXPECT_TRUE(
        env.log().Contains(engine::LogLevel::Warning,
                           "cash challenge: the stored \"cash_challenge_config\" is unreadable; ignored"));
}

// ---- the windows ----

TEST_F(CashChallengeTest, TheHomeButtonOpensTheIntroWhoseButtonOpensTheContentWindow) {
    Running();
    ReplyData("getCurrentTop10", {{"currentTop10", {300, 260, 220, 180, 150, 120, 90, 70, 50, 40}}});
    ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Home_Page, "Contests/CashChallengeButton")));
    ASSERT_TRUE(env.Open(UIWindowType::CashChallenge_Page));
    ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::CashChallenge_Page, "Panel/ChallengeButton")));
    EXPECT_FALSE(env.Open(UIWindowType::CashChallenge_Page));
    // The wait window covers the time until the current top 10 arrives; the content window opens
    // with that reply and the wait window goes.
    EXPECT_TRUE(env.Open(UIWindowType::Loadingwait_Page));
    ASSERT_TRUE(WaitOpen(UIWindowType::CashChallenge_Content_Page));
    EXPECT_FALSE(env.Open(UIWindowType::Loadingwait_Page));
    EXPECT_EQ(Bodies("getCurrentTop10").back()["moneyActivityId"], "v1");
    const auto T = UIWindowType::CashChallenge_Content_Page;
    // This is the day number, not the days remaining: three days are left and it still reads 1.
    EXPECT_EQ(Text(T, "Panel/LeftDay/Value"), "1");
    EXPECT_EQ(Text(T, "Panel/CashAmount/Value"), "1000");
    EXPECT_EQ(Drawn(T, "Panel/RewardTip"), "When you are top 10,you can divide up 1000 Cash.");

    // The end closes it at once.
    Messenger<>::Broadcast<K::OnChallengeEnd>();
    env.driver().Frame();
    EXPECT_FALSE(env.Open(T));
}

TEST_F(CashChallengeTest, TheBarTowardTheTopTenAndItsTips) {
    Running();
    struct Case {
        int diamonds;
        json places;
        double width;
        const char* tip;  // the tip shown
        const char* text;
    };
    const json top = {300, 260, 220, 180, 150, 120, 90, 70, 50, 40};
    // The marks come from the list's ends, 40 for tenth place and 300 for first. With 20 diamonds
    // the tip names 40, and from 40 on it names 300, even once 300 is reached. With an empty list
    // the marks are 1 and 2.
    const Case cases[] = {
        {20, top, 335, "Top10Tip", "Collect 40 to get Top 10."},
        {40, top, 648, "Top1Tip", "Collect 300 to get Top 1."},
        {170, top, 759.25, "Top1Tip", "Collect 300 to get Top 1."},
        {300, top, 870.5, "Top1Tip", "Collect 300 to get Top 1."},
        {1, json::array(), 648, "Top1Tip", "Collect 2 to get Top 1."},
        {0, json::array(), 0, "Top10Tip", "Collect 1 to get Top 10."},
    };
    const auto T = UIWindowType::CashChallenge_Content_Page;
    for (const Case& c : cases) {
        // Sets the total directly, without passes or reports, and the window reads it when it
        // opens.
        cc()._userData.diamondNum = c.diamonds;
        ReplyData("getCurrentTop10", {{"currentTop10", c.places}});
        cc().OpenContentWindow();
        ASSERT_TRUE(WaitOpen(T)) << c.diamonds;
        auto* bar = engine::RectTransform::Of(env.driver().Require(env.P(T, "Panel/Bar/Fill")));
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->sizeDelta().x, static_cast<float>(c.width)) << c.diamonds;
        EXPECT_FLOAT_EQ(bar->sizeDelta().y, 44) << "the height stays";
        // Exactly one of the two tips may be visible, so the other is checked as hidden.
        const std::string other = std::string(c.tip) == "Top10Tip" ? "Top1Tip" : "Top10Tip";
        EXPECT_TRUE(env.driver().IsActive(env.P(T, std::string("Panel/") + c.tip))) << c.diamonds;
        EXPECT_FALSE(env.driver().IsActive(env.P(T, "Panel/" + other))) << c.diamonds;
        EXPECT_EQ(Drawn(T, std::string("Panel/") + c.tip + "/Text"), c.text) << c.diamonds;
        // Closed before the next case, since WaitOpen would otherwise return at once with the old
        // window still open.
        env.ui().CloseWindow(T);
        env.driver().Frame();
    }
    // A failure or a reply without the list closes the wait window and opens nothing.
    for (auto reply : {ScriptedReply::Status(500), ScriptedReply::Json(R"({"code":1,"data":{}})")}) {
        Reply("getCurrentTop10", reply);
        cc().OpenContentWindow();
        // Nothing is expected to open here, so the test waits for the request to end rather than
        // for a window.
        Settle();
        EXPECT_FALSE(env.Open(UIWindowType::Loadingwait_Page));
        EXPECT_FALSE(env.Open(T));
    }
}

TEST_F(CashChallengeTest, TheWinnersOrTenPlaceholderRows) {
    Running();
    ReplyData("getCurrentTop10", {{"currentTop10", json::array()}});
    const auto T = UIWindowType::CashChallenge_Content_Page;
    struct Case {
        int rows;
        int shown;
        const char* secondName;
        const char* secondScore;
    };
    // A single winner is treated like none: ten placeholder rows appear. Four winners are shown as
    // they are, without filling up to ten.
    for (const Case& c :
         {Case{1, 10, "Voxen", "$200"}, Case{4, 4, "Winner 2", "$500"}, Case{0, 10, "Voxen", "$200"}}) {
        cc().lastTop10.clear();
        for (const auto& r : Winners(c.rows)) {
            // Builds the rows as the pull would leave them, dollar sign included, so the list can
            // be set without a request.
            auto row = *CashChallengeRankModel::FromJson(r);
            row.money = "$" + row.money;
            cc().lastTop10.push_back(row);
        }
        cc().OpenContentWindow();
        ASSERT_TRUE(WaitOpen(T));
        int shown = 0;
        auto* list = env.driver().Require(env.P(T, "Panel/List"));
        for (auto* child : list->Children()) shown += child->activeSelf();
        EXPECT_EQ(shown, c.shown) << c.rows;
        EXPECT_FALSE(list->GetChild(0)->activeSelf()) << "the template stays hidden";
        // Child 0 is the template, so rank k sits at child k and the second row is child 2.
        auto* second = list->GetChild(2)->GetComponent<RankItem>();
        EXPECT_EQ(second->_name->text(), c.secondName) << c.rows;
        EXPECT_EQ(second->_level->text(), c.secondScore) << c.rows;
        env.ui().CloseWindow(T);
        env.driver().Frame();
    }
}

TEST_F(CashChallengeTest, TheCollectionRowsAndTheirPlayButton) {
    Running();
    ReplyData("getCurrentTop10", {{"currentTop10", json::array()}});
    // The keys are game types as text, "1" for LineGame and "2" for FillGame, and a best may be a
    // number or text. Jigsaw is left out and must read 0.
    ReplyData("getDayTypeTop", {{"dayTypeTop", {{"1", 45}, {"2", "30"}}}});
    cc().OpenContentWindow();
    ASSERT_TRUE(WaitOpen(UIWindowType::CashChallenge_Content_Page));
    // Five passes on day 1 earn the first award, which is the 5 expected in the day's total and in
    // LineGame's row.
    for (int i = 0; i < 5; ++i) cc().AddPassLevel(GameType::LineGame);
    ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::CashChallenge_Content_Page, "Panel/CollectButton")));
    ASSERT_TRUE(WaitOpen(UIWindowType::CollectionGame_Page));
    EXPECT_FALSE(env.Open(UIWindowType::CashChallenge_Content_Page));
    const auto T = UIWindowType::CollectionGame_Page;
    EXPECT_EQ(Text(T, "Panel/Today/Value"), "5");
    auto* list = env.driver().Require(env.P(T, "Panel/List"));
    ASSERT_EQ(list->Children().size(), GameTypeInfo::GetAllInfoDict().size());
    std::map<GameType, CollectionGameItem*> rows;
    for (auto* child : list->Children())
        if (auto* row = child->GetComponent<CollectionGameItem>()) rows[row->_gameType] = row;
    ASSERT_EQ(rows.size(), GameTypeInfo::GetAllInfoDict().size()) << "one row per game type";
    EXPECT_EQ(rows[GameType::LineGame]->_todayBest->text(), "45");
    EXPECT_EQ(rows[GameType::LineGame]->_getToday->text(), "5");
    EXPECT_EQ(rows[GameType::LineGame]->_target->text(), "60");
    EXPECT_EQ(rows[GameType::FillGame]->_todayBest->text(), "30");
    EXPECT_EQ(rows[GameType::Jigsaw]->_todayBest->text(), "0");
    EXPECT_TRUE(rows[GameType::LineGame]->_lock->activeSelf()) << "fewer than 8 levels finished";

    ASSERT_TRUE(env.driver().Tap(rows[GameType::FillGame]->_play->gameObject()));
    EXPECT_FALSE(env.Open(T)) << "the pop-ups close";
    EXPECT_EQ(LevelStyleManager::Instance()->playType, PlayType::Challenge);
    EXPECT_EQ(LevelStyleManager::Instance()->gameType, GameType::FillGame);
}

TEST_F(CashChallengeTest, AfterTheEndTheButtonShowsTheFailToastOrTheWinnersWindow) {
    const double now = Now();
    // The end is 200 s ago and the claims run for another day, so the first config leads straight
    // to Reward.
    ReplyData("getConfig", {{"config", Config("v1", now - 400, now - 300, now - 200, now + 86400)}});
    cc().GetConfig();
    Settle();
    ASSERT_EQ(cc().curState, CashChallengeState::Reward);
    struct Case {
        int rank;
        bool winner;
    };
    // Tenth place is the last that wins. Rank 0, the value of a new record, counts as not placed.
    for (const Case& c : {Case{11, false}, Case{0, false}, Case{10, true}, Case{3, true}}) {
        cc()._userData.rank = c.rank;
        // The rank was set by hand, so the button has to be told before it shows Fail or Top10.
        Messenger<>::Broadcast<K::OnChallengeRank>();
        EXPECT_EQ(Shown("Contests/CashChallengeButton/Fail"), !c.winner) << c.rank;
        EXPECT_EQ(Shown("Contests/CashChallengeButton/Top10"), c.winner) << c.rank;
        ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Home_Page, "Contests/CashChallengeButton")));
        EXPECT_EQ(env.Open(UIWindowType::CashChallenge_Email_Page), c.winner) << c.rank;
        if (!c.winner) {
            EXPECT_EQ(Toast(), CashChallengeButton::FAILED) << c.rank;
        }
        // Both are closed whichever one opened, so the next case sees only what its own tap brings
        // up.
        env.ui().CloseWindow(UIWindowType::CashChallenge_Email_Page);
        env.ui().CloseWindow(UIWindowType::Lock_Page);
        env.driver().Frame();
    }
    cc()._userData.rank = 3;
    ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Home_Page, "Contests/CashChallengeButton")));
    const auto T = UIWindowType::CashChallenge_Email_Page;
    EXPECT_EQ(Drawn(T, "Panel/RankText"), "You get Top 3");
    EXPECT_EQ(Drawn(T, "Panel/AmountText"), "You have received $ 100");
    EXPECT_EQ(Text(T, "Panel/Card/Text"), "$ 100");
    // The prize table ends at rank 10, so there is no amount to show. The window is closed and
    // opened again so that it reads the new rank.
    cc()._userData.rank = 12;  // no prize for that place
    env.ui().CloseWindow(T);
    env.ui().ShowWindow(T);
    EXPECT_EQ(Text(T, "Panel/Card/Text"), "$ ??");
}

TEST_F(CashChallengeTest, TheWinnersAddressIsCheckedSentOnlyEncryptedAndNeverLogged) {
    const double now = Now();
    ReplyData("getConfig", {{"config", Config("v1", now - 400, now - 300, now - 200, now + 86400)}});
    cc().GetConfig();
    Settle();
    cc()._userData.rank = 2;
    ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Home_Page, "Contests/CashChallengeButton")));
    const auto E = UIWindowType::CashChallenge_Email_Page, I = UIWindowType::Input_Page;
    ASSERT_TRUE(env.driver().Tap(env.P(E, "Panel/EmailButton")));
    ASSERT_TRUE(env.Open(I));
    // The input window is a general one; the address window supplies its titles and checks what is
    // confirmed.
    auto* input = dynamic_cast<InputWindow*>(env.ui().FindWindow(I));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->_bigTitle->text(), "EMAIL");
    EXPECT_EQ(input->_smallTitle->text(), "Enter your Email:");
    auto confirm = [&](const std::string& address) {
        input->_inputField->SetText(address);
        ASSERT_TRUE(env.driver().Tap(env.P(I, "Panel/ConfirmButton")));
        Settle();
    };

    // After a bad address the input window stays open with a toast, so the next one can be typed
    // into the same field.
    for (const char* bad : {"", "ana", "ana@", "ana@mail", "a na@mail.example"}) {
        confirm(bad);
        EXPECT_EQ(Toast(), CashChallengeEmailWindow::BAD_EMAIL) << bad;
        EXPECT_TRUE(env.Open(I)) << bad;
    }
    EXPECT_EQ(Count("sendEmail"), 0u) << "no request without a valid address";

    const std::string address = "winner.two@mail.example";
    Reply("sendEmail", ScriptedReply::Status(500));
    confirm(address);
    EXPECT_EQ(Toast(), CashChallengeEmailWindow::SEND_FAIL);
    EXPECT_TRUE(env.Open(E));
    EXPECT_TRUE(env.Open(I)) << "both stay for another try";
    EXPECT_FALSE(env.Open(UIWindowType::Loadingwait_Page));
    ASSERT_EQ(Count("sendEmail"), 1u);
    // The test's server is plain http on the loopback address, which the endpoint check accepts,
    // so the address can be read in the body.
    EXPECT_EQ(Bodies("sendEmail")[0]["email"], address);
    EXPECT_EQ(Bodies("sendEmail")[0]["moneyActivityId"], "v1");

    // Plain http to another machine: refused before anything leaves.
    InstallServer("http://cash-server.invalid");
    confirm(address);
    EXPECT_EQ(Toast(), CashChallengeEmailWindow::SEND_FAIL);
    EXPECT_TRUE(env.Open(I));
    // Back to the test's server, or the successful try below would be refused as well.
    InstallServer(server.BaseUrl());
    EXPECT_EQ(Count("sendEmail"), 1u);

    // The scripted 500 still holds for this route and has to be replaced for the send to succeed.
    ReplyData("sendEmail", json::object());
    confirm(address);
    EXPECT_EQ(Toast(), CashChallengeEmailWindow::SEND_SUCCESS);
    // The address window goes at once, while the input window stays until its closing animation
    // has played.
    EXPECT_FALSE(env.Open(E));
    EXPECT_TRUE(env.Open(I)) << "closing with its animation";
    env.driver().Seconds(0.5);  // game time; the hand-set clock stays
    EXPECT_FALSE(env.Open(I)) << "closed with its animation";
    // Goes through the whole log, so the failed, the refused and the successful tries are all
    // covered.
    for (const auto& line : env.log().Lines())
        EXPECT_EQ(line.text.find(address), std::string::npos) << "logged: " << line.text;
}

}  // namespace
