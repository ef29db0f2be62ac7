// Reading and writing folding level lines.
#include <gtest/gtest.h>

#include "modes/block/folding/rules/FlodingLevelText.h"

namespace {

using namespace folding;

TEST(FlodingLevelLine, ReadsTargetsBricksAndPlainCellsByPosition) {
    auto file = ParseLevelFile("3,3,R#G_x#Nil#B#RG#RB_a_b#GB_t#R#G", "flod_1");
    ASSERT_EQ(file.Count(), 1);
    ASSERT_TRUE(file.errors.empty()) << file.errors[0];
    const FlodingLevelModel& level = *file.Find(1);
    EXPECT_EQ(level.m_nLevelID, 1);
    EXPECT_EQ(level.m_nRow, 3);
    EXPECT_EQ(level.m_nColumn, 3);
    // The second token: a target at row 0, column 1 asking for G; the third a brick.
    EXPECT_EQ(level.At(0, 1), (FlodBlockModel{"G", true}));
    EXPECT_EQ(level.At(0, 2), (FlodBlockModel{"Nil", false}));
    EXPECT_EQ(level.At(0, 0), (FlodBlockModel{"R", false}));
    // Three parts: a plain cell of the first part's colour.
    EXPECT_EQ(level.At(1, 2), (FlodBlockModel{"RB", false}));
    EXPECT_EQ(level.At(2, 0), (FlodBlockModel{"GB", true}));
}

TEST(FlodingLevelLine, SpacesAndCarriageReturnsChangeNothing) {
    const FlodingLevelModel plain = *ParseLevelFile("2,2,R#R_t#Nil#G", "f").Find(1);
    for (const char* text : {"2,2,R#R_t#Nil#G\r\n", " 2 ,2, R #R _t#Ni l#G \r", "2,2,R#R_t\r#Nil#G",
                             "\xEF\xBB\xBF"
                             "2,2,R#R_t#Nil#G"}) {
        auto file = ParseLevelFile(text, "f");
        ASSERT_EQ(file.Count(), 1) << text;
        ASSERT_NE(file.Find(1), nullptr) << text;
        EXPECT_EQ(*file.Find(1), plain) << text;
    }
}

TEST(FlodingLevelFile, NumbersFollowTheNonEmptyLinesWithoutGaps) {
    // A line of nothing but blanks is empty too, also in a file written with CR LF.
    auto file = ParseLevelFile("\n1,2,R#R_t\n\n  \r\n1,2,G#G_t\r\n\n1,2,B_t#B\n", "f");
    ASSERT_EQ(file.Count(), 3);
    EXPECT_TRUE(file.errors.empty());
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(file.Find(n)->m_nLevelID, n);
    EXPECT_EQ(file.Find(2)->At(0, 0).m_Color, "G");
}

TEST(FlodingLevelFile, ABrokenLineIsRefusedByNumberAndTheOthersKeepTheirs) {
    struct Case {
        const char* line;
        const char* why;  // a piece of the error line
    };
    const Case cases[] = {
        {"x,2,R#R_t", "\"x\" is not a whole number"},
        {"1,2.5,R#R_t", "\"2.5\" is not a whole number"},
        {"1,3,R#R_t", "2 cells for a grid of 1 x 3"},      // too few tokens
        {"1,2,R#R_t#G", "3 cells for a grid of 1 x 2"},    // too many
        {"0,2,", "a grid of 0 x 2"},                       // no cells
        {"-1,-2,R#R#R", "a grid of -1 x -2"},              // whose product would fit
        {"31,1,R", "each side must be 1 to 30"},           //
        {"1,2", "does not hold rows, columns and cells"},  //
        {"1,2,R#Y", "\"Y\" at row 0, column 1 names no colour"},
        {"1,2,R#Gray", "\"Gray\" at row 0, column 1 names no colour"},
        {"1,2,R#", "\"\" at row 0, column 1 names no colour"},
        {"1,2,R#Nil_t", "brick \"Nil_t\" at row 0, column 1 is marked as a target"},
    };
    for (const Case& c : cases) {
        auto file = ParseLevelFile(std::string("1,2,R#R_t\n") + c.line + "\n1,2,G#G_t", "flod_3");
        ASSERT_EQ(file.Count(), 3) << c.line;
        EXPECT_TRUE(file.complete) << c.line;
        EXPECT_EQ(file.Find(2), nullptr) << c.line;
        ASSERT_NE(file.Find(3), nullptr) << c.line;
        EXPECT_EQ(file.Find(3)->m_nLevelID, 3) << c.line;
        ASSERT_EQ(file.errors.size(), 1u) << c.line;
        EXPECT_NE(file.errors[0].find("flod_3: level 2 is not a folding level"), std::string::npos)
            << file.errors[0];
        EXPECT_NE(file.errors[0].find(c.why), std::string::npos) << file.errors[0];
    }
}

TEST(FlodingLevelLine, WritesWhatItReads) {
    const std::string line = "2,3,RG#RG_t#Nil#GB_t#GB#R";
    auto model = *ParseLevelFile(line, "f").Find(1);
    EXPECT_EQ(FormatLevelLine(model), line);
    // A target's suffix is written as "_t" whatever it was.
    EXPECT_EQ(FormatLevelLine(*ParseLevelFile("1,2,B#B_x", "f").Find(1)), "1,2,B#B_t");
}

}  // namespace
