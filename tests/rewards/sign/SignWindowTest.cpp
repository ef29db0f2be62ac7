// The sign-in window on the game's layout against a loopback server: what a press sends, what a
// reply pays through the reward popup, the countdown once today's sign-ins are used, a video
// whose report failed, a day count out of range, and the local guess before the server answers.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/sync/SignInState.h"
#include "engine/storage/PlayerPrefs.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"
#include "rewards/RewardWindow.h"
#include "rewards/sign/RegisterSign.h"
#include "rewards/sign/SignManager.h"
#include "rewards/sign/SignWindow.h"
#include "tests/backend/BackendTest.h"
#include "tests/rewards/RewardsTest.h"

namespace {

using json = nlohmann::json;
using testsupport::ScriptedReply;
using T = UIWindowType;

// Builds the reply to an accepted sign-in. The days value is the count the server claims
// afterwards, which lets a test give it a different value from the local count and see which one
// wins.
std::string SignAccepted(int days) {
    return json{{"code", 1}, {"data", {{"user_data", {{"status", 1}, {"signDays", days}}}}}}.dump();
}

// Runs the sign-in window against a server shared between tests. Members are built in declaration
// order, so the registration has happened by the time the rewards environment is created, and the
// constructor body then swaps the network setup that environment left in place.
class SignWindowTest : public ::testing::Test {
protected:
    SignWindowTest() {
        // The requests go to the test's own loopback server instead of the kept transport.
        tarvolen::Network::NetworkManager::ResetInstance();
        engine::net::HttpClient::SetInstance(nullptr);
        tarvolen::Network::NetworkManager::Install(betest::LoopbackConfig(server.BaseUrl()));
        // The server outlives a single test, so earlier requests and unused scripted replies must
        // go; the tests count the bodies they find.
        server.Reset();
    }
    ~SignWindowTest() override {
        // Whatever is still on its way ends now, before the windows go.
        tarvolen::Network::NetworkManager::ResetInstance();
        engine::net::HttpClient::SetInstance(nullptr);
        // One frame lets whatever the reset ended be handled while the windows still exist, since
        // rw is destroyed only after this body.
        rw.driver().Frame();
    }

    // Mind the order: the day count sits between the two flags. Tests call this before Open, so
    // that the window is drawn from these values.
    void SetStatus(int canSign, int days, int canAd) {
        tarvolen::SignInState::Current() = {canSign, days, canAd, 1};
    }
    SignWindow* Open() {
        auto* w = rw.ui().ShowWindow<SignWindow>(T::Sign_Page);
        rw.driver().Frame();
        return w;
    }
    // The limit is real time, not the test clock, because the reply comes over a real connection.
    // The condition is checked before the first frame, so one that already holds returns at once.
    bool WaitFor(const std::function<bool()>& done, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            rw.driver().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::vector<json> SignBodies() const {
        std::vector<json> out;
        for (const auto& r : server.Requests())
            if (r.path == "/v2/sign") out.push_back(json::parse(r.body));
        return out;
    }
    RewardWindow* Popup() { return dynamic_cast<RewardWindow*>(rw.ui().FindWindow(T::Reward_Page)); }
    bool PopupOpen() { return rw.ui().GetWindowIsOpen(T::Reward_Page); }
    // Confirms the popup with whichever confirm button it shows.
    void Confirm() {
        RewardWindow* p = Popup();
        ASSERT_NE(p, nullptr);
        engine::GameObject* single = p->confirmSingleButton->gameObject();
        rw.driver().Tap(single->activeInHierarchy() ? single : p->confirmButton->gameObject());
        rw.driver().Frame(2);
    }
    // The index counts from zero, so Day6 is the last of the seven.
    std::string Day(int i) const { return rw.P(T::Sign_Page, "Panel/Days/Day" + std::to_string(i)); }
    std::string Video() const { return rw.P(T::Sign_Page, "Panel/VideoButton"); }
    int Shows() { return static_cast<int>(rw.kit.Shows()); }

    testsupport::TestHttpServer& server = betest::Server();
    // Before the window environment, which preloads the sign-in window.
    [[maybe_unused]] bool m_registered = (RegisterSign(), true);
    rwtest::RewardsEnv rw;
};

// Day 6 of the sign-in table holds 100 gold and 2 hints. The popups hand them out one after the
// other, so the hint count may move only after the first confirm.
TEST_F(SignWindowTest, DaySixPaysItsGoldThenItsHintsInASecondPopup) {
    server.Script("/v2/sign", ScriptedReply::Json(SignAccepted(7)));
    SetStatus(1, 6, 1);
    ASSERT_NE(Open(), nullptr);
    const int gold = GoldManager::Instance()->GetGold(), items = ItemManager::Instance()->GetItemCount();
    ASSERT_TRUE(rw.driver().Tap(Day(6)));
    ASSERT_TRUE(WaitFor([&] { return PopupOpen(); }));
    ASSERT_EQ(SignBodies().size(), 1u);
    EXPECT_EQ(SignBodies()[0]["signType"], 0);
    EXPECT_EQ(GoldManager::Instance()->GetGold(), gold + 100);
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items) << "the hints wait for the first popup";
    Confirm();
    ASSERT_TRUE(PopupOpen()) << "the second popup";
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items + 2);

    SignManager* m = SignManager::Instance();
    EXPECT_EQ(m->currCanSign(), 2);
    // The server claimed 7 in its reply, yet the count stays at 6, in the manager and in the
    // stored value.
    EXPECT_EQ(m->allSignCount(), 6) << "a plain sign-in does not move the count";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SignManager::ALL_SIGN_COUNT), 6);
    // Only the date and the "T" are compared, because the time of day depends on how many frames
    // have passed.
    EXPECT_EQ(engine::PlayerPrefs::GetString(SignManager::LAST_SIGN_DATE).substr(0, 11), "2026-01-01T");
    const auto events = rwtest::Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "sign_reward action show"), events.end());
    rw.driver().Seconds(0.5);
    EXPECT_FALSE(rw.ui().GetWindowIsOpen(T::Sign_Page));
}

// With both sign-ins open, one video press sends type 2. On day 2 that pays the video table's 100
// gold and the sign-in table's single hint, and both flags end up used.
TEST_F(SignWindowTest, AVideoWithThePlainSignInOpenSendsBothAndPaysBothTables) {
    server.Script("/v2/sign", ScriptedReply::Json(SignAccepted(3)));
    int heardOff = 0;
    // Adding !on counts only the messages that switch the badge off.
    Messenger<bool>::AddListener(MessageDefines::ShowSignNewIcon,
                                 Messenger<bool>::Callback::Bind([&](bool on) { heardOff += !on; }));
    SetStatus(1, 2, 0);
    rw.AdReady(true);
    rw.kit.Ends(engine::platform::AdShowOutcome::Reward);
    ASSERT_NE(Open(), nullptr);
    const int gold = GoldManager::Instance()->GetGold(), items = ItemManager::Instance()->GetItemCount();
    ASSERT_TRUE(rw.driver().Tap(Video()));
    ASSERT_TRUE(WaitFor([&] { return PopupOpen(); }));
    EXPECT_EQ(SignBodies().at(0)["signType"], 2);
    EXPECT_EQ(GoldManager::Instance()->GetGold(), gold + 100) << "the video table's gold first";
    Confirm();
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items + 1) << "then the sign-in table's hint";
    SignManager* m = SignManager::Instance();
    EXPECT_EQ(m->currCanSign(), 2);
    EXPECT_EQ(m->currCanAd(), 1);
    EXPECT_EQ(m->allSignCount(), 3) << "a video sign-in takes the server's count";
    EXPECT_GE(heardOff, 1);
}

// The video is still open, so CanSend alone would allow a request for this status. A press on the
// day must be held back because the plain sign-in is used, and the window stays open.
TEST_F(SignWindowTest, ADayPressWhileTheVideoIsOpenButTheSignInUsedIsNotSent) {
    SetStatus(2, 4, 0);
    ASSERT_NE(Open(), nullptr);
    rw.driver().Tap(Day(4));
    rw.driver().Frame(3);
    EXPECT_TRUE(SignBodies().empty());
    EXPECT_TRUE(rw.ui().GetWindowIsOpen(T::Sign_Page));
}

TEST_F(SignWindowTest, BothUsedTodayShowsTheCountdownInsteadOfTheVideo) {
    SetStatus(2, 3, 1);
    SignWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->timeButton->gameObject()->activeSelf());
    EXPECT_FALSE(w->adButton->gameObject()->activeSelf());
    const std::string text = w->timeButton->controller->_timeText->text();
    // The compared text is "Next in", a line break and 23:59:5, fifteen characters in all. The
    // last digit of the seconds is left out because the clock has moved on a little since the day
    // began.
    EXPECT_EQ(text.substr(0, 15), "Next in\n23:59:5") << "the day has just begun on the test clock: " << text;

    // With the video open again the countdown gives way to the video button. The window is closed
    // and reopened so that it draws the new status.
    SetStatus(2, 3, 0);
    rw.ui().CloseWindow(T::Sign_Page);
    w = Open();
    EXPECT_FALSE(w->timeButton->gameObject()->activeSelf());
    EXPECT_TRUE(w->adButton->gameObject()->activeSelf());
    EXPECT_EQ(w->adButton->text->text(), "+30");
}

TEST_F(SignWindowTest, AWatchedVideoWhoseReportFailedIsReportedOnTheNextPress) {
    // Replies are used in the order they are scripted: the first report fails with status 500, the
    // second is accepted.
    server.Script("/v2/sign", ScriptedReply::Status(500));
    server.Script("/v2/sign", ScriptedReply::Json(SignAccepted(2)));
    SetStatus(2, 1, 0);
    rw.AdReady(true);
    rw.kit.Ends(engine::platform::AdShowOutcome::Reward);
    SignWindow* w = Open();
    ASSERT_TRUE(rw.driver().Tap(Video()));
    ASSERT_TRUE(WaitFor([&] { return rw.ui().GetWindowIsOpen(T::Lock_Page); })) << "the Net_tip toast";
    rw.driver().Seconds(0.5);
    EXPECT_FALSE(rw.ui().GetWindowIsOpen(T::Sign_Page));
    // The reward is still owed after the window closes. The window object is kept when closed, and
    // w is used again after the reopen, so the pending report lives on in it.
    EXPECT_TRUE(w->VideoAwaitingReport());
    EXPECT_EQ(SignBodies().size(), 1u);

    Open();
    EXPECT_TRUE(w->adButton->button()->interactable()) << "the video button stays usable";
    const int gold = GoldManager::Instance()->GetGold();
    // This press sends the owed report instead of starting a video. The plain sign-in is used, so
    // the type is 1 and only the video table pays.
    ASSERT_TRUE(rw.driver().Tap(Video()));
    ASSERT_TRUE(WaitFor([&] { return PopupOpen(); }));
    EXPECT_EQ(Shows(), 1) << "no second video";
    ASSERT_EQ(SignBodies().size(), 2u);
    EXPECT_EQ(SignBodies()[1]["signType"], 1);
    EXPECT_EQ(GoldManager::Instance()->GetGold(), gold + 30) << "day 1 of the video table";
    EXPECT_FALSE(w->VideoAwaitingReport());
}

// A count of 9 matches none of the days 0 to 6, so there is no reward to look up. The request is
// still sent and accepted, and the sign-in counts as used although nothing is paid.
TEST_F(SignWindowTest, ADayCountOutsideTheWeekPaysNothingAndTheWindowStaysUsable) {
    server.Script("/v2/sign", ScriptedReply::Json(SignAccepted(10)));
    SetStatus(1, 9, 0);
    rw.AdReady(true);
    rw.kit.Ends(engine::platform::AdShowOutcome::Reward);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(rw.env.log.Contains(engine::LogLevel::Warning, "outside the seven days; no day is today's"));
    ASSERT_TRUE(rw.driver().Tap(Video()));
    // No popup will ever open here, so the warning is the only sign that the reply has been
    // handled.
    ASSERT_TRUE(WaitFor([&] { return rw.env.log.Contains(engine::LogLevel::Warning, "nothing is paid"); }));
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(SignManager::Instance()->currCanSign(), 2);
}

// SaveSignData(false) falls back on the stored date. A date before today, no date or an unreadable
// one opens both sign-ins (1 and 0), while today's date sets both flags to -1. The stored day
// count is kept either way.
TEST_F(SignWindowTest, BeforeTheServerAnswersTheLastSignDateDecides) {
    struct Case {
        const char* stored;  // null: never signed
        int canSign;
        bool warned;
    };
    const Case cases[] = {
        {nullptr, 1, false},
        {"2025-12-31T23:30:00Z", 1, false},  // opened on 1 January
        {"2026-01-01T00:00:00Z", -1, false},
        {"12/31/2025 23:30:00", 1, true},
    };
    SignManager* m = SignManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Removing the key keeps one case's date out of the next and leaves it truly absent for
        // the null case. The log is cleared below for the same reason, so a warning belongs to the
        // current case.
        engine::PlayerPrefs::DeleteKey(SignManager::LAST_SIGN_DATE);
        if (c.stored) engine::PlayerPrefs::SetString(SignManager::LAST_SIGN_DATE, c.stored);
        engine::PlayerPrefs::SetInt(SignManager::ALL_SIGN_COUNT, 4);
        rw.env.log.Clear();
        m->SaveSignData(false);
        EXPECT_EQ(m->currCanSign(), c.canSign);
        EXPECT_EQ(m->currCanAd(), c.canSign == 1 ? 0 : -1);
        EXPECT_EQ(m->allSignCount(), 4);
        EXPECT_EQ(m->receiveNetInfo(), -1);
        EXPECT_EQ(rw.env.log.Contains(engine::LogLevel::Warning, "is not a date"), c.warned);
    }

    // The badge: on once while signing is open; off is sent again until it comes on.
    std::vector<bool> heard;
    Messenger<bool>::AddListener(MessageDefines::ShowSignNewIcon,
                                 Messenger<bool>::Callback::Bind([&](bool on) { heard.push_back(on); }));
    // The flags are set directly from here on, so CheckBadge is tested without a request. The
    // second check finds the badge already on and sends nothing.
    m->currCanSign() = 1;
    m->CheckBadge();
    m->CheckBadge();
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_TRUE(m->NeedShowNew());
    m->currCanSign() = 2;
    // An open video counts for the badge only when one can be shown, and this test never made one
    // ready. The badge therefore goes off, with one message for the two checks.
    m->currCanAd() = 0;  // the video is open, but none is ready
    m->CheckBadge();
    EXPECT_FALSE(m->NeedShowNew());
    m->CheckBadge();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    m->currCanAd() = 1;
    m->CheckBadge();
    EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "nothing new to say";
}

}  // namespace
