// The walk a player takes to a level grid, played from the headless runner's own script
// (tests/app/headless/walk_to_grid.txt) on the booted game, from where the runner starts it (the
// home window after start-up): the connect game type, its first style. Each picture the script
// takes is checked for what that step must show.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/headless/InputScript.h"
#include "app/headless/ScriptPlayer.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/select/LevelIndexWindow.h"
#include "levels/select/LevelStyleWindow.h"
#include "tests/app/StartupTestSupport.h"
#include "tests/app/UiPicture.h"

namespace {

using uipicture::Picture;
using uipicture::Rgb;
using T = UIWindowType;

// A point on a card or button, clear of its text and icon.
engine::Vector2 LeftEdge(const engine::GameObject* go) {
    engine::Vector3 c[4];
    engine::RectTransform::Of(go)->GetWorldCorners(c);
    return {c[0].x + 20, (c[0].y + c[2].y) / 2};
}

TEST(LevelWalk, HomeToAGameTypeToAStyleToTheLevelGrid) {
    startuptest::StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    ASSERT_TRUE(env.RunUntil(game::ReachedHome));

    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/app/headless/walk_to_grid.txt");
    ASSERT_TRUE(in) << "the walk's script";
    std::stringstream text;
    text << in.rdbuf();
    const headless::ParsedScript script = headless::ParseInputScript(text.str());
    EXPECT_TRUE(script.errors.empty());

    std::map<std::string, Picture> shots;
    headless::ScriptPlayer player(*env.eng, startuptest::StartupEnv::kFrame, [&](const std::string& path) {
        const std::string name = path.substr(0, path.rfind('.'));
        shots[name] = uipicture::Draw(name);
        return true;
    });
    ASSERT_TRUE(player.Play(script.steps));
    ASSERT_EQ(shots.size(), 3u);

    // Where the walk ended: the first connect style's grid, on top.
    UIManager& ui = *UIManager::Instance();
    LevelStyleManager& levels = *LevelStyleManager::Instance();
    EXPECT_EQ(levels.gameType, GameType::LineGame);
    EXPECT_EQ(levels.GetCurrentLevelStyle(), LevelStyle::Line_Style_1);
    ASSERT_TRUE(ui.GetWindowIsOpen(T::LevelIndex_Page))
        << "home open: " << ui.GetWindowIsOpen(T::Home_Page)
        << ", style list open: " << ui.GetWindowIsOpen(T::LevelStyle_Page);

    for (const auto& [name, shot] : shots) EXPECT_GT(shot.DistinctColours(), 8u) << name << " is blank";

    // The style list: the first card in its own colour, not the background's.
    auto* styles = ui.GetUIWindow<LevelStyleWindow>(T::LevelStyle_Page);
    ASSERT_NE(styles, nullptr);
    const Rgb card = shots["walk_styles"].At(LeftEdge(styles->GetContentChild(0)));
    EXPECT_LT(card[0], 100) << "the first style card's teal";
    EXPECT_GT(card[1], 150);

    // The grid: level 1 is the next to play, in its orange; level 2 locked, in grey.
    auto* grid = ui.GetUIWindow<LevelIndexWindow>(T::LevelIndex_Page);
    ASSERT_NE(grid, nullptr);
    const Picture& shot = shots["walk_grid"];
    const Rgb next = shot.At(LeftEdge(grid->GetChild(0)));
    const Rgb locked = shot.At(LeftEdge(grid->GetChild(1)));
    EXPECT_GT(next[0], 200);
    EXPECT_LT(next[2], 100);
    EXPECT_LT(std::abs(locked[0] - locked[2]), 40) << "a grey";
    EXPECT_GT(locked[0], 150);
}

}  // namespace
