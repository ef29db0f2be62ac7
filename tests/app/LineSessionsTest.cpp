// Scripted headless sessions of the pairs and fill modes: the game booted as the headless runner
// boots it, then the runner's own input script (tests/fixtures/app/sessions/) from the home window
// through the style list and the level grid to level 1 of the first style, solved by dragging,
// and the settlement. The scripts' screenshots are kept in the build folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/headless/InputScript.h"
#include "app/headless/ScriptPlayer.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "tests/app/StartupTestSupport.h"

namespace {

struct Session {
    const char* script;
    const char* saveName;  // the style's progress record
    const char* record;    // what it holds after the solve: the pairs' best move count, the fill's 0
};

void PrintTo(const Session& s, std::ostream* os) {
    *os << s.script;
}

class LineSession : public ::testing::TestWithParam<Session> {
protected:
    std::vector<headless::ScriptStep> Script() const {
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/fixtures/app/sessions/" + GetParam().script);
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = headless::ParseInputScript(text.str());
        EXPECT_TRUE(parsed.errors.empty());
        // Screenshots go to the build folder.
        for (auto& step : parsed.steps)
            if (step.kind == headless::ScriptStep::Kind::Shot)
                step.text = std::string(GAME_BINARY_DIR) + "/" + step.text;
        return parsed.steps;
    }
    bool Shot(const std::string& path) {
        using namespace engine::render;
        auto p = Painter::CreateOffscreen(540, 960);
        if (!p) return false;
        p->Clear(engine::Color(0.05f, 0.05f, 0.08f, 1));
        DrawUi(*p, Letterbox::Fit(540, 960));
        p->Present();
        return p->SavePng(path);
    }
    startuptest::StartupEnv env;
};

TEST_P(LineSession, PlaysTheFirstLevelFromHomeToTheSettlement) {
    ASSERT_TRUE(env.LaunchToMain());
    ASSERT_TRUE(env.RunUntil([] { return game::ReachedHome(); }));
    UIManager& ui = *UIManager::Instance();
    headless::ScriptPlayer player(*env.eng, startuptest::StartupEnv::kFrame,
                                  [this](const std::string& path) { return Shot(path); });
    ASSERT_TRUE(player.Play(Script()));
    EXPECT_TRUE(ui.GetWindowIsOpen(UIWindowType::Settlement_Page));
    auto* list = LevelStyleManager::Instance()->GetCurrentLevelIndexManager();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCurrentLevel(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GetParam().saveName), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    LineModes, LineSession,
    ::testing::Values(Session{"pairs_level1.txt", "Line_Style_1", R"({"m_keys":[1],"m_values":[4]})"},
                      Session{"fill_level1.txt", "Fill_Level_1", R"({"m_keys":[1],"m_values":[0]})"}));

}  // namespace
