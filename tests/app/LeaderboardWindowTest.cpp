// The leaderboard in the booted game, its board from a loopback server of the test's own:
// opened from the home window's button and from a play page's, and drawn in English and in
// simplified Chinese (leaderboard_*.png in the build folder, for a person to look at).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/http/NetworkManager.h"
#include "backend/http/QuonClientRequest.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"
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

// Builds fourteen comma-joined rows whose first number falls by 17 from 480, so the last one, i =
// 13, reads 259,2,1,Greta. The loop bound must match the number of names. The player's own rank,
// 37, is the value the home button's label is checked against later.
json Board() {
    const char* names[] = {"Mira",  "Tobias", "星河", "Anouk", "Kenji", "Lucía", "Oskar",
                           "Priya", "Sven",   "Yara", "Dario", "Elin",  "Farid", "Greta"};
    json list = json::array();
    for (int i = 0; i < 14; ++i)
        list.push_back(std::to_string(480 - 17 * i) + "," + std::to_string(i % 6 + 1) + "," +
                       (i % 4 == 1 ? "1" : "0") + "," + names[i]);
    return {{"rankList", list},
            {"userRank",
             {{"userId", "me"},
              {"userName", "Me"},
              {"userLogo", "2"},
              {"level", 96},
              {"isVip", 0},
              {"activeDate", "2026-01-01 00:00:00"},
              {"rank", 37}}}};
}

// Launch() has to come first in a test: it boots the game, then points its network at the loopback
// server. As env is declared before server, the server is torn down while the game still stands.
class LeaderboardEnv : public ::testing::Test {
protected:
    void Launch() {
        ASSERT_TRUE(env.LaunchToMain());
        UIManager::Instance()->CloseAllPopUpWindow();
        env.Frame();
        server.Start();
        // Only this path is answered with the board; other requests get no scripted reply. The
        // doubled braces round Rank make an object with one key, where single braces would make a
        // two-element array.
        server.SetHandler([](const testsupport::RecordedRequest& r) -> std::optional<ScriptedReply> {
            if (r.path != "/v3/usernotify") return std::nullopt;
            return ScriptedReply::Json(json{{"code", 1}, {"data", {{"Rank", Board()}}}}.dump());
        });
        tarvolen::Network::NetworkConfig c;
        c.type = 0;
        c.domain_personal = server.BaseUrl();
        c.AndroidClientName = "leaderboard_test";
        c.RequestTimeout = 5;
        c.ConnectTimeout = 2;
        tarvolen::Network::NetworkManager::Install(c, engine::net::CreateCurlHttpClient());
        tarvolen::Network::request_detail::InstallCommonHeaders();
    }
    // The reply comes over a real socket, outside the game's clock, so each round runs a frame and
    // also sleeps. A window that stays shut costs at least 3 seconds (3000 rounds of 1 ms) before
    // false is returned.
    bool WaitOpen() {
        for (int i = 0; i < 3000; ++i) {
            if (UIManager::Instance()->GetWindowIsOpen(UIWindowType::Rank_Page)) return true;
            env.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    StartupEnv env;
    testsupport::TestHttpServer server;
};

// Adds the language parameter to the fixture through the interface alone, since LeaderboardEnv
// already derives from Test. Tests on the base fixture run once, without a language.
class LeaderboardBoot : public LeaderboardEnv, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeaderboardBoot, OpensFromHomeWithTheServersBoard) {
    Launch();
    const std::string lang = GetParam();
    LanguagesController::Instance()->ChangeLanguage(lang);
    env.Tap(WindowChild(UIWindowType::Home_Page, "Button_rank"));
    ASSERT_TRUE(WaitOpen());
    // The condition never holds, so this runs to its limit of 40 and lets the opened window settle
    // before the picture.
    env.RunUntil([] { return false; }, 40);
    auto shot = uipicture::Draw("leaderboard_" + lang);
    EXPECT_GT(shot.DistinctColours(), 8u) << "not a blank picture";
    // A second, larger picture at 1080 by 1920, saved for looking at and not checked.
    auto p = engine::render::Painter::CreateOffscreen(1080, 1920);
    p->Clear(engine::Color(0, 0, 0, 1));
    engine::render::DrawUi(*p, engine::render::Letterbox::Fit(1080, 1920));
    p->Present();
    p->SavePng(std::string(GAME_BINARY_DIR) + "/leaderboard_" + lang + "_1080.png");
    UIManager::Instance()->CloseWindow(UIWindowType::Rank_Page);
    env.Frame();
    // 37 is the rank in the server's userRank, so the label shows that the reply reached the home
    // window too.
    auto* label = WindowChild(UIWindowType::Home_Page, "Button_rank/Text/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "37");
    uipicture::Draw("leaderboard_home_" + lang);
}

INSTANTIATE_TEST_SUITE_P(Languages, LeaderboardBoot, ::testing::Values("English", "ChineseSimplified"));

TEST_F(LeaderboardEnv, OpensFromAPlayPage) {
    Launch();
    ASSERT_TRUE(LevelStyleManager::Instance()->ShowLevelStyleWindow(GameType::FillGame));
    // The two broadcasts stand in for taps on a style card and a level button; the style must be
    // chosen before the level is started.
    Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(LevelStyle::Fill_Level_1);
    Messenger<int>::Broadcast<MessageDefines::StartPlayLevel>(1);
    env.Frame();
    ASSERT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::FillBlock_Play_Page));
    env.Tap(WindowChild(UIWindowType::FillBlock_Play_Page, "Rank_Button"));
    EXPECT_TRUE(WaitOpen());
}

}  // namespace
