// The pairs level file: what a line becomes, and which lines are refused.
#include <gtest/gtest.h>

#include "modes/line/pairs/rules/SquareBoard.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"

namespace {

using namespace pairs;

// The levels of a file read whole, in order; a refused or missing one fails the test.
std::vector<SquareLevelModel> Levels(const modes::LevelFile<SquareLevelModel>& file) {
    std::vector<SquareLevelModel> levels;
    for (const auto& level : file.levels) {
        EXPECT_TRUE(level.has_value());
        if (level) levels.push_back(*level);
    }
    return levels;
}

TEST(SquareLevelParser, ReadsALevelLine) {
    const auto file = ParseSquareLevelFile("6,0,0,1;0,1,2,8,14\n", "line_1");
    ASSERT_TRUE(file.complete) << file.errors.front();
    const SquareLevelModel expected{1, 1, 6, 6, 6, {{0, 1, 2, 8, 14}}};
    EXPECT_EQ(Levels(file), std::vector<SquareLevelModel>{expected});
    EXPECT_EQ(*file.Find(1), expected);
}

TEST(SquareLevelParser, KeepsTheExtentOfANarrowPuzzle) {
    const auto file = Levels(ParseSquareLevelFile("7,5,7,3;0,1,2;7,8,9;14,15,16", "f"));
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].side, 7);
    EXPECT_EQ(file[0].width, 5);
    EXPECT_EQ(file[0].height, 7);
    // width 0 means the whole grid, whatever the height says.
    const auto whole = Levels(ParseSquareLevelFile("7,0,3,1;0,1,2", "f"));
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].width, 7);
    EXPECT_EQ(whole[0].height, 7);
}

TEST(SquareLevelParser, CountsOnlyLinesThatHoldALevel) {
    // A byte-order mark before the first line is no part of it.
    const auto parsed = ParseSquareLevelFile(
        "\xEF\xBB\xBF"
        "5,0,0,1;0,1,2\r\n\r\n  \n5,0,0,1; 3 , 4 ,9 \r\n\n5,0,0,1;10,11,12",
        "f");
    ASSERT_TRUE(parsed.complete) << parsed.errors.front();
    const auto file = Levels(parsed);
    ASSERT_EQ(file.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(file[i].level, i + 1);
    EXPECT_EQ(file[0].data, (std::vector<std::vector<int>>{{0, 1, 2}}));
    EXPECT_EQ(file[1].data, (std::vector<std::vector<int>>{{3, 4, 9}}));
}

TEST(SquareLevelParser, ReadsNoPartBeyondTheCount) {
    const auto file = Levels(ParseSquareLevelFile("5,0,0,1;0,1,2;junk;", "f"));
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].data.size(), 1u);
}

TEST(SquareLevelParser, KeepsASingleCellEntryAsAColourThatFormsNoPair) {
    const auto file = Levels(ParseSquareLevelFile("5,0,0,2;7;0,1,2", "f"));
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].data, (std::vector<std::vector<int>>{{7}, {0, 1, 2}}));
}

struct Refused {
    const char* name;
    const char* line;
    const char* why;  // a fragment of the reason
};
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class RefusedLine : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLine, IsNamedWithFileAndLevelAndEndsTheFile) {
    const std::string text = std::string("5,0,0,1;0,1,2\n") + GetParam().line + "\n5,0,0,1;3,4,9\n";
    const auto file = ParseSquareLevelFile(text, "LevelData/Line/line_3");
    EXPECT_FALSE(file.complete);
    ASSERT_EQ(file.errors.size(), 1u);
    const std::string& error = file.errors[0];
    EXPECT_TRUE(error.starts_with("LevelData/Line/line_3: level 2: ")) << error;
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
    EXPECT_TRUE(error.ends_with("; the file is read up to level 1")) << error;
    // The level before stays, the rest is not read.
    EXPECT_EQ(Levels(file), (std::vector<SquareLevelModel>{{1, 1, 5, 5, 5, {{0, 1, 2}}}}));
}

INSTANTIATE_TEST_SUITE_P(
    Parse, RefusedLine,
    ::testing::Values(Refused{"ShortHeader", "5,0,1;0,1,2", "four numbers"},
                      Refused{"LongHeader", "5,0,0,1,9;0,1,2", "four numbers"},
                      Refused{"HeaderNotANumber", "5,x,0,1;0,1,2", "\"x\", not a number"},
                      Refused{"CellNotANumber", "5,0,0,1;0,1a,2", "\"1a\", not a number"},
                      Refused{"EmptyEntry", "5,0,0,2;0,1,2;", "entry 2 holds \"\""},
                      Refused{"FewerEntriesThanCount", "5,0,0,3;0,1,2;10,11,12",
                              "pair count 3 but 2 entries"},
                      Refused{"NoPairCount", "5,0,0,0", "below 1"},
                      Refused{"NoPair", "5,0,0,2;3;7", "no entry forms a pair"},
                      Refused{"SideZero", "0,0,0,1;0,1", "side 0"},
                      Refused{"SideTooLarge", "13,0,0,1;0,1", "side 13"},
                      Refused{"WiderThanTheGrid", "5,6,5,1;0,1,2", "width 6"},
                      Refused{"TallerThanTheGrid", "5,5,6,1;0,1,2", "height 6"},
                      Refused{"CellOffTheGrid", "5,0,0,1;23,24,25", "cell 25 is off the 5x5 grid"},
                      Refused{"NegativeCell", "5,0,0,1;-1,0,1", "cell -1 is off"},
                      Refused{"SharedTerminal", "5,0,0,2;0,1,2;2,7,12", "cell 2 is used twice"},
                      Refused{"LineCrossesItself", "5,0,0,1;0,1,6,1,2", "cell 1 is used twice"},
                      Refused{"StepNotOrthogonal", "5,0,0,1;0,6,7", "cell 6 does not touch cell 0"},
                      Refused{"StepWrapsARow", "5,0,0,1;3,4,5,6", "cell 5 does not touch cell 4"},
                      Refused{"HugeNumber", "5,0,0,1;0,99999999999,1", "not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The level check follows a line's column along instead of asking the board for each step:
// on every grid it may meet, every two-cell line and every turn back across a row's end must be
// judged as the board's own neighbour rule judges it.
TEST(SquareLevelParser, AStepIsAcceptedExactlyWhenTheBoardSeesTheCellsTouch) {
    for (int s = 1; s <= kSquareMaxSide; ++s)
        for (int from = 0; from < s * s; ++from)
            for (int to = 0; to < s * s; ++to) {
                if (from == to) continue;
                const bool touch = SquareBoard::GetDirection(from, to, s) != LineDirection::None;
                const SquareLevelModel two{1, 1, s, s, s, {{from, to}}};
                EXPECT_EQ(!CheckSquareLevel(two).has_value(), touch) << s << ": " << from << " to " << to;
                // The same step after a first one along the row, so that the column was followed.
                const int before = from % s == 0 ? from + 1 : from - 1;
                if (s < 2 || before == to) continue;
                const SquareLevelModel three{1, 1, s, s, s, {{before, from, to}}};
                EXPECT_EQ(!CheckSquareLevel(three).has_value(), touch)
                    << s << ": " << before << ", " << from << " to " << to;
            }
}

TEST(SquareLevelParser, RefusesMorePairsThanTheBoardHasColours) {
    // Two short pairs per row of a 12-wide grid: the seventeenth needs a colour that is not there.
    auto line = [](int pairs) {
        std::string s = "12,0,0," + std::to_string(pairs);
        for (int p = 0; p < pairs; ++p) {
            const int first = p / 2 * 12 + p % 2 * 6;
            s += ";" + std::to_string(first) + "," + std::to_string(first + 1) + "," +
                 std::to_string(first + 2);
        }
        return s;
    };
    EXPECT_TRUE(ParseSquareLevelFile(line(kSquareColourCount), "f").complete);
    const auto file =
        ParseSquareLevelFile(line(kSquareColourCount) + "\n" + line(kSquareColourCount + 1), "f");
    EXPECT_FALSE(file.complete);
    EXPECT_EQ(file.errors,
              std::vector<std::string>{"f: level 2: entry 17 needs colour 16 but the board has 16 "
                                       "colours; the file is read up to level 1"});
    EXPECT_EQ(file.Count(), 1);
}

}  // namespace
