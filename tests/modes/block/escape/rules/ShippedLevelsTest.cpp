// Every shipped escape level reads through the parser and is proved solvable by the solver, in as
// few moves as a plain search counts, its way played on the board's rules; the fewest moves rise
// through each style and from style to style, and the hardest styles ask for twenty moves and more.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include <nlohmann/json.hpp>

#include "modes/block/escape/rules/EscapeLevelText.h"
#include "modes/block/escape/rules/EscapeSolver.h"
#include "tests/modes/block/escape/rules/EscapePlainSearch.h"
#include "tests/modes/block/escape/rules/EscapePlay.h"
#include "tests/modes/block/escape/rules/EscapeTestLevels.h"
#include "tests/modes/line/support/ShippedAssets.h"

namespace {

using linetest::ReadShippedAsset;

// One catalogue entry with its solved counts. The entries stay in catalogue order, which the
// comparison of neighbouring styles relies on.
struct Style {
    int style;
    std::string package;
    std::vector<int> moves;  // the fewest of each level
};

// The same board whatever the order of its blocks.
std::string BoardKey(const escape::EscapeLevelModel& level) {
    // Cells are sorted inside each block and then the blocks among themselves, so neither order in
    // the file matters. The tutorial board gives "5x5:14;7,12,;E10,11,;". The level number is left
    // out, so the same board under another number has the same key.
    std::vector<std::string> blocks;
    for (const auto& b : level.m_listEscapeCellData) {
        std::vector<int> cells = b.m_listPosIndex;
        std::sort(cells.begin(), cells.end());
        std::string key = b.m_bEscape ? "E" : "";
        for (int cell : cells) key += std::to_string(cell) + ",";
        blocks.push_back(key);
    }
    std::sort(blocks.begin(), blocks.end());
    std::string key = std::to_string(level.m_nColumn) + "x" + std::to_string(level.m_nRow) + ":" +
                      std::to_string(level.m_nMapOut) + ";";
    for (const auto& b : blocks) key += b + ";";
    return key;
}

TEST(ShippedEscapeLevels, TheCatalogueListsEveryEscapeStyleOnceUnderItsOwnSaveName) {
    auto catalogue = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Escape_Load_Info.json"));
    std::vector<int> styles;
    std::vector<std::string> saves;
    std::set<std::string> packages;
    for (const auto& e : catalogue.at("LoadingText_List")) {
        styles.push_back(e.at("style").get<int>());
        saves.push_back(e.at("saveName").get<std::string>());
        // The insert reports false for a package already in the set, so two styles naming the same
        // level file fail.
        EXPECT_TRUE(packages.insert(e.at("levelPackage").get<std::string>()).second) << e;
        EXPECT_FALSE(e.at("styleName").get<std::string>().empty()) << e;
    }
    // Whole lists are compared, so a missing, repeated or reordered style fails just as a wrong
    // number does.
    EXPECT_EQ(styles, (std::vector<int>{801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 812}));
    // The progress keys are the styles' member names, which skip 10.
    EXPECT_EQ(saves, (std::vector<std::string>{"Escape_Level_1", "Escape_Level_2", "Escape_Level_3",
                                               "Escape_Level_4", "Escape_Level_5", "Escape_Level_6",
                                               "Escape_Level_7", "Escape_Level_8", "Escape_Level_9",
                                               "Escape_Level_11", "Escape_Level_12"}));
}

TEST(ShippedEscapeLevels, EveryLevelIsSolvableAndTheFewestMovesRise) {
    auto catalogue = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/Escape_Load_Info.json"));
    std::vector<Style> styles;
    // Shared by all styles: a board repeated in a later package is caught as well as one repeated
    // within its own.
    std::set<std::string> boards;
    for (const auto& e : catalogue.at("LoadingText_List")) {
        Style style{e.at("style").get<int>(), e.at("levelPackage").get<std::string>(), {}};
        auto file = escape::ParseLevelFile(ReadShippedAsset("LevelData/Escape/" + style.package + ".txt"),
                                           style.package);
        EXPECT_TRUE(file.errors.empty())
            << style.package << ": " << (file.errors.empty() ? "" : file.errors[0]);
        EXPECT_GE(file.Count(), 30) << style.package;
        // Level numbers start at 1, and a number without a level stops the test, since the model
        // is dereferenced from here on.
        for (int n = 1; n <= file.Count(); ++n) {
            const std::string where = style.package + " level " + std::to_string(n);
            const escape::EscapeLevelModel* level = file.Find(n);
            ASSERT_NE(level, nullptr) << where;
            EXPECT_TRUE(boards.insert(BoardKey(*level)).second) << where << " is a board shipped before";
            const escape::SolveResult r = escape::Solve(*level);
            ASSERT_EQ(r.outcome, escape::SolveResult::Outcome::Solved) << where;
            // PlainMoves gives an optional. If it gives up past its limit of positions it is
            // empty, which equals no number, so an unfinished count fails rather than passes.
            EXPECT_EQ(r.moves, escapetest::PlainMoves(*level)) << where;
            EXPECT_TRUE(escapetest::PlaysOut(*level, r.slides)) << where;
            style.moves.push_back(r.moves);
        }
        styles.push_back(std::move(style));
    }
    // Guards the indexing below, both styles[0] and the last two styles.
    ASSERT_EQ(styles.size(), 11u);
    // The first level is the tutorial's board.
    auto first =
        escape::ParseLevelFile(ReadShippedAsset("LevelData/Escape/" + styles[0].package + ".txt"), "");
    ASSERT_NE(first.Find(1), nullptr);
    // The key ignores block order and level number, so only the size, the door, the cells and
    // which block escapes have to match.
    EXPECT_EQ(BoardKey(*first.Find(1)), BoardKey(escapetest::TutorialLevel()));

    auto mean = [](const std::vector<int>& v) {
        // The sum is turned into a double before dividing. Counts of 2 and 3 give 2.5, where
        // whole-number division would give 2 and hide a small rise between styles.
        return static_cast<double>(std::accumulate(v.begin(), v.end(), 0)) / static_cast<double>(v.size());
    };
    for (size_t s = 0; s < styles.size(); ++s) {
        const auto& m = styles[s].moves;
        std::string shown;
        for (int x : m) shown += std::to_string(x) + " ";
        ::testing::Test::RecordProperty("fewest_moves_" + std::to_string(styles[s].style), shown);
        // Equal neighbours are allowed: 2, 2, 3 passes and 3, 2 fails. Being sorted is also what
        // makes front() the fewest moves of the style and back() the most in the checks below.
        EXPECT_TRUE(std::is_sorted(m.begin(), m.end())) << styles[s].package << ": " << shown;
        // The escape itself counts as a move, so a door open from the start would give 1; 2 means
        // at least one slide comes first.
        EXPECT_GE(m.front(), 2) << styles[s].package << ": no level is won by a first touch";
        if (s == 0) continue;
        const auto& before = styles[s - 1].moves;
        // Between neighbouring styles the easiest and the hardest level may tie, but the mean has
        // to rise strictly, so two styles with the same counts fail.
        EXPECT_GE(m.front(), before.front()) << styles[s].package;
        EXPECT_GE(m.back(), before.back()) << styles[s].package;
        EXPECT_GT(mean(m), mean(before)) << styles[s].package;
    }
    // The two hardest styles ask for twenty moves and more.
    for (size_t s = styles.size() - 2; s < styles.size(); ++s)
        EXPECT_GE(styles[s].moves.front(), 20) << styles[s].package;
}

}  // namespace
