// The jigsaw level generator: piece counts that never fall from level to level, cuts the content
// proof accepts with every movable piece inside the tray and clear of the others there, the same
// files for the same seed, and its command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/tools/jigsaw/JigsawLevelGenerator.h"
#include "modes/block/jigsaw/rules/JigsawGeometry.h"
#include "modes/block/jigsaw/rules/JigsawProof.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace jigsawtools;

// Checks the jigsaw generator's plans, the levels cut from them, and the files its command line
// writes. PlanFor sets the number of pieces and how many are fixed, GenerateLevel cuts a level to
// that plan, and ProveLevel solves the result independently of the plan, so their counts can be
// compared. The piece count is carried over from one style to the next, so the rise must hold
// across the whole set.
TEST(JigsawLevelGenerator, PieceCountsRiseFromFourToThirty) {
    int last = 0;
    for (int s = 0; s < kStyles; ++s)
        for (int i = 0; i < kLevelsPerStyle; ++i) {
            const LevelPlan plan = PlanFor(s, i);
            EXPECT_GE(plan.pieces, last) << s << "/" << i;
            // At least one piece must be left for the player to move.
            EXPECT_LT(plan.fixed, plan.pieces);
            last = plan.pieces;
        }
    EXPECT_EQ(PlanFor(0, 0).pieces, 4);
    EXPECT_EQ(PlanFor(0, 0).fixed, 0);
    EXPECT_EQ(last, 30);
}

TEST(JigsawLevelGenerator, LevelsAreProvedAndTheirTrayPiecesFitApart) {
    engine::Random random(7);
    for (int s = 0; s < kStyles; s += 3)
        for (int i : {0, 29}) {
            const LevelPlan plan = PlanFor(s, i);
            const auto level = GenerateLevel(plan, random);
            const auto proof = jigsaw::ProveLevel(level);
            ASSERT_TRUE(proof.solvable) << proof.why;
            EXPECT_EQ(proof.pieces, plan.pieces);
            // The proof counts movable pieces, so the fixed ones are the difference.
            EXPECT_EQ(proof.pieces - proof.movable, plan.fixed);
            // Each movable piece's rectangle in the tray, in the tray's own units.
            std::vector<jigsaw::Box> boxes;
            const jigsaw::TrayFrame tray{{0, 0}, kTrayWidth, kTrayHeight};
            for (const auto& b : level.blockData) {
                // Fixed pieces have no place in the tray and are left out of the overlap check.
                if (!b.Movable()) continue;
                const auto mesh = jigsaw::BuildPieceMesh(b);
                const jigsaw::Vec2 at = jigsaw::DownPosition(b.tipPos, tray);
                // The mesh size is reduced to 0.7 of the piece's own scale: a width of 100 with
                // scaleNum 1 takes 70 in the tray.
                const float k = static_cast<float>(0.7 * b.scaleNum);
                boxes.push_back({at.x, at.y, mesh.size.x * k, mesh.size.y * k});
            }
            // The tray frame is centred on the origin while a Box starts at its lowest corner,
            // hence the half sizes.
            const jigsaw::Box whole{-kTrayWidth / 2, -kTrayHeight / 2, kTrayWidth, kTrayHeight};
            for (size_t a = 0; a < boxes.size(); ++a) {
                EXPECT_TRUE(jigsaw::Contains(whole, boxes[a])) << s << "/" << i << " piece " << a;
                for (size_t b = a + 1; b < boxes.size(); ++b) {
                    // Two boxes are apart when they are separated on either axis, and an overlap
                    // of up to 1 unit is allowed. A box ending at 101 and one starting at 100
                    // still pass.
                    const bool apart = boxes[a].xMax() <= boxes[b].x + 1 ||
                                       boxes[b].xMax() <= boxes[a].x + 1 ||
                                       boxes[a].yMax() <= boxes[b].y + 1 || boxes[b].yMax() <= boxes[a].y + 1;
                    EXPECT_TRUE(apart) << s << "/" << i << " pieces " << a << " and " << b;
                }
            }
        }
}

// Joins the style lists and one sample level into a single string to compare. A file that is
// missing adds nothing and raises no error.
std::string ReadAll(const std::filesystem::path& folder) {
    std::string all;
    for (int s = 1; s <= kStyles; ++s) {
        std::ifstream in(folder / ("jigsaw_" + std::to_string(s) + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    std::ifstream level(folder / "jigsaw_9/level_017.json");
    std::stringstream text;
    text << level.rdbuf();
    return all + text.str();
}

TEST(JigsawLevelGenerator, TheSameSeedWritesTheSameFiles) {
    testsupport::TempDir a, b, c;
    std::ostringstream out, err;
    // The folder is given here as one argument with an equals sign, and the seed below as two, so
    // both forms are used.
    const std::string outA = "--out=" + a.Path(), outB = "--out=" + b.Path(), outC = "--out=" + c.Path();
    const char* runA[] = {"jigsaw_generate", outA.c_str()};
    const char* runB[] = {"jigsaw_generate", outB.c_str()};
    const char* runC[] = {"jigsaw_generate", outC.c_str(), "--seed", "8"};
    ASSERT_EQ(RunLevelGenerator(2, runA, out, err), 0) << err.str();
    ASSERT_EQ(RunLevelGenerator(2, runB, out, err), 0) << err.str();
    ASSERT_EQ(RunLevelGenerator(4, runC, out, err), 0) << err.str();
    const std::string first = ReadAll(a.Path());
    // Shows that something was written; two runs that wrote nothing would also compare equal.
    EXPECT_NE(first.find("jigsaw_1/level_001"), std::string::npos);
    EXPECT_EQ(first, ReadAll(b.Path()));
    // The first two runs use the default seed and this one uses 8, so the seed must really affect
    // the output.
    EXPECT_NE(first, ReadAll(c.Path()));
}

TEST(JigsawLevelGenerator, ACommandLineItCannotUseGetsOneLine) {
    std::ostringstream out, err;
    const char* bad[] = {"jigsaw_generate", "--seed", "many"};
    EXPECT_EQ(RunLevelGenerator(3, bad, out, err), 2);
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the tool's name.
    EXPECT_EQ(err.str().rfind("jigsaw_generate: ", 0), 0u) << err.str();
    const char* help[] = {"jigsaw_generate", "--help"};
    EXPECT_EQ(RunLevelGenerator(2, help, out, err), 0);
}

}  // namespace
