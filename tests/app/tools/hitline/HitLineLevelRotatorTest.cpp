// The hit-line level rotator: the seven transforms, the shuffle, the text it writes and reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/tools/hitline/HitLineLevelMaker.h"
#include "app/tools/hitline/HitLineLevelRotator.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using namespace hitlinetools;
using T = TextRotate;

// Turns and mirrors small grids, then whole level texts, and checks the files the rotator tool
// writes. Transform works on one grid, ShuffleOrder gives a seeded order, and RotateLevelText
// applies both to a text and reports the levels it had to leave out. RunLevelRotator wraps that
// with file names and exit codes. The grid here has unequal sides and six different numbers, so a
// wrong turn can't look like the right one.
const Grid kTall = {{1, 2}, {3, 4}, {5, 6}};  // 2 columns, 3 rows
const T kAll[] = {T::Rotate_90,         T::Rotate_180, T::Rotate_270, T::Mirror_Vertical,
                  T::Mirror_Horizontal, T::Mirror_45,  T::Mirror_135};

// Rotate_90 is clockwise: the left column 1, 3, 5 read from the bottom becomes the top row 5, 3,
// 1. Mirror_Vertical swaps left and right, Mirror_Horizontal swaps top and bottom, and Mirror_135
// makes rows of the columns.
TEST(HitLineLevelRotator, EachTransformMovesTheCellsAsItsNameSays) {
    const struct {
        T rotate;
        Grid out;
    } cases[] = {
        {T::Rotate_90, {{5, 3, 1}, {6, 4, 2}}},           {T::Rotate_180, {{6, 5}, {4, 3}, {2, 1}}},
        {T::Rotate_270, {{2, 4, 6}, {1, 3, 5}}},          {T::Mirror_Vertical, {{2, 1}, {4, 3}, {6, 5}}},
        {T::Mirror_Horizontal, {{5, 6}, {3, 4}, {1, 2}}}, {T::Mirror_45, {{6, 4, 2}, {5, 3, 1}}},
        {T::Mirror_135, {{1, 3, 5}, {2, 4, 6}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Transform(kTall, c.rotate), c.out) << TextRotateName(c.rotate);
}

TEST(HitLineLevelRotator, TurnsAddUpAndMirrorsUndoThemselves) {
    Grid g = kTall;
    for (int i = 0; i < 4; ++i) g = Transform(g, T::Rotate_90);
    EXPECT_EQ(g, kTall);
    EXPECT_EQ(Transform(Transform(kTall, T::Rotate_90), T::Rotate_270), kTall);
    // A half turn is its own inverse just as the mirrors are, so it belongs in this list; the
    // quarter turns do not.
    for (T t : {T::Rotate_180, T::Mirror_Vertical, T::Mirror_Horizontal, T::Mirror_45, T::Mirror_135})
        EXPECT_EQ(Transform(Transform(kTall, t), t), kTall) << TextRotateName(t);
    // On a square, each diagonal mirror keeps its own diagonal in place.
    const Grid square = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const Grid m135 = Transform(square, T::Mirror_135), m45 = Transform(square, T::Mirror_45);
    // Mirror_135 keeps 1, 5, 9 in place and Mirror_45 keeps 3, 5, 7.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m135[i][i], square[i][i]);
        EXPECT_EQ(m45[i][2 - i], square[i][2 - i]);
    }
    // A transform that did nothing would pass the diagonal checks, so both must also change the
    // grid.
    EXPECT_NE(m135, square);
    EXPECT_NE(m45, square);
}

TEST(HitLineLevelRotator, TheSameSeedGivesTheSameOrder) {
    const auto a = ShuffleOrder(12, 1), b = ShuffleOrder(12, 1), c = ShuffleOrder(12, 2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    // The order must hold each index from 0 to 11 exactly once; otherwise a level would be lost or
    // written twice.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(sorted[i], i);
    EXPECT_TRUE(ShuffleOrder(0, 1).empty());
}

// Builds n levels of three lines each, 3 wide and 2 high. The number i is both the start in the
// header and the first cell, so levels can be told apart after a shuffle.
std::string Levels(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "3,2," + std::to_string(i) + "\n" + std::to_string(i) + ",0,0\n0,0,7\n";
    return text;
}

TEST(HitLineLevelRotator, WritesTurnedLevelsShuffledWithTrailingCommas) {
    // The sides swap from 3,2 to 2,3, the start 7 is copied as it is, and the level number is
    // dropped. The rows end in a comma except the last.
    const auto one = RotateLevelText("3,2,7,1\n1,2,3\n4,5,6\n", T::Rotate_90, 1);
    ASSERT_TRUE(one.text);
    EXPECT_EQ(*one.text, "2,3,7\n4,1,\n5,2,\n6,3\n");
    // Blank lines, CR line ends, a final line end and empty fields in rows read the same.
    const auto plain = RotateLevelText(Levels(6), T::Mirror_Vertical, 5);
    std::string noisy = Levels(6);
    // The search goes on 3 characters further, past the text just put in; otherwise it would find
    // its own new line ends and never finish.
    for (size_t at = noisy.find('\n'); at != std::string::npos; at = noisy.find('\n', at + 3))
        noisy.replace(at, 1, "\r\n\n");
    noisy.replace(noisy.find("0,0,7"), 5, "0,,0,7");
    const auto read = RotateLevelText(noisy, T::Mirror_Vertical, 5);
    ASSERT_TRUE(plain.text && read.text);
    EXPECT_EQ(*plain.text, *read.text);
    EXPECT_EQ(plain.levels, 6);
    // The seed decides the order, and the same seed the same order.
    EXPECT_EQ(*RotateLevelText(Levels(6), T::Mirror_Vertical, 5).text, *plain.text);
    EXPECT_NE(*RotateLevelText(Levels(6), T::Mirror_Vertical, 6).text, *plain.text);
    // Both readers take the output's rows (the copied start is the maker's to fix).
    auto file = hitline::ParseLevelFile(*plain.text, "rotated");
    EXPECT_TRUE(file.complete);
    EXPECT_EQ(file.Count(), 6);
    const auto remade = LoadLevelData(*plain.text);
    EXPECT_TRUE(remade.errors.empty());
    EXPECT_EQ(remade.levels.size(), 6u);
}

TEST(HitLineLevelRotator, ALevelWithAShortRowIsLeftOutAndABadHeaderStopsAll) {
    // The second level's first row has two cells instead of three. The levels around it are still
    // read, because the short row takes its place as a row.
    const auto some = RotateLevelText(Levels(1) + "3,2,1\n1,0\n0,0,7\n" + Levels(1), T::Rotate_180, 1);
    ASSERT_TRUE(some.text);
    EXPECT_EQ(some.levels, 2);
    EXPECT_EQ(some.errors, std::vector<std::string>{"数据错误:第2关！"});
    // A header without all its rows is a file cut off: nothing is written, and neither is a
    // file of one header alone.
    for (const std::string bad :
         {"3,2\n1,0,0\n0,0,7\n", "3,two,1\n1,0,0\n0,0,7\n", "3,2,1\n1,0,0\n", "3,2,1\n"}) {
        // Two good levels come first, so the broken one is level 3. The good ones are not returned
        // either.
        const auto none = RotateLevelText(Levels(2) + bad, T::Rotate_180, 1);
        EXPECT_FALSE(none.text) << bad;
        ASSERT_EQ(none.errors.size(), 1u) << bad;
        EXPECT_NE(none.errors[0].find("level 3"), std::string::npos) << none.errors[0];
    }
}

TEST(HitLineLevelRotator, TheCommandLineWritesUnderTheDataFolderAndRefusesPaths) {
    testsupport::TempDir dir;
    const fs::path from = fs::path(dir.Path()), data = fs::path(dir.Path()) / "data";
    std::ofstream(from / "set.txt", std::ios::binary) << Levels(3);
    std::ostringstream out, err;
    // The strings stay in locals because argv points into them. No seed is passed.
    auto run = [&](const std::string& name, const std::string& rotate) {
        const std::string f = from.string(), d = data.string();
        const char* argv[] = {"hitline_rotate", name.c_str(), "--rotate", rotate.c_str(),
                              "--from",         f.c_str(),    "--data",   d.c_str()};
        return RunLevelRotator(8, argv, out, err);
    };
    ASSERT_EQ(run("set", "Mirror_45"), 0) << err.str();
    // The test never creates this folder, so the tool has to make the missing parts itself.
    const auto written = data / "LevelGenerator" / "HitLine_Rotate" / "Answer" / "set_Mirror_45.txt";
    std::ifstream in(written, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Comparing with seed 1 fixes the tool's default seed. The file also gets a byte order mark
    // that the text alone does not have.
    EXPECT_EQ(text.str(), "\xEF\xBB\xBF" + *RotateLevelText(Levels(3), T::Mirror_45, 1).text);
    EXPECT_EQ(run("set", "Rotate_45"), 2);
    // A level left out is reported by the status; the others are written.
    std::ofstream(from / "short.txt", std::ios::binary) << Levels(1) + "3,2,1\n1,0\n0,0,7\n";
    err.str("");
    EXPECT_EQ(run("short", "Mirror_45"), 1);
    EXPECT_NE(err.str().find("1 levels left out"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(written.parent_path() / "short_Mirror_45.txt"));
    // Removed so that the count at the end covers the first run's file alone.
    fs::remove(written.parent_path() / "short_Mirror_45.txt");
    // A file cut off writes nothing, and names its file and line.
    std::ofstream(from / "cut.txt", std::ios::binary) << Levels(1) + "3,2,1\n";
    err.str("");
    EXPECT_EQ(run("cut", "Mirror_45"), 1);
    EXPECT_NE(err.str().find((from / "cut.txt").string() + ": line "), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(written.parent_path() / "cut_Mirror_45.txt"));
    EXPECT_EQ(run("../set", "Rotate_90"), 2);
    EXPECT_EQ(run("a/set", "Rotate_90"), 2);
    // Just set_Mirror_45.txt is left, so the refused names and the unreadable file wrote nothing
    // here.
    EXPECT_EQ(std::distance(fs::directory_iterator(written.parent_path()), fs::directory_iterator{}), 1);
}

}  // namespace
