// Level 1 of the first hit-line style on its page, from the shipped assets (with the window list
// of tests/fixtures/app/hitline, which stands in plain windows for those not built yet): started as the level
// grid starts it, played by finger swipes to the settlement. The page is drawn at the start,
// half way and at the settlement (hitline_*.png in the build folder, for a person to look at).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "levels/LevelsComponents.h"
#include "levels/catalogue/FunctionGates.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/types/Messages.h"
#include "modes/line/hitline/HitLineController.h"
#include "modes/line/hitline/HitLineLevelManager.h"
#include "modes/line/hitline/RegisterHitLineMode.h"
#include "modes/line/hitline/rules/HitLineSolver.h"
#include "rewards/RewardsComponents.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;

// The shipped assets with the hit-line catalogue only, the fixture laid over them.
const std::string& AssetsRoot() {
    // Static, so the folder lasts until the program ends and the returned path stays valid. It is
    // declared before root, whose initialiser copies into it.
    static testsupport::TempDir dir;
    // The initialiser runs once, so further calls reuse the copied tree.
    static const std::string root = [] {
        const fs::path out = fs::path(dir.Path()) / "assets";
        fs::copy(fs::path(GAME_SOURCE_DIR) / "assets", out, fs::copy_options::recursive);
        // Only the rolling game's load info stays, which leaves the catalogue with the hit-line
        // levels alone. The copy is pruned, never the source assets.
        for (const auto& entry : fs::directory_iterator(out / "Json" / "LoadInfo"))
            if (entry.path().filename() != "Rolling_Load_Info.json") fs::remove(entry.path());
        // Laid over after the pruning, so nothing the fixture brings is removed. Without
        // overwrite_existing the copy would throw on the first file that is already there.
        fs::copy(fs::path(GAME_SOURCE_DIR) / "tests/fixtures/app/hitline", out,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return out.string();
    }();
    return root;
}
using uipicture::Rgb;

// Corners 0 and 2 lie opposite each other, so their midpoint is the centre: (0, 0) and (200, 100)
// give (100, 50).
Vector2 Center(const engine::GameObject* go) {
    engine::Vector3 c[4];
    engine::RectTransform::Of(go)->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// A unit step with y pointing up. RIGHT leaves the switch and shares the final return, so a value
// other than the four directions would also count as right.
Vector2 Step(HitLineInputStatus dir) {
    switch (dir) {
        case HitLineInputStatus::UP:
            return {0, 1};
        case HitLineInputStatus::DOWN:
            return {0, -1};
        case HitLineInputStatus::LEFT:
            return {-1, 0};
        case HitLineInputStatus::RIGHT:
            break;
    }
    return {1, 0};
}

TEST(HitLinePage, TheFirstLevelIsPlayedBySwipesToTheSettlement) {
    RegisterLevelsComponents();
    RegisterRewardsComponents();
    // The gates are static and outlive a test, so they are reset here and again at the end to keep
    // one test's gates out of another.
    FunctionGates::Reset();
    levelstest::CatalogueEnv c{AssetsRoot()};
    RegisterHitLineMode();
    fwtest::RecordedDeviceServices device;
    auto& env = c.env;
    ASSERT_EQ(env.LoadAndWait(), 1);
    ASSERT_EQ(c.LoadAndWait(), 1);
    AudioManager::Instance()->LoadAudio();
    env.manager->ShowWindow(UIWindowType::BackGround_Page);

    auto& cat = c.catalogue();
    // The game and play type are set before the two messages, which then pick the style and start
    // level 1 without walking through the windows.
    cat.gameType = GameType::RollingGame;
    cat.playType = PlayType::Normal;
    Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(LevelStyle::Rolling_Level_1);
    Messenger<int>::Broadcast<MessageDefines::StartPlayLevel>(1);
    env.ui.Frame(2);
    ASSERT_TRUE(env.manager->GetWindowIsOpen(UIWindowType::HitLine_Page));
    auto* board = env.ui.Get<HitLineController>(env.PathOf(UIWindowType::HitLine_Page, "Board"));
    ASSERT_NE(board->rules(), nullptr);
    EXPECT_TRUE(board->needNewbieTip()) << "level 1 of the first style, never finished";
    EXPECT_GT(uipicture::Draw("hitline_start").DistinctColours(), 8u);

    auto* list = dynamic_cast<HitLineLevelManager*>(cat.GetLevelIndexManager(LevelStyle::Rolling_Level_1));
    // The swipes come from solving the same model the level list holds, so the test needs no
    // hand-written solution if the level changes.
    const auto solved = hitline::Solve(list->levelModels.at(1));
    ASSERT_EQ(solved.outcome, hitline::SolveResult::Outcome::Solved);
    const Vector2 from = Center(env.ui.Find(env.PathOf(UIWindowType::HitLine_Page, "Board")));
    // Press, move and release fall in separate steps, with a frame after the press and after the
    // move, as a finger would do it. An upward swipe from (360, 640) ends at (360, 790).
    for (size_t i = 0; i < solved.swipes.size(); ++i) {
        env.ui.Press(from);
        env.ui.Frame();
        const Vector2 d = Step(solved.swipes[i]);
        env.ui.MoveTo(from + Vector2{d.x * 150, d.y * 150});
        env.ui.Frame();
        env.ui.Release(from + Vector2{d.x * 150, d.y * 150});
        // Time for the slide to end before the next swipe starts; the vibration count below relies
        // on each one finishing.
        env.ui.Seconds(0.4);
        // Integer division picks the swipe: of 7 the picture follows the third. A one-swipe
        // solution would give 0 and draw none.
        if (i + 1 == solved.swipes.size() / 2) {
            EXPECT_GT(uipicture::Draw("hitline_midway").DistinctColours(), 8u);
        }
    }
    // This holds only if the solver's way contains a swipe to the right.
    EXPECT_FALSE(board->needNewbieTip()) << "a right swipe closed the hint";
    EXPECT_TRUE(board->rules()->IsWon());
    EXPECT_EQ(device->vibrations.size(), solved.swipes.size()) << "one at the end of each slide";
    // The settlement does not have to open at once after the win, so a second passes before it is
    // checked.
    env.ui.Seconds(1);
    ASSERT_TRUE(env.manager->GetWindowIsOpen(UIWindowType::Settlement_Page));
    EXPECT_TRUE(list->GetFinishedDict().ContainsKey(1));
    EXPECT_GT(uipicture::Draw("hitline_settlement").DistinctColours(), 8u);
    FunctionGates::Reset();
}

}  // namespace
