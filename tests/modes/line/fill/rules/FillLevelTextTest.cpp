// Reading and writing fill level lines.
#include <gtest/gtest.h>

#include "modes/line/fill/rules/FillLevelText.h"

namespace {

using fill::FillLevelModel;
using fill::FormatLevelLine;
using fill::ParseLevelFile;
using Ints = std::vector<int>;

// Literal level text goes through ParseLevelFile, and the tests check the levels, error list and
// complete flag that come back; the last test sends parsed levels through FormatLevelLine again. A
// line holds width, height and hole count, then the start, one field per hole and an optional
// answer path, split by semicolons. Two kinds of bad data are kept apart: a missing hole is logged
// and reading goes on, while a line that is no level ends the read and clears complete.
TEST(FillLevelFile, SkipsEmptyLinesAndNumbersTheOthers) {
    auto file = ParseLevelFile("4,4,0;0\n\n5,5,2;12;0;24\n", "fill_1");
    ASSERT_TRUE(file.complete);
    EXPECT_TRUE(file.errors.empty());
    ASSERT_EQ(file.levels.size(), 2u);
    const auto& first = *file.levels[0];
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.width, 4);
    EXPECT_EQ(first.height, 4);
    EXPECT_EQ(first.point, 0);
    // A hole count of 0 leaves the list unset rather than set and empty.
    EXPECT_FALSE(first.blank);
    EXPECT_FALSE(first.answer);
    const auto& second = *file.levels[1];
    EXPECT_EQ(second.level, 2);
    EXPECT_EQ(second.point, 12);
    EXPECT_EQ(second.blank, Ints({0, 24}));
    EXPECT_FALSE(second.answer);
}

TEST(FillLevelFile, ReadsTheSameWhateverTheLineEndsAndSpaces) {
    // The same two levels under LF, CRLF, lone CR, stray blanks and a byte-order mark. The mark is
    // a separate literal because a hex escape takes in every hex digit after it, so the 3 of the
    // width would join \xBF.
    const std::string texts[] = {
        "3,3,1;4;8;4,5,2,1,0,3,6,7\n2,2,0;0",
        "3,3,1;4;8;4,5,2,1,0,3,6,7\r\n2,2,0;0\r\n",
        "3,3,1;4;8;4,5,2,1,0,3,6,7\r2,2,0;0\r",
        "\r\n  \n 3 , 3,1 ; 4;\t8 ;4, 5,2,1,0,3,6 ,7 \r\n\r\n2,2,0;0 ",
        "\xEF\xBB\xBF"
        "3,3,1;4;8;4,5,2,1,0,3,6,7\n2,2,0;0",  // an editor's byte-order mark
    };
    for (const auto& text : texts) {
        auto file = ParseLevelFile(text, "f");
        ASSERT_TRUE(file.complete) << text;
        ASSERT_EQ(file.levels.size(), 2u) << text;
        EXPECT_EQ(file.levels[0]->blank, Ints({8})) << text;
        EXPECT_EQ(file.levels[0]->answer, Ints({4, 5, 2, 1, 0, 3, 6, 7})) << text;
        EXPECT_EQ(file.levels[1]->level, 2) << text;
    }
}

TEST(FillLevelFile, AnAnswerRunsFromTheStartAndLaterFieldsAreIgnored) {
    // With no holes the field after the start is already the answer. It includes the start cell,
    // so a full 4 x 4 path has 16 entries.
    auto file = ParseLevelFile("4,4,0;0;0,1,2,3,7,6,5,4,8,9,10,11,15,14,13,12;whatever", "f");
    ASSERT_EQ(file.levels.size(), 1u);
    EXPECT_EQ(file.levels[0]->answer, Ints({0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12}));
    // An empty answer field is no answer.
    auto empty = ParseLevelFile("4,4,0;0;", "f");
    ASSERT_EQ(empty.levels.size(), 1u);
    EXPECT_FALSE(empty.levels[0]->answer);
}

TEST(FillLevelFile, AMissingHoleIsLoggedOnceAndTheLevelKeepsTheOthers) {
    // The error count follows the gap: 2 holes declared and 1 given logs one error, 3 declared and
    // 1 given logs the same text twice. Complete stays true, so callers must look at errors as
    // well.
    auto file = ParseLevelFile("5,5,2;12;0\n5,5,3;12;0", "fill_7");
    ASSERT_TRUE(file.complete);
    ASSERT_EQ(file.levels.size(), 2u);
    EXPECT_EQ(file.levels[0]->blank, Ints({0}));
    EXPECT_EQ(file.levels[1]->blank, Ints({0}));
    EXPECT_EQ(file.errors, (std::vector<std::string>{"fill_7数据错误！第1行", "fill_7数据错误！第2行",
                                                     "fill_7数据错误！第2行"}));
}

TEST(FillLevelFile, ALineThatIsNoLevelEndsTheReadAndKeepsTheLevelsBefore) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Some lines break two rules, and the text expected here pins which one is reported: 2,2,4
    // also repeats the start as a hole, yet the hole count is named. 2147483648 is one past the
    // largest 32-bit int, and cells of a 4 x 4 grid run from 0 to 15.
    const Case cases[] = {
        {"4,4;0", "does not hold width, height and hole count"},
        {"4,4,0", "no start field"},
        {"4,x,0;0", "\"x\" in the first field is not a whole number"},
        {"4,4,0;0.5", "start \"0.5\" is not a whole number"},
        {"4,4,1;0;a", "hole \"a\" is not a whole number"},
        {"4,4,0;0;0,1,b", "answer cell \"b\" is not a whole number"},
        {"4,4,0;99999999999", "not a whole number"},
        {"4,4,0;2147483648", "not a whole number"},
        {"4,4,0;+1", "not a whole number"},
        {"4,4,0;1 2", "not a whole number"},
        {"0,4,0;0", "a grid of 0 x 4 cells"},
        {"4,-2,0;0", "a grid of 4 x -2 cells"},
        {"101,1,0;0", "a grid of 101 x 1 cells"},
        {"4,4,-1;0", "-1 holes"},
        {"2,2,4;0;1;2;3;0", "4 holes on a grid of 4 cells"},
        {"4,4,0;16", "start cell 16 is off the grid"},
        {"4,4,0;-1", "start cell -1 is off the grid"},
        {"4,4,1;0;16", "hole 16 is off the grid"},
        {"4,4,1;5;5", "start cell 5 is also a hole"},
        // As a count the repeat would make the board need 14 cells of 15: won one cell early.
        {"4,4,2;0;5;5", "hole 5 is given twice"},
    };
    for (const auto& c : cases) {
        // The bad line sits between two good ones. One level and one error afterwards show that
        // the third line was not read.
        const std::string text = std::string("3,3,0;0\n") + c.line + "\n3,3,0;1\n";
        auto file = ParseLevelFile(text, "fill_3");
        EXPECT_FALSE(file.complete) << c.line;
        ASSERT_EQ(file.levels.size(), 1u) << c.line;
        ASSERT_EQ(file.errors.size(), 1u) << c.line;
        EXPECT_NE(file.errors[0].find("fill_3: level 2 is not a fill level"), std::string::npos)
            << file.errors[0];
        EXPECT_NE(file.errors[0].find(c.why), std::string::npos) << file.errors[0];
        EXPECT_NE(file.errors[0].find("read up to level 1"), std::string::npos) << file.errors[0];
    }
}

TEST(FillLevelLine, WritesHolesInOrderAndTheAnswerWhenThereIsOne) {
    // In the third line hole 24 stands before hole 0, so a writer that sorted holes would fail.
    const char* lines[] = {"4,4,0;0", "3,3,1;4;8;4,5,2,1,0,3,6,7", "5,5,2;12;24;0", "2,2,0;0;0,2,3,1"};
    for (const char* line : lines) {
        auto file = ParseLevelFile(line, "f");
        ASSERT_EQ(file.levels.size(), 1u) << line;
        EXPECT_EQ(FormatLevelLine(*file.levels[0]), line);
    }
    // An answer that is set but empty must not leave a trailing semicolon.
    FillLevelModel emptyAnswer{1, 2, 2, 0, std::nullopt, Ints{}};
    EXPECT_EQ(FormatLevelLine(emptyAnswer), "2,2,0;0");
}

}  // namespace
