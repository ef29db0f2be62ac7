// The one-stroke level line: points by first appearance, scaled; the solution's segments and
// their types; the faults that end a file's read.
#include <gtest/gtest.h>

#include "modes/line/onestroke/rules/OneLineLevelText.h"

namespace {

using onestroke::kDataScale;
using onestroke::OneLineSegment;
using onestroke::OneLineVec2;
using Ints = std::vector<int>;
using Points = std::vector<OneLineVec2>;
using Segments = std::vector<OneLineSegment>;

OneLineVec2 Scaled(float x, float y) {
    return {x * kDataScale, y * kDataScale};
}

struct GoodLine {
    const char* name;
    const char* line;
    Points position;
    Ints bestPath;
    Segments drawLine;
    Ints lineType;
};

TEST(OneLineLevelLine, ReadsTheSolutionAndItsFigure) {
    const GoodLine cases[] = {
        {"double line",
         "0,0;100,0,1;0,0,1;0,100,0",
         {Scaled(0, 0), Scaled(100, 0), Scaled(0, 100)},
         {0, 1, 0, 2},
         {{0, 1}, {1, 0}, {0, 2}},
         {1, 1, 0}},
        {"triangle back to its first corner",
         "0,0;100,0,0;100,100,0;0,0,0",
         {Scaled(0, 0), Scaled(100, 0), Scaled(100, 100)},
         {0, 1, 2, 0},
         {{0, 1}, {1, 2}, {2, 0}},
         {0, 0, 0}},
        {"one-way line", "0,0;100,0,2", {Scaled(0, 0), Scaled(100, 0)}, {0, 1}, {{0, 1}}, {2}},
        {"a third number in the first item is ignored",
         "5,5,9;10,10,0",
         {Scaled(5, 5), Scaled(10, 10)},
         {0, 1},
         {{0, 1}},
         {0}},
        {"fractions, signs, spaces and a trailing CR",
         " -12.5 , 3 ; +7.25,0 ,2\r",
         {Scaled(-12.5f, 3), Scaled(7.25f, 0)},
         {0, 1},
         {{0, 1}},
         {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto m = onestroke::ReadLevelLine(c.line, 4, error);
        ASSERT_TRUE(m) << error;
        EXPECT_EQ(m->level, 4);
        EXPECT_EQ(m->position, c.position);
        EXPECT_EQ(m->PointCount, static_cast<int>(c.position.size()));
        EXPECT_EQ(m->bestPath, c.bestPath);
        EXPECT_EQ(m->DrawLine, c.drawLine);
        EXPECT_EQ(m->LineCount, static_cast<int>(c.drawLine.size()));
        EXPECT_EQ(m->lineType, c.lineType);
    }
}

TEST(OneLineLevelLine, RefusesALineThatIsNoLevel) {
    const struct {
        std::string line;
        const char* error;
    } cases[] = {
        {"0;100,0,0", "item 1 \"0\" does not hold x and y"},
        {"0,0;100,0", "item 2 \"100,0\" does not hold x, y and the line's type"},
        {"0,0;  100,0\t", "item 2 \"100,0\" does not hold x, y and the line's type"},  // quoted trimmed
        {"0,0;100,0,0;", "item 3 \"\" does not hold x, y and the line's type"},
        {"0,0;1e2,0,0", "\"1e2\" in item 2 is not a coordinate"},
        {"0,0;100,x,0", "\"x\" in item 2 is not a coordinate"},
        {"0,0;inf,0,0", "\"inf\" in item 2 is not a coordinate"},
        {"0,0;1" + std::string(40, '0') + ",0,0", "in item 2 is not a coordinate"},
        {"0,0;100,0,3", "the line type \"3\" in item 2 is not 0, 1 or 2"},
        {"0,0;100,0,-1", "the line type \"-1\" in item 2 is not 0, 1 or 2"},
        {"0,0;100,0,1.0", "the line type \"1.0\" in item 2 is not 0, 1 or 2"},
        {"0,0;0,0,0;100,0,0", "item 2 stays on the point it starts from"},
        {"5,5", "the stroke has no line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(onestroke::ReadLevelLine(c.line, 1, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(OneLineLevelFile, SkipsEmptyLinesAndStopsAtALineThatIsNoLevel) {
    // A byte-order mark before the first line is no part of it.
    auto two = onestroke::ParseLevelFile("\xEF\xBB\xBF\n0,0;1,0,0\r\n\r\n  \n0,0;0,1,2;1,1,0\n\n", "two");
    EXPECT_TRUE(two.complete);
    EXPECT_TRUE(two.errors.empty());
    ASSERT_EQ(two.Count(), 2);
    EXPECT_EQ(two.Find(2)->level, 2);
    EXPECT_EQ(two.Find(2)->lineType, Ints({2, 0}));

    auto broken = onestroke::ParseLevelFile("0,0;1,0,0\n\n0,0;1,0,1;0,0,1\n0,0;1,0\n0,0;1,1,0\n", "broken");
    EXPECT_EQ(broken.Count(), 2);
    EXPECT_FALSE(broken.complete);
    EXPECT_EQ(broken.errors, std::vector<std::string>{
                                 "broken: level 3 is not a one-stroke level (item 2 \"1,0\" does not hold x, "
                                 "y and the line's type); the file is read up to level 2"});
}

}  // namespace
