// The timed contests in the booted game, their boards from a loopback server of the test's own:
// the rank window opened from home's two entry buttons and from a play page's contest button,
// drawn running and finished in English and in simplified Chinese (contest_*.png in the build
// folder, for a person to look at).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/http/NetworkManager.h"
#include "backend/http/QuonClientRequest.h"
#include "contests/ActivityRankWindow.h"
#include "contests/RandomLevelActivityManager.h"
#include "contests/SuperPainterActivityManager.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/types/Messages.h"
#include "tests/app/StartupTestSupport.h"
#include "tests/app/UiPicture.h"
#include "tests/support/http/TestHttpServer.h"

namespace {

using nlohmann::json;
using startuptest::StartupEnv;
using startuptest::WindowChild;
using testsupport::ScriptedReply;

// The player's own place is left out of rankList and given in userRank, so the list has nine rows
// and a gap. Levels drop by 7 a place and the own row follows the same rule: for place 4 it is 90
// - 21 = 69, between the 76 of place 3 and the 62 of place 5.
json Board(int own) {
    const char* names[] = {"Mira",  "Tobias", "星河",  "Anouk", "Kenji",
                           "Lucía", "Oskar",  "Priya", "Sven",  "Yara"};
    json list = json::array();
    for (int i = 0; i < 10; ++i) {
        if (i + 1 == own) continue;
        list.push_back({{"userId", "p" + std::to_string(i)},
                        {"userName", names[i]},
                        {"userLogo", std::to_string(i % 6 + 1)},
                        {"level", 90 - 7 * i},
                        {"isVip", i % 4 == 1 ? 1 : 0},
                        {"activeDate", "2026-01-01 00:00:00"},
                        {"rank", i + 1}});
    }
    return {{"rankList", list},
            {"userRank",
             {{"userId", "me"},
              {"userName", "Me"},
              {"userLogo", "2"},
              {"level", 90 - 7 * (own - 1)},
              {"isVip", 0},
              {"activeDate", "2026-01-01 00:00:00"},
              {"rank", own}}}};
}

// Start and end are offsets in seconds from ten seconds ago, so an end of -60 means the contest
// closed 70 seconds back. Rewards stay open for an hour after the end and the next edition comes
// an hour after that. The prize key "4,10" covers places 4 to 10.
std::string Edition(const std::string& version, double start, double end, int seed) {
    const double now = static_cast<double>(engine::Time::UtcNowMillis()) / 1000.0 - 10;
    return json{{"nextTime", now + end + 7200},
                {"startTime", now + start},
                {"endTime", now + end},
                {"rewardEndTime", now + end + 3600},
                {"activityVersion", version},
                {"rewardConfig", {{"1", 500}, {"2", 300}, {"3", 100}, {"4,10", 50}}},
                {"seed", seed}}
        .dump();
}

// Holds no test parameter, so the play page test can use it plainly while the language tests add
// theirs in a derived class.
class ContestWindowsEnv : public ::testing::Test {
protected:
    // The unlock records must be stored before the launch, so that the game starts with them in
    // place.
    void Launch() {
        // A player far enough on for both contests.
        engine::PlayerPrefs::SetString("FuncUnlockEM_RANDOM_ACTIVITY", "Clicked");
        engine::PlayerPrefs::SetString("FuncUnlockEM_SUPER_PAINTER", "Clicked");
        ASSERT_TRUE(env.LaunchToMain());
        UIManager::Instance()->CloseAllPopUpWindow();
        env.Frame();
        server.Start();
        server.SetHandler([](const testsupport::RecordedRequest& r) -> std::optional<ScriptedReply> {
            if (r.path != "/v3/usernotify") return std::nullopt;
            json data = json::object();
            // The quotes are part of the search: with the opening one, "ActivityRank" is not found
            // inside "SP_ActivityRank", and each contest gets its own board. A request naming both
            // gets both.
            if (r.body.find("\"ActivityRank\"") != std::string::npos) data["ActivityRank"] = Board(4);
            if (r.body.find("\"SP_ActivityRank\"") != std::string::npos) data["SP_ActivityRank"] = Board(2);
            return ScriptedReply::Json(json{{"code", 1}, {"data", data}}.dump());
        });
        tarvolen::Network::NetworkConfig c;
        c.type = 0;
        c.domain_personal = server.BaseUrl();
        c.AndroidClientName = "contest_windows_test";
        c.RequestTimeout = 5;
        c.ConnectTimeout = 2;
        tarvolen::Network::NetworkManager::Install(c, engine::net::CreateCurlHttpClient());
        tarvolen::Network::request_detail::InstallCommonHeaders();
    }
    // Editions as the server would send them: running (ends in `end` seconds) or over (`end` < 0).
    void Editions(double end) {
        // The versions stay r1 and s1 from call to call, so a second call with a negative end
        // presents the same editions as over and not new ones.
        RandomLevelActivityManager::Instance()->OnConfigReply(Edition("r1", -3600, end, 0));
        // For this contest the seed carries a game type, here OneLineGame, as a number.
        SuperPainterActivityManager::Instance()->OnConfigReply(
            Edition("s1", -3600, end, static_cast<int>(GameType::OneLineGame)));
        env.Frame();
    }
    // An open rank window is not enough: the loading window must be gone too, or the picture could
    // be taken with it still up. The sleep gives the server real time to answer between frames.
    bool WaitOpen() {
        for (int i = 0; i < 3000; ++i) {
            if (UIManager::Instance()->GetWindowIsOpen(UIWindowType::ActivityRank_Page) &&
                !UIManager::Instance()->GetWindowIsOpen(UIWindowType::Loadingwait_Page))
                return true;
            env.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Takes the whole file name, language included. The run goes to its limit of 80, as its
    // predicate is never true.
    void Shot(const std::string& name) {
        env.RunUntil([] { return false; }, 80);
        auto shot = uipicture::Draw(name);
        EXPECT_GT(shot.DistinctColours(), 8u) << "not a blank picture";
        auto p = engine::render::Painter::CreateOffscreen(1080, 1920);
        p->Clear(engine::Color(0, 0, 0, 1));
        engine::render::DrawUi(*p, engine::render::Letterbox::Fit(1080, 1920));
        p->Present();
        p->SavePng(std::string(GAME_BINARY_DIR) + "/" + name + "_1080.png");
    }
    // Both contests show their board in this one window. It has to be closed before the other
    // entry is tapped, or WaitOpen could be satisfied by the board already up.
    void Close() {
        UIManager::Instance()->CloseWindow(UIWindowType::ActivityRank_Page);
        env.Frame();
    }

    StartupEnv env;
    testsupport::TestHttpServer server;
};

// Adds the language parameter to the shared fixture by way of googletest's WithParamInterface.
class ContestWindowsBoot : public ContestWindowsEnv, public ::testing::WithParamInterface<const char*> {};

TEST_P(ContestWindowsBoot, BothEntriesOpenTheirBoardRunningAndFinished) {
    Launch();
    const std::string lang = GetParam();
    LanguagesController::Instance()->ChangeLanguage(lang);
    Editions(3 * 86400);
    Shot("contest_home_" + lang);

    env.Tap(WindowChild(UIWindowType::Home_Page, "Contests/Button_activity"));
    ASSERT_TRUE(WaitOpen());
    // Found once and read again after the window has been closed and reopened, which relies on the
    // manager keeping the same window object.
    auto* w =
        dynamic_cast<ActivityRankWindow*>(UIManager::Instance()->FindWindow(UIWindowType::ActivityRank_Page));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->state(), ActivityWindowState::GoOn);
    Shot("contest_running_" + lang);
    Close();

    env.Tap(WindowChild(UIWindowType::Home_Page, "Contests/Button_SP_activity"));
    ASSERT_TRUE(WaitOpen());
    // The window type is the same for both contests, so this value is what tells that the
    // painter's board was opened.
    EXPECT_TRUE(ActivityRankWindow::ENUM_FUNCTION == ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER);
    Shot("contest_painter_running_" + lang);
    Close();

    // Over: place 4 earns 50, the painter's place 2 earns 300.
    Editions(-60);
    // Sent by hand after the editions have been replaced, so listeners find the ended contest when
    // they hear of its end.
    Messenger<>::Broadcast<MessageDefines::OnActivityEnd>();
    env.Tap(WindowChild(UIWindowType::Home_Page, "Contests/Button_activity"));
    ASSERT_TRUE(WaitOpen());
    EXPECT_EQ(w->state(), ActivityWindowState::Finished_Reward);
    Shot("contest_finished_" + lang);
    Close();
    env.Tap(WindowChild(UIWindowType::Home_Page, "Contests/Button_SP_activity"));
    ASSERT_TRUE(WaitOpen());
    // Place 2 has a prize key of its own, while place 4 above is matched through the range "4,10";
    // both must count as a reward.
    EXPECT_EQ(w->state(), ActivityWindowState::Finished_Reward);
    Shot("contest_painter_finished_" + lang);
    Close();
}

INSTANTIATE_TEST_SUITE_P(Languages, ContestWindowsBoot, ::testing::Values("English", "ChineseSimplified"));

// Runs once, with no language set, so its picture has no language in the name.
TEST_F(ContestWindowsEnv, APlayPagesContestButtonOpensTheRunningBoard) {
    Launch();
    Editions(3 * 86400);
    ASSERT_TRUE(LevelStyleManager::Instance()->ShowLevelStyleWindow(GameType::FillGame));
    // A level is started the way the messages order it: first the style, then the number of the
    // level.
    Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(LevelStyle::Fill_Level_1);
    Messenger<int>::Broadcast<MessageDefines::StartPlayLevel>(1);
    env.Frame();
    // Makes sure the play page is up before its button is looked for.
    ASSERT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::FillBlock_Play_Page));
    env.Tap(WindowChild(UIWindowType::FillBlock_Play_Page, "ActivityButton"));
    ASSERT_TRUE(WaitOpen());
    // The play page's button must lead to the random contest, although the painter's is running as
    // well.
    EXPECT_TRUE(ActivityRankWindow::ENUM_FUNCTION == ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY);
    Shot("contest_from_play_page");
}

}  // namespace
