// The pairs generator: whole-grid partitions into playable paths, the same for the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "app/tools/common/ToolFiles.h"
#include "app/tools/pairs/PairsLevelGenerator.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace pairs;

// Checks the pairs generator by measuring its levels and by running its command line in process.
// MakePacks yields levels whose paths are lists of cell numbers; these are tested for coverage and
// for the distance between terminals, then written as text and parsed back. CanonicalKey is tested
// on small hand-made grids, and the command line's files are compared with a direct MakePacks
// call.
TEST(PairsLevelGenerator, PartitionsTheWholeGridIntoPathsOfThreeOrMore) {
    const std::vector<pairsgen::Pack> packs{{"a", 5, 6}, {"b", 8, 8}};
    const auto made = pairsgen::MakePacks(packs, 4, 7);
    ASSERT_EQ(made.size(), 2u);
    for (size_t p = 0; p < packs.size(); ++p) {
        ASSERT_EQ(made[p].size(), 4u);
        for (size_t i = 0; i < made[p].size(); ++i) {
            const auto& level = made[p][i];
            SCOPED_TRACE(packs[p].name + " level " + std::to_string(i + 1));
            EXPECT_EQ(level.side, pairsgen::SideOf(packs[p], static_cast<int>(i), 4));
            EXPECT_FALSE(CheckSquareLevel(level));
            // Cells are numbered row by row from 0. A set counts a cell once, so a grid of side 5
            // must reach 25 different cells over all its paths.
            std::set<int> covered;
            for (const auto& line : level.data) {
                EXPECT_GE(line.size(), 3u);
                const int a = line.front(), b = line.back(), s = level.side;
                // Terminals touch sideways when they share a row and differ by one, and vertically
                // when they differ by the side. The row test matters: with side 5, cells 4 and 5
                // differ by one but lie at opposite ends of two rows.
                EXPECT_FALSE((a / s == b / s && std::abs(a - b) == 1) || std::abs(a - b) == s)
                    << "terminals " << a << " and " << b << " touch";
                covered.insert(line.begin(), line.end());
            }
            EXPECT_EQ(static_cast<int>(covered.size()), level.side * level.side);
            // The written line reads back as the same level.
            std::string why;
            // The level number is handed to the parser beside the text, and the comparison below
            // covers the whole model, not only the paths.
            auto back = ParseSquareLevelLine(pairsgen::LevelLine(level), level.level, why);
            ASSERT_TRUE(back) << why;
            EXPECT_EQ(*back, level);
        }
    }
    // The first level takes the pack's smallest side and the last its largest.
    EXPECT_EQ(made[0].front().side, 5);
    EXPECT_EQ(made[0].back().side, 6);
}

TEST(PairsLevelGenerator, TheSameSeedMakesTheSameLevels) {
    const std::vector<pairsgen::Pack> packs{{"a", 5, 7}};
    EXPECT_EQ(pairsgen::MakePacks(packs, 4, 3), pairsgen::MakePacks(packs, 4, 3));
    EXPECT_NE(pairsgen::MakePacks(packs, 4, 3), pairsgen::MakePacks(packs, 4, 4));
}

TEST(PairsLevelGenerator, KnowsALevelTurnedOrMirrored) {
    // On this 3 by 3 grid one path is the top row and the other winds through the two lower rows.
    const SquareLevelModel level{1, 2, 3, 3, 3, {{0, 1, 2}, {3, 4, 5, 8, 7, 6}}};
    // Column c becomes 2 - c, so 3, 4, 5, 8, 7, 6 turns into 5, 4, 3, 6, 7, 8.
    const SquareLevelModel mirrored{1, 2, 3, 3, 3, {{2, 1, 0}, {5, 4, 3, 6, 7, 8}}};  // columns swapped
    // Cell n becomes 8 - n. The paths are also listed in the other order and each runs backwards,
    // so the key must ignore both order and direction.
    const SquareLevelModel turned{1, 2, 3, 3, 3, {{2, 1, 0, 3, 4, 5}, {6, 7, 8}}};    // half a turn
    const SquareLevelModel other{1, 2, 3, 3, 3, {{0, 1, 2, 5}, {3, 4}, {6, 7, 8}}};
    EXPECT_EQ(pairsgen::CanonicalKey(level), pairsgen::CanonicalKey(turned));
    EXPECT_EQ(pairsgen::CanonicalKey(level), pairsgen::CanonicalKey(mirrored));
    EXPECT_NE(pairsgen::CanonicalKey(level), pairsgen::CanonicalKey(other));
}

int Generate(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
    // The first entry stands for the program name, as in a real argument vector.
    std::vector<const char*> argv{"pairs_generate"};
    for (const auto& a : args) argv.push_back(a.c_str());
    return pairsgen::RunLevelGenerator(static_cast<int>(argv.size()), argv.data(), out, err);
}

TEST(PairsLevelGenerator, TheCommandLineWritesOnePackFilePerPackOrNothing) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    const fs::path folder = fs::path(dir.Path()) / "Line";
    std::ostringstream out, err;
    ASSERT_EQ(Generate({"--out-dir", folder.string(), "--count", "3", "--pack", "line_1=5-6", "--pack",
                        "line_2=6-6"},
                       out, err),
              0)
        << err.str();
    const std::vector<pairsgen::Pack> packs{{"line_1", 5, 6}, {"line_2", 6, 6}};
    // The command line above gives no seed, so this 18 also pins the seed used when the option is
    // left out.
    const auto made = pairsgen::MakePacks(packs, 3, 18);
    for (size_t p = 0; p < packs.size(); ++p) {
        std::string text;
        for (const auto& level : made[p]) text += pairsgen::LevelLine(level) + "\n";
        EXPECT_EQ(tools::ReadFile(folder / (packs[p].name + ".txt")), text) << packs[p].name;
    }
    EXPECT_EQ(out.str(), (folder / "line_1.txt").string() + ": 3 levels, sides 5 to 6\n" +
                             (folder / "line_2.txt").string() + ": 3 levels, sides 6 to 6\n");

    // In the last case the first pack is valid and only the second is wrong, since 7 to 6 falls;
    // the whole run must still be refused.
    const struct {
        std::vector<std::string> packs;
        const char* says;
    } bad[] = {
        {{"../line_1=5-6"}, "is not name=from-to"},
        {{"line_1=5:6"}, "is not name=from-to"},
        {{"line_1=5-99999999999"}, "is not name=from-to"},
        {{"line_1=4-6"}, "sides must rise within 5 to"},
        {{"line_1=5-6", "line_2=7-6"}, "sides must rise within 5 to"},
    };
    const fs::path other = fs::path(dir.Path()) / "Other";
    for (const auto& c : bad) {
        err.str("");
        std::vector<std::string> args{"--out-dir", other.string()};
        // Every pack needs its own flag, so the flag is repeated before each one.
        for (const auto& p : c.packs) args.insert(args.end(), {"--pack", p});
        EXPECT_EQ(Generate(args, out, err), 2) << c.packs.back();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    EXPECT_FALSE(fs::exists(other));
    // This is where "../line_1" would land when joined to the Other folder. The valid run's file
    // of that name lies in Line and does not disturb the check.
    EXPECT_FALSE(fs::exists(fs::path(dir.Path()) / "line_1.txt"));
}

}  // namespace
