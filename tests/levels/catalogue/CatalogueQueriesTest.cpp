// What the windows and modes ask the loaded catalogue, and the windows its roads open.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "levels/catalogue/StageNames.h"
#include "levels/unlock/UnlockGameTypeController.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using levelstest::CatalogueEnv;
using levelstest::FixtureLevelManager;

// Checks what a loaded catalogue answers when two modes, line and fill, are registered and a
// little progress is stored: levels 1 to 3 of style 9901 and level 4 of style 9915. SetUp
// registers the modes and stores the progress before loading, and loads the windows ahead of the
// catalogue. The tests then query through cat() and fetch managers by style number through M().
// Several answers depend on the catalogue's current game type, which a test sets by hand, so an
// expectation holds for the last assignment above it.
class CatalogueQueries : public ::testing::Test {
protected:
    void SetUp() override {
        LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::LineGame, "Test_Line_Load_Info");
        LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::FillGame, "Test_Challenge_Load_Info");
        engine::PlayerPrefs::SetString("Test_Line_1", R"({"m_keys":[1,2,3],"m_values":[0,0,0]})");
        engine::PlayerPrefs::SetString("Test_Challenge_5", R"({"m_keys":[4],"m_values":[0]})");
        ASSERT_EQ(c.env.LoadAndWait(), 1);  // the windows
        ASSERT_EQ(c.LoadAndWait(), 1);      // the catalogue
    }
    LevelStyleManager& cat() { return c.catalogue(); }
    BaseLevelIndexManager* M(int style) { return c.Manager(style); }

    CatalogueEnv c;
};

TEST_F(CatalogueQueries, PositionsNeighboursAndCountsFollowTheAssetOrder) {
    // Positions count from 1 within the list of the type asked about, and 0 means the manager is
    // not in that list: 9915 is fifth of the fill styles but 0 for line.
    EXPECT_EQ(cat().GetIndex(GameType::FillGame, M(9911)), 1);
    EXPECT_EQ(cat().GetIndex(GameType::FillGame, M(9915)), 5);
    EXPECT_EQ(cat().GetIndex(GameType::LineGame, M(9915)), 0);
    EXPECT_EQ(cat().GetIndex(GameType::Jigsaw, M(9915)), 0);

    // The neighbour queries take no type and search the current one, so this assignment decides
    // which managers have neighbours at all.
    cat().gameType = GameType::FillGame;
    EXPECT_EQ(cat().GetNextManager(M(9911)), M(9912));
    EXPECT_EQ(cat().GetNextManager(M(9915)), nullptr);
    EXPECT_EQ(cat().GetNextManager(M(9901)), nullptr);  // not of the current game type
    EXPECT_EQ(cat().GetNextManager(nullptr), nullptr);
    EXPECT_EQ(cat().GetLastManager(M(9912)), M(9911));
    EXPECT_EQ(cat().GetLastManager(M(9911)), nullptr);
    EXPECT_EQ(cat().GetLastManager(M(9901)), nullptr);

    // The -1 shows that both outputs are written. The Jigsaw call reuses them, so its zeros must
    // replace the 16 (four styles of two levels plus one of eight) and the 1.
    int total = -1, finished = -1;
    cat().GetGameTypeCount(GameType::FillGame, total, finished);
    EXPECT_EQ(total, 16);
    EXPECT_EQ(finished, 1);
    cat().GetGameTypeCount(GameType::Jigsaw, total, finished);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(cat().getMaxLevel(GameType::LineGame), 3);
    EXPECT_EQ(cat().getGameLevelsByType(GameType::LineGame), 10);
    EXPECT_EQ(cat().getGameLevelsByType(GameType::None), 0);

    EXPECT_TRUE(cat().IsUnlock(LevelStyle::Line_Test_2));
    EXPECT_FALSE(cat().IsUnlock(LevelStyle::Line_Style_1));  // not loaded
    EXPECT_EQ(cat().GetGameTypeByLevelStyle(LevelStyle::Line_Style_1), GameType::None);
    EXPECT_EQ(cat().GetLevelIndexManager(LevelStyle::Line_Style_1), nullptr);
    // Callers may change the list they get.
    auto types = cat().GetAllGameType();
    types.clear();
    EXPECT_EQ(cat().GetAllGameType().size(), 2u);
}

TEST_F(CatalogueQueries, NamesAreTranslatedTermsAndEmptyOutsideTheModes) {
    EXPECT_EQ(cat().GetGameTypeName(GameType::LineGame), "Connect");
    EXPECT_EQ(cat().GetGameTypeName(GameType::FillGame), "");  // a term the table lacks
    EXPECT_EQ(cat().GetGameTypeName(GameType::None), "");
    // Log names do not depend on a registered mode: neither this type nor the SixFillGame below
    // has one here.
    EXPECT_EQ(cat().GetGameTypeLogName(GameType::RollBall), "rollball");
    EXPECT_EQ(cat().GetGameTypeLogName(static_cast<GameType>(12)), "");
    cat().gameType = GameType::SixFillGame;
    EXPECT_EQ(cat().GetCurrentGameTypeLogName(), "sixblock");
}

TEST_F(CatalogueQueries, OpeningAGameTypeSetsNormalPlayOrOffersTheUnlock) {
    EXPECT_TRUE(cat().ShowLevelStyleWindow(GameType::FillGame));
    EXPECT_EQ(cat().gameType, GameType::FillGame);
    EXPECT_EQ(cat().playType, PlayType::Normal);
    EXPECT_TRUE(c.env.manager->GetWindowIsOpen(UIWindowType::LevelStyle_Page));

    // Cleared so that the refused opening below can be told from the successful one, which left
    // Normal here.
    cat().playType = PlayType::None;
    auto& open = UnlockGameTypeController::Instance()->defaultOpenTypes;
    // Jigsaw must be in the list at this point, since erasing the end iterator is undefined
    // behaviour.
    open.erase(std::find(open.begin(), open.end(), GameType::Jigsaw));
    EXPECT_FALSE(cat().ShowLevelStyleWindow(GameType::Jigsaw));
    // A refused opening still switches the current game type; what it leaves alone is the play
    // type.
    EXPECT_EQ(cat().gameType, GameType::Jigsaw);
    EXPECT_EQ(cat().playType, PlayType::None);
    EXPECT_TRUE(c.env.manager->GetWindowIsOpen(UIWindowType::UnLockShop_Page));
}

TEST_F(CatalogueQueries, StageNamesFollowTheCurrentGameTypesList) {
    struct Case {
        GameType type;
        int position;
        const char* term;
    };
    // The lists differ in length by type: position 10 still has a term for LineGame but none for
    // RollingGame, whose last is 9.
    const Case cases[] = {
        {GameType::FillGame, 3, "Newbie"},    {GameType::SixFillGame, 22, "Quorvith A"},
        {GameType::LineGame, 1, "Novice"},    {GameType::LineGame, 2, "Ordinary"},
        {GameType::LineGame, 10, "Master"},   {GameType::LineGame, 11, ""},
        {GameType::RollingGame, 9, "Master"}, {GameType::RollingGame, 10, ""},
        {GameType::Jigsaw, 13, "Difficulty"}, {GameType::RollBall, 12, "Master"},
        {GameType::FlodingGame, 0, ""},       {GameType::None, 1, ""},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(StageNames::StageTerm(k.type, k.position), k.term)
            << static_cast<int>(k.type) << " at " << k.position;
    }
    cat().gameType = GameType::FillGame;
    // StageTerm gave "Newbie" for this same type and position; GetStageTxt takes the type from the
    // catalogue and returns the translation of that term.
    EXPECT_EQ(StageNames::GetStageTxt(3), "Rookie");
    EXPECT_EQ(StageNames::GetStageTxt(1), "Beginner");
    EXPECT_EQ(StageNames::GetStageTxt(21), "");
    cat().gameType = GameType::None;
    EXPECT_EQ(StageNames::GetStageTxt(1), "");
}

}  // namespace
