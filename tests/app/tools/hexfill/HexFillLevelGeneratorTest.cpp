// The hexagon-fill generator: targets that rise with the level's place, levels of their target
// that the solver proves and the tray holds, the tutorial's board first, the same files for the
// same seed, and the command line's refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/tools/hexfill/HexFillLevelGenerator.h"
#include "modes/block/hexfill/rules/SixFillLevelText.h"
#include "modes/block/hexfill/rules/SixFillSolver.h"
#include "modes/block/hexfill/rules/SixPieces.h"
#include "tests/support/LogCapture.h"

namespace {

using hexfilltools::LevelTarget;
using hexfilltools::TargetOf;

// Checks the hexagon-fill generator from its difficulty curve down to the files it writes.
// TargetOf turns a level's place into a target, TryLevel makes one attempt at a target, and
// GenerateStyle collects a style's levels while recording them in a set. A level is then read back
// into pieces, measured, solved, and its solution checked separately. A random generator is passed
// through the attempts, so equal seeds can be compared by comparing output files.
TEST(HexFillLevelGenerator, TargetsRiseWithTheLevelsPlace) {
    const int total = 750;
    LevelTarget before = TargetOf(0, total);
    EXPECT_EQ(before.cells, 6);
    EXPECT_EQ(before.pieces, 2);
    EXPECT_FALSE(before.decoy);
    int decoys = 0;
    for (int i = 1; i < total; ++i) {
        const LevelTarget t = TargetOf(i, total);
        EXPECT_GE(t.cells, before.cells) << i;
        // A decoy counts as one more piece here, while the level before is counted without its
        // own. So 4 pieces and a decoy may follow 5 pieces, but 4 pieces alone may not.
        EXPECT_GE(t.pieces + (t.decoy ? 1 : 0), before.pieces) << i;
        EXPECT_LE(t.pieces + (t.decoy ? 1 : 0), hexfilltools::kMaxPieces) << i;
        decoys += t.decoy ? 1 : 0;
        before = t;
    }
    // Makes sure decoys really occur among the 749 targets compared, so that the sums above are
    // tested with them.
    EXPECT_GT(decoys, 100);
}

TEST(HexFillLevelGenerator, LevelsMeetTheirTargetAndAreProvedAndFitTheTray) {
    engine::Random random(7);
    struct Case {
        LevelTarget target;
    };
    // The second case, for example, asks for 20 cells in 6 pieces, with a decoy beside them.
    const Case cases[] = {{{8, 3, 0, false}}, {{20, 6, 1, true}}, {{44, 12, 2, false}}, {{40, 10, 2, true}}};
    for (const Case& c : cases) {
        hexfill::SixFillLevelModel level;
        // An attempt that fails leaves sixs empty. The same generator goes into the next attempt,
        // so it does not repeat the failed one.
        for (int tries = 0; tries < 5000 && level.sixs.empty(); ++tries)
            level = hexfilltools::TryLevel(c.target, random);
        ASSERT_FALSE(level.sixs.empty()) << c.target.cells;
        const auto t = hexfill::ReadPieces(level);
        int cells = 0, pieces = 0;
        for (int id : t.sixsList)
            if (!t.IsDecoy(id)) {
                ++pieces;
                cells += static_cast<int>(t.sixsDict.at(id).size());
                // Holds the largest and smallest column, then the largest and smallest row. A
                // difference of 2 therefore means three columns, and a difference of 1 two rows.
                const auto& mm = t.sixsMaxMinDict.at(id);
                EXPECT_LE(mm[0] - mm[1], 2) << "a piece three columns wide at most";
                EXPECT_LE(mm[2] - mm[3], 1) << "two rows high at most";
            }
        // Decoy cells were left out of the sum, so the target counts just the cells of the pieces
        // that belong to the solution.
        EXPECT_EQ(cells, c.target.cells);
        EXPECT_EQ(pieces, c.target.pieces);
        EXPECT_EQ(t.confusingVal > 0, c.target.decoy);
        // The frame is 9 columns of 6 cells, whatever the size of the target.
        ASSERT_EQ(level.sixs.size(), 9u) << "the canonical frame";
        for (const auto& col : level.sixs) EXPECT_EQ(col.size(), 6u);
        EXPECT_TRUE(hexfilltools::TrayFits(level));
        const auto solved = hexfill::SolveLevel(level);
        // Must hold before the next line, which dereferences the solution.
        ASSERT_TRUE(solved.solution);
        EXPECT_TRUE(hexfill::CheckSolution(level, *solved.solution));
    }
}

TEST(HexFillLevelGenerator, TheFirstStyleOpensOnTheTutorialsBoard) {
    engine::Random random(1);
    std::set<std::string> seen;
    const auto levels = hexfilltools::GenerateStyle(0, random, seen);
    ASSERT_EQ(levels.size(), 30u);
    EXPECT_EQ(levels.front().level, hexfilltools::TutorialLevel());
    // The set started empty and drops duplicates, so 30 entries for 30 levels means that no two
    // were recorded as the same.
    EXPECT_EQ(seen.size(), 30u);
}

// Reads in binary so that line ends are compared as written. A file that cannot be opened gives an
// empty string, not an error.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HexFillLevelGenerator, TheSameSeedWritesTheSameFilesAndBadCommandLinesAreRefused) {
    testsupport::TempDir a, b;
    std::ostringstream out, err;
    const char* argsA[] = {"hexfill_generate", "--out", a.Path().c_str(), "--seed", "5"};
    const char* argsB[] = {"hexfill_generate", "--out", b.Path().c_str(), "--seed", "5"};
    ASSERT_EQ(hexfilltools::RunLevelGenerator(5, argsA, out, err), 0) << err.str();
    ASSERT_EQ(hexfilltools::RunLevelGenerator(5, argsB, out, err), 0) << err.str();
    for (int s = 1; s <= hexfilltools::kStyles; ++s) {
        const std::string name = "sixfill_" + std::to_string(s) + ".txt";
        const std::string text = Read(std::filesystem::path(a.Path()) / name);
        EXPECT_EQ(text, Read(std::filesystem::path(b.Path()) / name)) << name;
        // Also catches files that were never written: two missing files would compare equal above,
        // but they do not hold 30 levels.
        EXPECT_EQ(hexfill::ParseLevelFile(text, name).Count(), 30) << name;
    }
    std::ostringstream out2, err2;
    const char* bad[] = {"hexfill_generate", "--seed", "many"};
    // A seed that is not a number ends with status 2 and a message that starts with the tool's
    // name.
    EXPECT_EQ(hexfilltools::RunLevelGenerator(3, bad, out2, err2), 2);
    EXPECT_NE(err2.str().find("hexfill_generate:"), std::string::npos) << err2.str();
}

}  // namespace
