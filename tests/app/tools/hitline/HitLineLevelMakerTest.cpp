// The hit-line level maker: outside, outline bits, boxes and the start, and its command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/tools/hitline/HitLineLevelMaker.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using namespace hitlinetools;
using Ints = std::vector<int>;

// Feeds small drawn grids to the hit-line level maker, first through its functions and then
// through its command line in a temporary folder. A drawing is a row-by-row list of cells where 0
// is empty; the maker finds the empty cells joined to the outside, marks the cell sides that face
// them, turns enclosed holes into boxes and picks a start. LoadLevelData reads such drawings from
// text, MakeLevelText writes finished levels, and RunLevelMaker joins the two and replaces the
// output file only when the whole input could be read.
HitLineLevelModel Drawn(int width, int height, Ints blocks) {
    HitLineLevelModel m;
    m.level = 1;
    m.width = width;
    m.height = height;
    m.blocks = std::move(blocks);
    return m;
}

// A finished cell is the sum of its sides that face the outside: 2 left, 4 right, 8 below, 16
// above. The ring's first corner has outside to the left and above, 2 + 16 = 18. A cell with no
// such side is 1, and a box is -1.
TEST(HitLineLevelMaker, ConvertsDrawnGrids) {
    const struct {
        const char* what;
        HitLineLevelModel drawn;
        int start;
        Ints blocks;
        // False where the output holds a box or a cell that was negative, since those count as
        // shape the second time.
        bool refedSame;  // fed its own output, the maker gives it back
    } cases[] = {
        {"an enclosed hole becomes a box, and no bit faces it",
         Drawn(5, 5, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}),
         16,
         {0, 0, 0, 0, 0, 0, 18, 16, 20, 0, 0, 2, -1, 4, 0, 0, 10, 8, 12, 0, 0, 0, 0, 0, 0},
         false},
        {"a box of a finished level fed again becomes a plain cell",
         Drawn(5, 5, {0, 0, 0, 0, 0, 0, 18, 16, 20, 0, 0, 2, -1, 4, 0, 0, 10, 8, 12, 0, 0, 0, 0, 0, 0}),
         16,
         {0, 0, 0, 0, 0, 0, 18, 16, 20, 0, 0, 2, 1, 4, 0, 0, 10, 8, 12, 0, 0, 0, 0, 0, 0},
         true},
        {"outside on two opposite sides gives both bits",
         Drawn(5, 5, {0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 7, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}),
         17,
         {0, 0, 0, 0, 0, 0, 0, 22, 0, 0, 0, 0, 6, 0, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0},
         true},
        {"a negative value becomes a plain cell, never the start",
         Drawn(4, 4, {0, 0, 0, 0, 0, -3, 1, 0, 0, -3, 1, 0, 0, 0, 0, 0}),
         10,
         {0, 0, 0, 0, 0, 1, 20, 0, 0, 1, 12, 0, 0, 0, 0, 0},
         false},
        {"the start is the lowest cell of the leftmost column",
         Drawn(6, 5,
               {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}),
         19,
         {0, 0, 0, 0, 0, 0, 0, 0, 18, 24, 20, 0, 0, 18, 12, 0, 6, 0, 0, 14, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0},
         true},
    };
    for (const auto& c : cases) {
        const auto made = MakeLevel(c.drawn);
        // The start is an index into the row-by-row list. In the ring, row 3 and column 1 of a
        // grid 5 wide give 3 * 5 + 1 = 16. The grid with negative values starts at 10, although 9
        // lies further left, because 9 was negative.
        EXPECT_EQ(made.start, c.start) << c.what;
        EXPECT_EQ(made.blocks, c.blocks) << c.what;
        // A finished level without boxes fed again comes out the same. (A box, or a negative
        // that became a plain cell, is shape now and may take the start.)
        if (c.refedSame) {
            // Compares the whole model, so the start and the sizes must survive as well as the
            // cells.
            EXPECT_EQ(MakeLevel(made), made) << c.what;
        }
    }
}

// The single cell at row 1, column 1 leaves side * side - 1 outside cells in one connected area. A
// search that called itself for each cell could go nearly that deep on the stack.
TEST(HitLineLevelMaker, TheOutsideIsFoundWithoutRecursionOnTheLargestGrid) {
    const int side = hitline::kMaxSide;
    auto drawn = Drawn(side, side, Ints(static_cast<size_t>(side * side), 0));
    drawn.blocks[static_cast<size_t>(side + 1)] = 1;
    EXPECT_EQ(FindBorder(0, 0, drawn).size(), static_cast<size_t>(side * side - 1));
    EXPECT_EQ(GetPaints(drawn), Ints{side + 1});
}

TEST(HitLineLevelMaker, ReadsLevelsInHeaderOrderAndStopsAtABadLine) {
    const std::string one = "3,3\n0,0,0\n0,1,0\n0,0,0\n";
    // The second level has carriage returns, trailing commas, a blank line between its rows and a
    // 9 as its own number. It is still stored as level 2, since levels are numbered by their order
    // in the text.
    auto read = LoadLevelData("\xEF\xBB\xBF" + one + "\n\n" + "3,3,4,9\r\n0,0,0,\r\n0,5,0,\r\n\r\n0,0,0\r\n");
    EXPECT_TRUE(read.errors.empty());
    ASSERT_EQ(read.levels.size(), 2u);
    EXPECT_EQ(read.levels.at(2).level, 2);
    EXPECT_EQ(read.levels.at(2).blocks[4], 5);

    read = LoadLevelData(one + "3,3\n0,0,0\n0,x,0\n0,0,0\n" + one);
    EXPECT_EQ(read.errors, std::vector<std::string>{"数据错误：2关"});
    EXPECT_EQ(read.where.rfind("line 7 (level 2): ", 0), 0u) << read.where;
    ASSERT_EQ(read.levels.size(), 1u);
    // A lone cell faces the outside on all four sides, 2 + 4 + 8 + 16 = 30, and the start is 1 * 3
    // + 1 = 4. The header is width, height, start and level.
    EXPECT_EQ(MakeLevelText(read.levels), "3,3,4,1\n0,0,0\n0,30,0\n0,0,0\n");
}

// Gives each test its own input and resource folders. The paths are built from dir as members are
// initialised, so dir must stay declared before them, and resources before folder.
class HitLineLevelMakerTool : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    fs::path from = fs::path(dir.Path()) / "drawn";
    fs::path resources = fs::path(dir.Path()) / "res";
    fs::path folder = resources / "LevelData" / "HitLine";
    std::ostringstream out, err;

    void SetUp() override {
        fs::create_directories(from);
        fs::create_directories(folder);
    }
    // The two strings are kept in locals because argv holds pointers into them. Both streams
    // gather text from run to run, so a test that looks for a message clears err first.
    int Run(const std::string& name) {
        const std::string f = from.string(), r = resources.string();
        const char* argv[] = {"hitline_make", name.c_str(), "--from", f.c_str(), "--resources", r.c_str()};
        return RunLevelMaker(6, argv, out, err);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(HitLineLevelMakerTool, ReplacesOnlyItsOutputWithABomAndRefusesPaths) {
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the tool reads it.
    std::ofstream(from / "shapes.txt", std::ios::binary) << "3,3\n0,0,0\n0,1,0\n0,0,0\n";
    std::ofstream(folder / "shapes.txt", std::ios::binary) << "old";
    std::ofstream(folder / "other.txt", std::ios::binary) << "kept";
    ASSERT_EQ(Run("shapes"), 0) << err.str();
    // The byte order mark is a literal of its own: a hex escape takes in all the hex digits that
    // follow, so the 3 of the header would become part of it.
    EXPECT_EQ(Read(folder / "shapes.txt"),
              "\xEF\xBB\xBF"
              "3,3,4,1\n0,0,0\n0,30,0\n0,0,0\n");
    EXPECT_EQ(Read(folder / "other.txt"), "kept");
    // The two files made above and no others, so no temporary file is left behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);
    // What the maker writes, the level list reads.
    auto file = hitline::ParseLevelFile(Read(folder / "shapes.txt"), "shapes");
    EXPECT_TRUE(file.errors.empty());
    EXPECT_EQ(file.levels.size(), 1u);

    // An unusable name ends with status 2, while a good name without an input file ends with 1.
    // The empty name and one with two dots inside are refused too.
    for (const std::string bad : {"../shapes", "sub/shapes", "/tmp/shapes", "a..b", ""}) {
        err.str("");
        EXPECT_EQ(Run(bad), 2) << bad;
        EXPECT_NE(err.str().find("is not a base name"), std::string::npos) << bad;
    }
    EXPECT_EQ(Run("missing"), 1);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "missing.txt"));
}

// A file that does not read whole replaces nothing: a bad value in a finished file's second
// level, a malformed row, a file that ends inside a level. The error names the file and line.
TEST_F(HitLineLevelMakerTool, AnInputThatDoesNotReadWholeWritesNothing) {
    const std::string finished =
        "\xEF\xBB\xBF"
        "3,3,4,1\n0,0,0\n0,30,0\n0,0,0\n3,3,4,2\n0,0,0\n0,30,0\n0,0,0\n";
    const struct {
        const char* what;
        std::string text;
        const char* line;
    } cases[] = {
        {"a bad value in level 2", "3,3,4,1\n0,0,0\n0,30,0\n0,0,0\n3,3,4,2\n0,0,0\n0,3x,0\n0,0,0\n",
         "line 7 (level 2)"},
        {"a malformed row", "3,3\n0,0,0\n0,1\n0,0,0\n", "line 3 (level 1)"},
        {"a level cut short", "3,3\n0,0,0\n0,1,0\n0,0,0\n3,3\n0,0,0\n", "line 6 (level 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(from / "shapes.txt", std::ios::binary) << c.text;
        // The finished file is put back for each case, so damage done by one case can't show up in
        // another.
        std::ofstream(folder / "shapes.txt", std::ios::binary) << finished;
        err.str("");
        EXPECT_EQ(Run("shapes"), 1);
        EXPECT_EQ(Read(folder / "shapes.txt"), finished);
        EXPECT_NE(err.str().find((from / "shapes.txt").string() + ": " + c.line), std::string::npos)
            << err.str();
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
    }
}

// Without --resources the level file goes under the current folder, never into the game's assets.
TEST_F(HitLineLevelMakerTool, WritesUnderTheCurrentFolderByDefault) {
    std::ofstream(from / "shapes.txt", std::ios::binary) << "3,3\n0,0,0\n0,1,0\n0,0,0\n";
    // The current folder belongs to the whole process. It is restored before anything is expected,
    // so that a failure can't leave later tests in the temporary folder.
    const fs::path before = fs::current_path();
    fs::current_path(resources);
    const std::string f = from.string();
    const char* argv[] = {"hitline_make", "shapes", "--from", f.c_str()};
    const int status = RunLevelMaker(4, argv, out, err);
    fs::current_path(before);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_TRUE(fs::exists(folder / "shapes.txt"));
}

}  // namespace
