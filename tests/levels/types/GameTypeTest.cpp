// The level flow's shared vocabulary: names per mode, pictures per mode, the packs.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "levels/types/GameTypeInfo.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(GameType, NamesPerMode) {
    struct Case {
        GameType type;
        const char *term, *log, *firstSolve;
    };
    std::vector<Case> cases = {
        {GameType::LineGame, "Draw_Line", "connect_line", "level_connectline"},
        {GameType::FillGame, "Fill_Play", "one_line", "level_oneline"},
        {GameType::RollingGame, "Rolling_Paint", "rolling_paint", "level_rollingpaint"},
        {GameType::OneLineGame, "OneLine", "oneline_paint", "level_onelinepaint"},
        {GameType::FlodingGame, "FlodingBlock", "flodingblock", "level_flodingblock"},
        {GameType::SixFillGame, "Hexagon Jigsaw", "sixblock", "level_sixblock"},
        {GameType::Jigsaw, "Tangram", "jigsaw", "level_jigsaw"},
        {GameType::EscapeGame, "Escape", "escapeblock", "level_escapeblock"},
        {GameType::RollBall, "Rollball", "rollball", "level_rollball"},
        {GameType::None, "", "", ""},
        {static_cast<GameType>(10), "", "", ""},
        {static_cast<GameType>(-1), "", "", ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(GameTypeNameTerm(c.type), c.term) << static_cast<int>(c.type);
        EXPECT_EQ(GameTypeLogName(c.type), c.log) << static_cast<int>(c.type);
        EXPECT_EQ(GameTypeFirstSolveEvent(c.type), c.firstSolve) << static_cast<int>(c.type);
    }
}

TEST(GameType, PackNumbersSkipWhereTheNamesSay) {
    EXPECT_EQ(static_cast<int>(LevelStyle::Fill_Level_20), 120);
    EXPECT_EQ(static_cast<int>(LevelStyle::SixFill_Level_25), 625);
    EXPECT_EQ(static_cast<int>(LevelStyle::Escape_Level_9), 809);
    EXPECT_EQ(static_cast<int>(LevelStyle::Escape_Level_11), 810);
    EXPECT_EQ(static_cast<int>(LevelStyle::Escape_Level_12), 812);
    EXPECT_EQ(static_cast<int>(LevelStyle::RollBall_Level_1), 901);
    EXPECT_EQ(static_cast<int>(LevelStyle::RollBall__Level_2), 902);
    EXPECT_EQ(static_cast<int>(LevelStyle::RollBall__Level_11), 910);
    EXPECT_EQ(static_cast<int>(LevelStyle::RollBall__Level_12), 912);
    EXPECT_EQ(static_cast<int>(LevelStyle::Line_Test_2), 9902);
    EXPECT_EQ(static_cast<int>(PlayType::Task), 4);
    EXPECT_EQ(static_cast<int>(LeveIndexState::LastLevel), 4);
    EXPECT_EQ(static_cast<int>(BeginEvent::SignIn), 3);
}

TEST(GameTypeInfo, NineModesInTheirOrderAndNoneForNone) {
    testsupport::LogCapture log;  // sprites may be missing from the assets
    GameTypeInfo::Init();
    GameTypeInfo::Init();  // once more starts anew, no duplicates
    const auto& all = GameTypeInfo::GetAllInfoDict();
    std::vector<GameType> order;
    for (auto& m : all) order.push_back(m.gameType);
    EXPECT_EQ(order,
              (std::vector<GameType>{GameType::RollingGame, GameType::LineGame, GameType::FillGame,
                                     GameType::OneLineGame, GameType::FlodingGame, GameType::EscapeGame,
                                     GameType::Jigsaw, GameType::SixFillGame, GameType::RollBall}));
    EXPECT_EQ(GameTypeInfo::GetInfo(GameType::None), nullptr);
    ASSERT_NE(GameTypeInfo::GetInfo(GameType::Jigsaw), nullptr);
    for (auto& m : all) {
        if (!m.icon.empty()) {
            EXPECT_TRUE(engine::Resources::Exists(m.icon));
        }
        if (!m.name.empty()) {
            EXPECT_TRUE(engine::Resources::Exists(m.name));
        }
    }
}

}  // namespace
