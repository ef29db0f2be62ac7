// The one-stroke generator: strokes over neighbouring points that the game reads back as
// solvable levels, the same for the same seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/tools/common/ToolFiles.h"
#include "app/tools/onestroke/OneLineLevelGenerator.h"
#include "modes/line/onestroke/rules/OneLineBoard.h"
#include "modes/line/onestroke/rules/OneLineLevelText.h"
#include "tests/support/LogCapture.h"

namespace {

using onestrokegen::Pack;

// Checks the one-stroke generator from both its entrances, MakePacks and the command line, without
// starting a second process. Packs describe the wanted levels, MakePacks turns them into strokes,
// LevelLine turns a stroke into text, and the game's own reader and board then take that text back
// and play it. Results are judged by geometry worked out here, by a second run with the same seed,
// or, for the command line, by comparing its files with what MakePacks gives for the same
// arguments.
TEST(OneLineLevelGenerator, MakesStrokesOfRisingLengthOverNeighbouringPoints) {
    // After the name come the lowest and highest side, the lowest and highest segment count, the
    // limits for double and one-way lines, and whether the tutorial's figure opens the pack. The
    // call below asks for five levels per pack from seed 7.
    const std::vector<Pack> packs{{"a", 3, 4, 5, 9, 1, 1, true}, {"b", 5, 5, 12, 16, 2, 2, false}};
    const auto made = onestrokegen::MakePacks(packs, 5, 7);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0][0], onestrokegen::TutorialStroke());
    for (size_t p = 0; p < packs.size(); ++p) {
        ASSERT_EQ(made[p].size(), 5u);
        // Level 0 of the first pack is the fixed tutorial figure, already compared whole, so it is
        // left out of the rules for generated strokes. The second pack has no tutorial and is
        // checked from 0.
        for (size_t i = p == 0 ? 1 : 0; i < made[p].size(); ++i) {
            SCOPED_TRACE(packs[p].name + " level " + std::to_string(i + 1));
            const auto& stroke = made[p][i];
            const int segments =
                onestrokegen::Rising(packs[p].segmentsFrom, packs[p].segmentsTo, static_cast<int>(i), 5);
            // A stroke holds its starting point and then one entry per segment, so five segments
            // need six entries.
            EXPECT_EQ(static_cast<int>(stroke.size()), segments + 1);
            std::map<std::pair<int, int>, int> types;
            int doubles = 0, oneWays = 0;
            // A step's type belongs to the line that arrives at it, so the walk begins at entry 1;
            // the starting point has no line.
            for (size_t j = 1; j < stroke.size(); ++j) {
                const int dx = std::abs(stroke[j].x - stroke[j - 1].x),
                          dy = std::abs(stroke[j].y - stroke[j - 1].y);
                // Exactly one zero difference is a straight line and equal differences are a
                // diagonal: (100, 0) and (100, 100) pass, (100, 50) fails.
                EXPECT_TRUE((dx == 0) != (dy == 0) || dx == dy)
                    << "a line to a neighbour, straight or diagonal";
                EXPECT_LE(std::max(std::abs(stroke[j].x), std::abs(stroke[j].y)), 150) << "inside the board";
                // Adds one for each pass, so a single double line counts two here and is halved
                // when compared with the pack's limit.
                doubles += stroke[j].type == 1;
                oneWays += stroke[j].type == 2;
            }
            int minX = stroke[0].x, maxX = minX, minY = stroke[0].y, maxY = minY;
            for (const auto& step : stroke) {
                minX = std::min(minX, step.x), maxX = std::max(maxX, step.x);
                minY = std::min(minY, step.y), maxY = std::max(maxY, step.y);
            }
            // The sum of the two extremes is twice the offset of the middle. An odd extent can't
            // be centred on whole numbers, so a sum of 1 is allowed, as with -66 and 67.
            EXPECT_LE(std::abs(minX + maxX), 1) << "centred";
            EXPECT_LE(std::abs(minY + maxY), 1) << "centred";
            EXPECT_EQ(doubles % 2, 0) << "both passes of a double line carry its type";
            EXPECT_LE(doubles / 2, packs[p].doubles);
            EXPECT_LE(oneWays, packs[p].oneWays);
            // The line reads back as a level that its own stroke solves.
            std::string error;
            auto level = onestroke::ReadLevelLine(onestrokegen::LevelLine(stroke), 1, error);
            ASSERT_TRUE(level) << error;
            onestroke::OneLineBoard board;
            board.Start(*level, false);
            // Pressing the points in bestPath order plays the level through the game's own rules,
            // so a line that parses but can't be drawn in one stroke still fails.
            for (int point : level->bestPath) board.OnPostSquareInput(InputState::OnBlockButtonDown, point);
            EXPECT_TRUE(board.IsFinished());
        }
    }
}

TEST(OneLineLevelGenerator, TheSameSeedMakesTheSameLevels) {
    const std::vector<Pack> packs{{"a", 4, 5, 8, 14, 2, 2, false}};
    EXPECT_EQ(onestrokegen::MakePacks(packs, 4, 3), onestrokegen::MakePacks(packs, 4, 3));
    // Guards against a generator that ignores its seed, which the equality above would not notice.
    EXPECT_NE(onestrokegen::MakePacks(packs, 4, 3), onestrokegen::MakePacks(packs, 4, 4));
}

TEST(OneLineLevelGenerator, WritesTheLineFormat) {
    // The starting point is written as x and y alone, later points with their type. The line
    // between 0,0 and 100,0 is drawn out and back, and both passes carry type 1.
    EXPECT_EQ(onestrokegen::LevelLine({{0, 0, 0}, {100, 0, 1}, {0, 0, 1}, {0, -100, 2}}),
              "0,0;100,0,1;0,0,1;0,-100,2");
}

int Generate(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
    std::vector<const char*> argv{"onestroke_generate"};
    // The pointers refer to the strings in args, which is left unchanged until the run returns, so
    // they stay valid throughout.
    for (const auto& a : args) argv.push_back(a.c_str());
    return onestrokegen::RunLevelGenerator(static_cast<int>(argv.size()), argv.data(), out, err);
}

TEST(OneLineLevelGenerator, TheCommandLineWritesOnePackFilePerPackOrNothing) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    const fs::path folder = fs::path(dir.Path()) / "OneLine";
    std::ostringstream out, err;
    ASSERT_EQ(Generate({"--out-dir", folder.string(), "--count", "3", "--seed", "5", "--pack",
                        "oneline_1=3-3:6-9:0:0", "--pack", "oneline_2=3-4:7-12:1:0"},
                       out, err),
              0)
        << err.str();
    // The first pack opens with the tutorial's figure unless told not to.
    const std::vector<Pack> packs{{"oneline_1", 3, 3, 6, 9, 0, 0, true},
                                  {"oneline_2", 3, 4, 7, 12, 1, 0, false}};
    // The same packs, count and seed as on the command line give the expected text, so each file
    // must match to the last newline.
    const auto made = onestrokegen::MakePacks(packs, 3, 5);
    for (size_t p = 0; p < packs.size(); ++p) {
        std::string text;
        for (const auto& stroke : made[p]) text += onestrokegen::LevelLine(stroke) + "\n";
        EXPECT_EQ(tools::ReadFile(folder / (packs[p].name + ".txt")), text) << packs[p].name;
    }
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test; the rest of the summary is left open.
    EXPECT_EQ(out.str().rfind((folder / "oneline_1.txt").string() + ": 3 levels, ", 0), 0u) << out.str();
    // Writes into the same folder again, so oneline_1.txt is replaced and the check below reads
    // the new content.
    ASSERT_EQ(Generate({"--out-dir", folder.string(), "--count", "3", "--seed", "5", "--no-tutorial",
                        "--pack", "oneline_1=3-3:6-9:0:0"},
                       out, err),
              0);
    EXPECT_NE(tools::ReadFile(folder / "oneline_1.txt")
                  ->rfind(onestrokegen::LevelLine(onestrokegen::TutorialStroke()), 0),
              0u);

    // The first three break the form: a separator in the name, a missing field, a number too large
    // for an int. The last two parse but leave the ranges, with side 2 and 81 segments.
    const struct {
        const char* pack;
        const char* says;
    } bad[] = {
        {"a/oneline_1=3-3:6-9:0:0", "is not name=from-to:from-to:doubles:one-ways"},
        {"oneline_1=3-3:6-9:0", "is not name=from-to:from-to:doubles:one-ways"},
        {"oneline_1=3-3:6-9:0:99999999999", "is not name=from-to:from-to:doubles:one-ways"},
        {"oneline_1=2-3:6-9:0:0", "sides must rise within 3 to 10"},
        {"oneline_1=3-3:6-81:0:0", "segments within 2 to 80"},
    };
    const fs::path other = fs::path(dir.Path()) / "Other";
    for (const auto& c : bad) {
        // Empties the stream so that the message found below comes from this case and not an
        // earlier one.
        err.str("");
        EXPECT_EQ(Generate({"--out-dir", other.string(), "--pack", c.pack}, out, err), 2) << c.pack;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    // No refused run may leave even an empty folder, so arguments have to be checked before the
    // output folder is made.
    EXPECT_FALSE(fs::exists(other));
}

}  // namespace
