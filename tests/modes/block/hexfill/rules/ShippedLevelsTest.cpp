// Every shipped hexagon-fill level reads through the parser and is proved solvable by the solver,
// its placements replayed on the board's rules until it is full; the boards grow and gain pieces
// through each style and from style to style; some levels carry a decoy; the first level is a
// gentle two-piece board.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "modes/block/hexfill/rules/SixFillLevelText.h"
#include "modes/block/hexfill/rules/SixFillSolver.h"
#include "modes/block/hexfill/rules/SixPieces.h"
#include "tests/modes/line/support/ShippedAssets.h"

namespace {

using linetest::ReadShippedAsset;

// The defaulted comparison goes through the members in declaration order, so cells decide first
// and pieces only break ties: {7, 2} is above {6, 5}, and {6, 3} above {6, 2}. Swapping the fields
// would change what growth means below.
struct Size {
    int cells = 0, pieces = 0;
    auto operator<=>(const Size&) const = default;
};

TEST(ShippedSixFillLevels, TheCatalogueListsStyles601To625UnderTheirSaveNames) {
    auto catalogue = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/SixFill_Load_Info.json"));
    int n = 0;
    for (const auto& e : catalogue.at("LoadingText_List")) {
        ++n;
        EXPECT_EQ(e.at("style").get<int>(), 600 + n) << e;
        EXPECT_EQ(e.at("saveName").get<std::string>(), "SixFill_Level_" + std::to_string(n)) << e;
    }
    EXPECT_EQ(n, 25);
}

TEST(ShippedSixFillLevels, EveryLevelIsSolvableDistinctAndTheBoardsGrow) {
    auto catalogue = nlohmann::json::parse(ReadShippedAsset("Json/LoadInfo/SixFill_Load_Info.json"));
    // Shared by all styles, so a level repeated in another package fails as well as one repeated
    // within its own.
    std::set<std::string> lines;
    std::vector<std::vector<Size>> styles;
    int decoys = 0;
    for (const auto& e : catalogue.at("LoadingText_List")) {
        const std::string package = e.at("levelPackage").get<std::string>();
        auto file =
            hexfill::ParseLevelFile(ReadShippedAsset("LevelData/SixFill/" + package + ".txt"), package);
        EXPECT_TRUE(file.errors.empty()) << package << ": " << (file.errors.empty() ? "" : file.errors[0]);
        EXPECT_GE(file.Count(), 30) << package;
        // The reference stays valid because styles gains its next element only on the next pass.
        auto& sizes = styles.emplace_back();
        for (int n = 1; n <= file.Count(); ++n) {
            const std::string where = package + " level " + std::to_string(n);
            const hexfill::SixFillLevelModel* level = file.Find(n);
            // A refused level still counts towards Count() but Find gives null for it, so this
            // must stop the test before the dereference.
            ASSERT_NE(level, nullptr) << where;
            EXPECT_TRUE(lines.insert(hexfill::FormatLevelLine(*level)).second)
                << where << " was shipped before";
            const auto solved = hexfill::SolveLevel(*level);
            ASSERT_TRUE(solved.solution) << where;
            EXPECT_TRUE(hexfill::CheckSolution(*level, *solved.solution)) << where;
            const auto t = hexfill::ReadPieces(*level);
            Size s;
            // A decoy lies on cells that real pieces already own, so counting it would inflate the
            // size. For "1;2,x1;-1" pieces 1 and 2 give {3, 2}, and decoy 3 adds nothing.
            for (int id : t.sixsList)
                if (!t.IsDecoy(id)) {
                    ++s.pieces;
                    s.cells += static_cast<int>(t.sixsDict.at(id).size());
                }
            // Zero means no decoy, so this counts levels that have one.
            decoys += t.confusingVal > 0 ? 1 : 0;
            sizes.push_back(s);
        }
    }
    ASSERT_EQ(styles.size(), 25u);
    for (size_t s = 0; s < styles.size(); ++s) {
        const auto& v = styles[s];
        // Equal neighbours pass; only a drop in size fails.
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << "style " << s + 1;
        if (s > 0) {
            // Only the ends are compared, so a style may open smaller than the previous one
            // closed.
            EXPECT_GE(v.front(), styles[s - 1].front()) << "style " << s + 1;
            EXPECT_GE(v.back(), styles[s - 1].back()) << "style " << s + 1;
        }
    }
    EXPECT_EQ(styles.front().front(), (Size{6, 2})) << "the tutorial's first board";
    EXPECT_GE(styles.back().back().pieces, 11);
    EXPECT_GT(decoys, 100);
}

}  // namespace
