// The cash challenge in the booted game, its server a loopback one of the test's own: each window
// opened from where a player opens it (home's button, the intro's button, the content window's
// collect button, home's button after the end for a winner), drawn in English and in simplified
// Chinese (cash_*.png in the build folder, for a person to look at).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/http/NetworkManager.h"
#include "backend/http/QuonClientRequest.h"
#include "contests/CashChallengeController.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/FunctionGates.h"
#include "online/TimeHelper.h"
#include "tests/app/StartupTestSupport.h"
#include "tests/app/UiPicture.h"
#include "tests/support/http/TestHttpServer.h"

namespace {

using nlohmann::json;
using startuptest::StartupEnv;
using startuptest::WindowChild;
using testsupport::ScriptedReply;

// Takes four times in UTC seconds and casts them to whole numbers, so the JSON holds integers and
// not fractions. The ten prizes are keyed "1" to "10" by place and add up to 1000, the figure
// given as totalMoney; keep the two in step.
json Config(double show, double start, double end, double rewardEnd) {
    json prizes = json::object();
    const int money[] = {500, 200, 100, 50, 40, 30, 25, 20, 20, 15};
    for (int k = 1; k <= 10; ++k) prizes[std::to_string(k)] = money[k - 1];
    return {{"config",
             {{"rewardConfig", prizes},
              {"rewardEndTime", static_cast<int64_t>(rewardEnd)},
              {"activityVersion", "2026-w1"},
              {"nextTime", 0},
              {"totalMoney", 1000},
              {"startTime", static_cast<int64_t>(start)},
              {"showTime", static_cast<int64_t>(show)},
              {"endTime", static_cast<int64_t>(end)}}}};
}

// Diamonds fall by 30 a place, from 420 to 150, the same figures the handler gives for
// getCurrentTop10. Money is sent as text: 500, 250 and 166 for the first three (whole-number
// division), then 34 down to 22. Indexes 1, 5 and 9 are VIPs and the logos run from 1 to 6 and
// start again, so the pictures get rows of both kinds.
json Winners() {
    const char* names[] = {"Mira",  "Tobias", "星河",  "Anouk", "Kenji",
                           "Lucía", "Oskar",  "Priya", "Sven",  "Yara"};
    json list = json::array();
    for (int i = 0; i < 10; ++i)
        list.push_back({{"rank", i + 1},
                        {"userName", names[i]},
                        {"userId", "w" + std::to_string(i)},
                        {"userLogo", std::to_string(i % 6 + 1)},
                        {"isVip", i % 4 == 1 ? 1 : 0},
                        {"diamonds", 420 - 30 * i},
                        {"money", std::to_string(i < 3 ? 500 / (i + 1) : 40 - 2 * i)}});
    return list;
}

class CashChallengeBoot : public ::testing::TestWithParam<const char*> {
protected:
    // The server has to be started before its BaseUrl is read into the network configuration. Call
    // this before Challenge(), whose wait for the winners needs the handler to be answering.
    void Launch() {
        ASSERT_TRUE(env.LaunchToMain());
        UIManager::Instance()->CloseAllPopUpWindow();
        env.Frame();
        server.Start();
        // Captures nothing, so it shares no state with the fixture while requests are served. A
        // path it does not name still gets code 1 with an empty object.
        server.SetHandler([](const testsupport::RecordedRequest& r) -> std::optional<ScriptedReply> {
            auto data = [](json d) { return ScriptedReply::Json(json{{"code", 1}, {"data", d}}.dump()); };
            if (r.path == "/v3/getCurrentTop10")
                return data({{"currentTop10", {420, 390, 360, 330, 300, 270, 240, 210, 180, 150}}});
            if (r.path == "/v3/getDayTypeTop")
                return data({{"dayTypeTop", {{"1", 60}, {"2", 45}, {"3", 30}}}});
            if (r.path == "/v3/getLastTop10") return data({{"lastTop10", Winners()}});
            // Second place makes the player a winner; the email test waits for this very number.
            if (r.path == "/v3/getSelfRank") return data({{"rank", 2}});
            return data(json::object());
        });
        tarvolen::Network::NetworkConfig c;
        c.type = 0;
        c.domain_personal = server.BaseUrl();
        c.AndroidClientName = "cash_test";
        c.RequestTimeout = 5;
        c.ConnectTimeout = 2;
        tarvolen::Network::NetworkManager::Install(c, engine::net::CreateCurlHttpClient());
        tarvolen::Network::request_detail::InstallCommonHeaders();
        LanguagesController::Instance()->ChangeLanguage(GetParam());
        // The player has opened the feature before.
        FunctionGates::SetRecordFuncClicked(
            WindowChild(UIWindowType::Home_Page, "Contests/CashChallengeButton"),
            ENUM_FUNCTION_UNLOCK::CASH_CHALLENGE);
    }
    // A challenge in its `state`, as the server's configuration sets it.
    void Challenge(CashChallengeState state) {
        const double now = TimeHelper::GetLocalUTCSeconds();
        const double day = 86400;
        auto* cc = CashChallengeController::Instance();
        // Start: began 12 hours ago and ends in two and a half days. Otherwise: ended 8 hours ago
        // (86400 / 3 = 28800 seconds), with the reward time open for one more day. Only Start and
        // Reward can be asked for, as another value would take the second branch and fail the
        // check of curState.
        if (state == CashChallengeState::Start)
            cc->OnConfigReply(Config(now - day, now - day / 2, now + 2.5 * day, now + 3.5 * day));
        else
            cc->OnConfigReply(Config(now - 4 * day, now - 3 * day, now - day / 3, now + day));
        ASSERT_EQ(cc->curState, state);
        // The state is there as soon as the configuration is handled, but the winners come over
        // HTTP, so frames must run until all ten are in.
        ASSERT_TRUE(WaitFor([&] { return cc->lastTop10.size() == 10; }));
        // Show home again: its button shows the state.
        UIManager::Instance()->ShowWindow(UIWindowType::Home_Page);
        env.Frame();
    }
    // Runs up to 3000 frames, sleeping a millisecond after each so that the server gets real time
    // to answer. A condition that already holds costs no frame, and the last check catches one met
    // by the final frame.
    bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            env.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool WaitOpen(UIWindowType type) {
        return WaitFor([type] { return UIManager::Instance()->GetWindowIsOpen(type); });
    }
    // Saves two pictures, such as cash_home_English and cash_home_English_1080.png. The predicate
    // is never true, so the run goes to its limit of 90. Only the first picture is checked for
    // colours.
    void Shoot(const std::string& name) {
        env.RunUntil([] { return false; }, 90);  // the opening animation ends, the countdowns tick
        const std::string file = "cash_" + name + "_" + GetParam();
        auto shot = uipicture::Draw(file);
        EXPECT_GT(shot.DistinctColours(), 8u) << "not a blank picture";
        auto p = engine::render::Painter::CreateOffscreen(1080, 1920);
        p->Clear(engine::Color(0, 0, 0, 1));
        engine::render::DrawUi(*p, engine::render::Letterbox::Fit(1080, 1920));
        p->Present();
        p->SavePng(std::string(GAME_BINARY_DIR) + "/" + file + "_1080.png");
    }

    // Declared before the server, so destroyed after it.
    StartupEnv env;
    testsupport::TestHttpServer server;
};

// Each tap needs the window opened by the tap before it, hence the asserts: a window that fails to
// open ends the test there.
TEST_P(CashChallengeBoot, WhileRunningHomeOpensTheIntroContentAndCollection) {
    Launch();
    Challenge(CashChallengeState::Start);
    auto* cc = CashChallengeController::Instance();
    for (int i = 0; i < 21; ++i) cc->AddPassLevel(GameType::LineGame);
    Shoot("home");
    env.Tap(WindowChild(UIWindowType::Home_Page, "Contests/CashChallengeButton"));
    ASSERT_TRUE(WaitOpen(UIWindowType::CashChallenge_Page));
    Shoot("intro");
    env.Tap(WindowChild(UIWindowType::CashChallenge_Page, "Panel/ChallengeButton"));
    ASSERT_TRUE(WaitOpen(UIWindowType::CashChallenge_Content_Page));
    Shoot("content");
    env.Tap(WindowChild(UIWindowType::CashChallenge_Content_Page, "Panel/CollectButton"));
    ASSERT_TRUE(WaitOpen(UIWindowType::CollectionGame_Page));
    // Opening the collection must also have closed the content window, with no further frame
    // allowed for it.
    EXPECT_FALSE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::CashChallenge_Content_Page));
    Shoot("collection");
}

TEST_P(CashChallengeBoot, AfterTheEndAWinnerOpensTheEmailWindowFromHome) {
    Launch();
    Challenge(CashChallengeState::Reward);
    auto* cc = CashChallengeController::Instance();
    cc->GetSelfRank();  // as at the end and at each start-up
    // The rank must arrive before the tap, since the same home button that opens the intro in a
    // running challenge has to lead a winner to the email window.
    ASSERT_TRUE(WaitFor([&] { return cc->_userData.rank == 2; }));
    env.Frame();
    Shoot("home_reward");
    env.Tap(WindowChild(UIWindowType::Home_Page, "Contests/CashChallengeButton"));
    ASSERT_TRUE(WaitOpen(UIWindowType::CashChallenge_Email_Page));
    Shoot("email");
    env.Tap(WindowChild(UIWindowType::CashChallenge_Email_Page, "Panel/EmailButton"));
    ASSERT_TRUE(WaitOpen(UIWindowType::Input_Page));
    Shoot("email_input");
}

// The value goes both to ChangeLanguage and into the picture names, so the two languages do not
// overwrite each other's files.
INSTANTIATE_TEST_SUITE_P(Languages, CashChallengeBoot, ::testing::Values("English", "ChineseSimplified"));

}  // namespace
