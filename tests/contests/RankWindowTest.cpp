// The leaderboard in the window manager on the shipped layouts, its boards from a loopback
// server of the test's own: the home button, the 300 s cache, the 900 s refresh chain, boards
// kept or cleared by a bad reply, the rows, the pinned own row and the friends tab.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/http/NetworkManager.h"
#include "backend/http/QuonClientRequest.h"
#include "backend/sync/ServerGameData.h"
#include "contests/RankItem.h"
#include "contests/RankManager.h"
#include "contests/RankWindow.h"
#include "contests/RegisterContests.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/levels/home/HomeTestSupport.h"
#include "tests/support/http/TestHttpServer.h"

namespace {

using engine::PlayerPrefs;
using nlohmann::json;
using testsupport::ScriptedReply;

// A board of `rows` rows (level 1000 - i at place i + 1), the own entry at `own`.
json Board(int rows, int own, int ownLevel = 3) {
    json list = json::array();
    // Starting from an explicit array keeps the value a list even with no rows. Each row is
    // "level,logo,vip,name", so the first one reads "1000,2,0,Player 1".
    for (int i = 0; i < rows; ++i)
        list.push_back(std::to_string(1000 - i) + ",2,0,Player " + std::to_string(i + 1));
    // The own entry is independent of the rows: with 250 rows and own place 140, the row at that
    // place has level 861 while the own entry says 3. Tests use this to tell which source a text
    // came from.
    return {{"rankList", list},
            {"userRank",
             {{"userId", "p-1"},
              {"userName", "Me"},
              {"userLogo", "1"},
              {"level", ownLevel},
              {"isVip", 0},
              {"activeDate", "2026-01-01 00:00:00"},
              {"rank", own}}}};
}

// Runs the home page and the leaderboard against a local server whose answer each test can change.
// SetBoard and SetFailing act on the next request; a board already held by the client does not
// change with them.
class RankWindowTest : public ::testing::Test {
protected:
    RankWindowTest() {
        RegisterContests();
        server.Start();
        // The handler shares m_board and m_fail with the test body, so both sides go through
        // m_mutex. Paths other than the notify one get no scripted reply from here.
        server.SetHandler([this](const testsupport::RecordedRequest& r) -> std::optional<ScriptedReply> {
            if (r.path != "/v3/usernotify") return std::nullopt;
            std::lock_guard lock(m_mutex);
            if (m_fail) return ScriptedReply::Status(500);
            // The board sits under data and then "Rank"; the tests that call QuestRankSuccess
            // directly pass only that inner object.
            return ScriptedReply::Json(json{{"code", 1}, {"data", {{"Rank", m_board}}}}.dump());
        });
        tarvolen::Network::NetworkConfig c;
        c.type = 0;
        c.domain_personal = server.BaseUrl();
        c.AndroidClientName = "rank_test";
        c.RequestTimeout = 5;
        c.ConnectTimeout = 2;
        tarvolen::Network::NetworkManager::Install(c);
        tarvolen::Network::request_detail::InstallCommonHeaders();
        tarvolen::User_Data u;
        u.UserID = "p-1";
        u.UserName = "serverName1";
        tarvolen::ServerGameData::Instance()->SetUser(u);
        // The default answer has five rows with the own entry at place 4, which is where the "4"
        // expected on the home button comes from.
        SetBoard(Board(5, 4));
        env.ui().ShowWindow(UIWindowType::Home_Page);
        env.driver().Frame();
    }
    void SetBoard(json board) {
        std::lock_guard lock(m_mutex);
        m_board = std::move(board);
    }
    void SetFailing(bool on) {
        std::lock_guard lock(m_mutex);
        m_fail = on;
    }
    // Counts requests received, failed ones included, so a test with one failure and one success
    // expects 2.
    size_t Notifies() {
        size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path == "/v3/usernotify";
        return n;
    }
    // Frames with real pauses until `done`.
    bool Until(const std::function<bool()>& done) {
        // The pauses give the real network exchange time to finish, which running frames alone
        // would not. The limit is 3000 rounds of at least 1 ms, so a condition that is not met
        // fails after some seconds and does not hang.
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            env.driver().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Checks once more, since the last frame may have met the condition.
        return done();
    }
    std::string R(const std::string& child) { return env.P(UIWindowType::Rank_Page, "Panel/" + child); }
    std::string HomeRankText() {
        return env.driver().TextOf(env.P(UIWindowType::Home_Page, "Button_rank/Text/Label"));
    }
    bool RankOpen() { return env.Open(UIWindowType::Rank_Page); }
    void TapHomeButton() { ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Home_Page, "Button_rank"))); }
    // Opens from home and waits for the window.
    void OpenFromHome() {
        // A fatal assertion inside a helper leaves only that helper, so after a failed tap this
        // function still goes on to wait for the window.
        TapHomeButton();
        ASSERT_TRUE(Until([&] { return RankOpen(); }));
        env.driver().Frame(2);  // the list fills at the end of a frame
    }
    void Close() {
        env.ui().CloseWindow(UIWindowType::Rank_Page);
        env.driver().Frame();
    }
    // Takes a 0-based child index, so with the list at its top Row(3) is the row of place 4.
    RankItem* Row(int i) {
        auto* content = env.driver().Require(R("List/Viewport/Content"));
        return content ? content->GetChild(i)->GetComponent<RankItem>() : nullptr;
    }
    // A missing text gives a visible marker, so the comparison fails with a message and does not
    // dereference null.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "(none)"; }
    // An image under a hidden parent counts as not shown, even if its own switch is on.
    static bool Shown(const engine::Ref<engine::Image>& i) {
        return i && i->gameObject()->activeInHierarchy();
    }

    // Declared before env, so it is built first and still exists while the environment is torn
    // down.
    testsupport::TestHttpServer server;
    hometest::HomeEnv env;
    std::mutex m_mutex;
    json m_board;
    bool m_fail = false;
};

TEST_F(RankWindowTest, TheHomeButtonOpensTheBoardAndASecondOpeningWithin300sUsesIt) {
    EXPECT_EQ(HomeRankText(), "--") << "before the first board";
    OpenFromHome();
    EXPECT_EQ(Notifies(), 1u);
    EXPECT_TRUE(levelstest::Logged("rank_try", "action", "show"));
    EXPECT_TRUE(levelstest::Logged("rank_success", "action", "show"));
    EXPECT_EQ(HomeRankText(), "4");
    // The self report rides with the request.
    auto body = json::parse(server.Requests().back().body);
    // The report is JSON text held in a string of the body, so its quotes appear escaped once the
    // body is dumped.
    EXPECT_NE(body.dump().find(R"(\"userName\":\"tamberosk_erverName1\")"), std::string::npos) << body.dump();

    Close();
    // Without this the events of the first opening would satisfy the checks on the second.
    levelstest::RecordedEvents().clear();
    env.driver().Seconds(299);
    OpenFromHome();
    EXPECT_EQ(Notifies(), 1u) << "a board of 299 s is shown without a request";
    EXPECT_TRUE(levelstest::Logged("rank_try", "action", "show"));
    EXPECT_TRUE(levelstest::Logged("rank_success", "action", "show"));

    Close();
    // 299 + 2 s puts the board past 300 s only if its age runs from the request. Had the cached
    // opening renewed it, the age would be about 2 s and no request would follow.
    env.driver().Seconds(2);
    OpenFromHome();
    EXPECT_EQ(Notifies(), 2u) << "past 300 s it asks again";
}

TEST_F(RankWindowTest, AFailedRequestShowsTheNetworkToastAndDoesNotCountAsFresh) {
    SetFailing(true);
    TapHomeButton();
    // Checked right after the tap, before any waiting, so the loading page has to appear with the
    // request and not with its reply.
    EXPECT_TRUE(env.Open(UIWindowType::Loadingwait_Page));
    ASSERT_TRUE(Until([&] { return env.Open(UIWindowType::Lock_Page); }));
    EXPECT_FALSE(RankOpen());
    EXPECT_EQ(env.driver().TextOf(env.P(UIWindowType::Lock_Page, "Panel/Text")),
              "Network error, please try again later.");
    SetFailing(false);
    env.ui().CloseWindow(UIWindowType::Lock_Page);
    OpenFromHome();
    // One failed request plus one successful one; had the failure counted as fresh, the second
    // opening would have sent nothing.
    EXPECT_EQ(Notifies(), 2u) << "the failed refresh did not make the cache fresh";
}

TEST_F(RankWindowTest, AMalformedRowKeepsTheBoardAndAMissingKeyClearsIt) {
    OpenFromHome();
    Close();
    auto* ranks = RankManager::Instance();
    auto held = ranks->m_GlobalRank;
    ASSERT_NE(held, nullptr);
    // Handed straight to the reply handler, without the server. Both keys are present, so the
    // broken row is the only reason to refuse this board.
    ranks->QuestRankSuccess(
        json{{"Rank", {{"rankList", {"1,2,0,A", "broken row"}}, {"userRank", json::object()}}}});
    EXPECT_EQ(ranks->m_GlobalRank, held);
    EXPECT_EQ(HomeRankText(), "4");
    // Here userRank is missing. RankShow::Parse returns null for this as well as for a broken row,
    // yet the outcome differs: a broken row keeps the old board, a missing key drops it and resets
    // the home label.
    ranks->QuestRankSuccess(json{{"Rank", {{"rankList", json::array()}}}});
    EXPECT_EQ(ranks->m_GlobalRank, nullptr);
    EXPECT_EQ(HomeRankText(), "--");
    // A reply without the board's key changes nothing.
    ranks->QuestRankSuccess(json{{"Other", 1}});
    EXPECT_EQ(ranks->m_GlobalRank, nullptr);
}

TEST_F(RankWindowTest, OneRefreshChainEvery900sHoweverOftenTheRecordArrives) {
    Messenger<>::Broadcast<MessageDefines::GameDataGet>();
    Messenger<>::Broadcast<MessageDefines::GameDataGet>();
    // Waits for the label as well as the count, because a request is counted on arrival, before
    // the client has handled its reply.
    ASSERT_TRUE(Until([&] { return Notifies() >= 2 && HomeRankText() == "4"; }));
    env.driver().Frame(5);
    EXPECT_EQ(Notifies(), 2u) << "each arrival refreshes once";
    env.driver().Seconds(899);
    EXPECT_EQ(Notifies(), 2u);
    env.driver().Seconds(2);
    ASSERT_TRUE(Until([&] { return Notifies() >= 3; }));
    env.driver().Frame(5);
    // Two broadcasts that each started a chain would bring the count to 4. The extra frames before
    // this check give a second request the chance to show up.
    EXPECT_EQ(Notifies(), 3u) << "one chain, not two";
}

TEST_F(RankWindowTest, AHundredRowsOfTwoHundredFiftyAndTheOwnPlaceOnlyPinned) {
    SetBoard(Board(250, 140));
    OpenFromHome();
    auto* scroll = env.driver().Get<DynamicScroll>(R("List"));
    // The list stops at 100 rows although the server sent 250.
    EXPECT_EQ(scroll->maxProcess(), 100);
    auto* first = Row(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Shown(first->_rankImage));
    // The first places show a medal picture chosen by place in place of the number; from place 4
    // on the number is shown and the medal hidden.
    EXPECT_EQ(first->_rankImage->sprite()->path, "Sprites/rank/1");
    EXPECT_FALSE(first->_rankText->gameObject()->activeInHierarchy());
    EXPECT_EQ(TextOf(first->_name), "Player 1");
    EXPECT_EQ(TextOf(first->_level), "1000");
    EXPECT_EQ(TextOf(Row(3)->_rankText), "4");
    EXPECT_FALSE(Shown(Row(3)->_rankImage));
    auto* pinned = env.driver().Get<RankItem>(R("SelfRank"));
    EXPECT_TRUE(pinned->gameObject()->activeInHierarchy());
    // Place 140 lies beyond the 100 listed rows, so the pinned row is the only one that can show
    // it. Its level 3 comes from the own entry, not from the row text.
    EXPECT_EQ(TextOf(pinned->_rankText), "140");
    EXPECT_EQ(TextOf(pinned->_level), "3");
    EXPECT_TRUE(pinned->originBg->activeSelf());
    EXPECT_FALSE(pinned->blueBg->activeSelf());
}

TEST_F(RankWindowTest, AnEmptyBoardShowsOneDashRow) {
    SetBoard(Board(0, 0));
    OpenFromHome();
    // A board without rows is still a valid one, so the list shows a single placeholder row and
    // does not stay blank.
    EXPECT_EQ(env.driver().Get<DynamicScroll>(R("List"))->maxProcess(), 1);
    auto* row = Row(0);
    EXPECT_EQ(TextOf(row->_rankText), "--");
    EXPECT_EQ(TextOf(row->_name), "--");
    EXPECT_EQ(TextOf(row->_level), "0");
    auto* pinned = env.driver().Get<RankItem>(R("SelfRank"));
    EXPECT_EQ(TextOf(pinned->_rankText), "--") << "own place 0";
    EXPECT_EQ(HomeRankText(), "--");
}

TEST_F(RankWindowTest, TheOwnRowInViewHidesThePinnedOne) {
    // The locally stored name must win over both "Me" in the own entry and "Player 2" in the row
    // text.
    PlayerPrefs::SetString("SettingUserName", "My <b>Name</b>");
    SetBoard(Board(8, 2));
    OpenFromHome();
    auto* own = Row(1);
    EXPECT_EQ(own->_rankImage->sprite()->path, "Sprites/rank/2");
    EXPECT_EQ(TextOf(own->_name), "My <b>Name</b>");
    // With rich text on, the tags in a name would be taken as formatting and would not be
    // displayed as typed.
    EXPECT_FALSE(own->_name->supportRichText()) << "a player's name is plain text";
    EXPECT_TRUE(own->originBg->activeSelf());
    EXPECT_TRUE(Row(0)->blueBg->activeSelf());
    env.driver().Frame(2);
    EXPECT_FALSE(env.driver().IsActive(R("SelfRank"))) << "the own row is in view";
}

TEST_F(RankWindowTest, PlacesAndTheFriendsTab) {
    OpenFromHome();
    auto* window = dynamic_cast<RankWindow*>(env.ui().FindWindow(UIWindowType::Rank_Page));
    ASSERT_NE(window, nullptr);
    RankItem* pinned = window->_selfRank.Get();
    ASSERT_NE(pinned, nullptr);
    struct Case {
        int place;
        const char* text;  // the place text; empty: a medal instead
    };
    // Covers both sides of the medal limit, 3 and 4, and shows that zero and negative places read
    // as "--" and do not look for a medal.
    for (const Case& c : {Case{0, "--"}, Case{-1, "--"}, Case{4, "4"}, Case{3, ""}}) {
        pinned->SetItemInfo("x", c.place, "1", nullptr, false, true);
        // Reads each object's own switch, so the result does not depend on whether the pinned row
        // itself is visible at the time.
        EXPECT_EQ(pinned->_rankText->gameObject()->activeSelf(), *c.text != 0) << c.place;
        EXPECT_EQ(pinned->_rankImage->gameObject()->activeSelf(), *c.text == 0) << c.place;
        if (*c.text) {
            EXPECT_EQ(TextOf(pinned->_rankText), c.text);
        }
    }

    ASSERT_TRUE(env.driver().Tap(R("FriendTab")));
    EXPECT_TRUE(env.Open(UIWindowType::Lock_Page));
    EXPECT_EQ(env.driver().TextOf(env.P(UIWindowType::Lock_Page, "Panel/Text")), "Coming soon!");
    // The tab only brings up the message: the shown area stays 1 and the list remains in place.
    EXPECT_EQ(window->m_nShowArea, 1);
    EXPECT_TRUE(env.driver().IsActive(R("List")));
    EXPECT_FALSE(env.driver().IsActive(R("FacebookArea")));
}

}  // namespace
