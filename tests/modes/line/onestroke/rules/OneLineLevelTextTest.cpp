// The one-stroke level line: points by first appearance, scaled; the solution's segments and
// their types; the faults that end a file's read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "modes/line/onestroke/rules/OneLineLevelText.h"

namespace {

using onestroke::kDataScale;
using onestroke::OneLineSegment;
using onestroke::OneLineVec2;
using Ints = std::vector<int>;
using Points = std::vector<OneLineVec2>;
using Segments = std::vector<OneLineSegment>;

// Expected points go through kDataScale just as the reader's must, and are then compared with
// EXPECT_EQ, with no tolerance. The cases can so give coordinates as they stand in the level text
// and stay right if the scale changes.
OneLineVec2 Scaled(float x, float y) {
    return {x * kDataScale, y * kDataScale};
}

// What one line should read as. position holds each distinct point once, bestPath has an index for
// each item of the line, and drawLine and lineType have an entry for each step between items, so
// both are one shorter than bestPath.
struct GoodLine {
    const char* name;
    const char* line;
    Points position;
    Ints bestPath;
    Segments drawLine;
    Ints lineType;
};

TEST(OneLineLevelLine, ReadsTheSolutionAndItsFigure) {
    // In the double line, the third item returns to 0,0: bestPath gets index 0 again and position
    // gets no new entry, so four items make three points. The two passes stay separate segments,
    // {0, 1} and {1, 0}, each with type 1. The first item has no line leading to it and so no
    // type.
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
        // The level number is handed in by the caller, not read from the text; 4 is there only to
        // be found again in the record.
        auto m = onestroke::ReadLevelLine(c.line, 4, error);
        // An ASSERT, since m is dereferenced below. It leaves the whole test, so the cases after a
        // refused line do not run.
        ASSERT_TRUE(m) << error;
        EXPECT_EQ(m->level, 4);
        EXPECT_EQ(m->position, c.position);
        // The counts are stored beside the vectors they count, so they are checked on their own.
        EXPECT_EQ(m->PointCount, static_cast<int>(c.position.size()));
        EXPECT_EQ(m->bestPath, c.bestPath);
        EXPECT_EQ(m->DrawLine, c.drawLine);
        EXPECT_EQ(m->LineCount, static_cast<int>(c.drawLine.size()));
        EXPECT_EQ(m->lineType, c.lineType);
    }
}

// Shipped lines are plain whole numbers and take a quicker way than other spellings: both ways
// must make the same record of the same stroke.
TEST(OneLineLevelLine, PlainAndSpelledOutLinesOfOneStrokeReadTheSame) {
    // The last row shows that a type may have leading zeros, a sign and spaces: "0001" is 1 and "
    // -0 " is 0. A type with a decimal point, such as "1.0", is refused.
    const struct {
        const char* plain;
        const char* spelled;
    } cases[] = {
        {"0,0;100,0,1;0,0,1;0,100,0", " 0.0 , +0 ; 100.00,0 , 01 ;0,0,1 ; 0 ,100,0"},
        {"-0,0;5,0,0;0,-0,2", "0,0.0;5.0,0,0;-0.0,0,2"},  // -0 and 0 are one point
        {"9999999,-9999999;0,0,0", "9999999.0,-9999999.0;0,0,0"},
        {"16777217,1;0,0,0", "16777217.0,1;0,0,0"},  // past seven digits: rounded as from_chars rounds
        {"5,5,zz;6,6,0,junk", "5,5;6,6,0"},          // what is not read is not judged
        {"1,2;3,4,2,", "1,2;3,4,2"},
        {"1,2;3,4,1;1,2,0", "1,2;3,4,0001;1,2, -0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        std::string error;
        // Both reads get the same level number, so that only the text can make the records differ.
        const auto plain = onestroke::ReadLevelLine(c.plain, 2, error);
        ASSERT_TRUE(plain) << error;
        const auto spelled = onestroke::ReadLevelLine(c.spelled, 2, error);
        ASSERT_TRUE(spelled) << error;
        EXPECT_EQ(*plain, *spelled);
    }
    std::string error;
    // The comparison above would also pass if both ways were wrong alike, so two results are
    // pinned to fixed values here.
    const auto rounded = onestroke::ReadLevelLine("16777217,1;0,0,0", 1, error);
    ASSERT_TRUE(rounded) << error;
    // 16777217 is 2^24 + 1, which a float cannot hold. It lies halfway between 16777216 and
    // 16777218, and the tie goes to the even neighbour, 16777216.
    EXPECT_EQ(rounded->position[0], Scaled(16777216.0f, 1));
    const auto zero = onestroke::ReadLevelLine("-0,0;5,0,0;0,-0,2", 1, error);
    ASSERT_TRUE(zero) << error;
    // The third item, "0,-0", must be found as the first point, "-0,0". Matching points by their
    // text would make it a new one and give 0 1 2.
    EXPECT_EQ(zero->bestPath, Ints({0, 1, 0}));
}

// A long stroke that comes back to its points: the points are numbered by first appearance,
// however many there are.
TEST(OneLineLevelLine, NumbersThePointsOfALongStrokeByFirstAppearance) {
    std::string line = "0,0";
    std::vector<std::pair<int, int>> stroke = {{0, 0}};
    for (int i = 1; i <= 90; ++i) {
        // Out along a zigzag, then every third step back to one of the first points.
        const std::pair<int, int> at =
            i % 3 == 0 ? stroke[static_cast<size_t>(i % 7)] : std::pair{i * 10, i % 2};
        // The reader refuses an item that stays on the point it starts from, so such a step is
        // left out of both the stroke and the text.
        if (at == stroke.back()) continue;
        stroke.push_back(at);
        line += ";" + std::to_string(at.first) + "," + std::to_string(at.second) + ",0";
    }
    // The expected numbers come from a plain search, apart from the reader. For a new point find
    // returns the end, so the difference is the count of points seen so far, which is the index it
    // gets when pushed. The number must therefore be taken before the push.
    Ints expected;
    std::vector<std::pair<int, int>> seen;
    for (const auto& at : stroke) {
        const auto found = std::find(seen.begin(), seen.end(), at);
        expected.push_back(static_cast<int>(found - seen.begin()));
        if (found == seen.end()) seen.push_back(at);
    }
    std::string error;
    const auto m = onestroke::ReadLevelLine(line, 1, error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->bestPath, expected);
    // A wrong count stops the test here, because the loop below indexes the positions by the
    // points seen.
    ASSERT_EQ(m->PointCount, static_cast<int>(seen.size()));
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(m->position[i],
                  Scaled(static_cast<float>(seen[i].first), static_cast<float>(seen[i].second)));
}

TEST(OneLineLevelLine, RefusesALineThatIsNoLevel) {
    // Each error is a fragment the message must contain, with items counted from 1. The line is a
    // std::string because one row is built: a 1 with 40 zeros is 10^40, past the largest float of
    // about 3.4 * 10^38, so it is refused although every character is a digit.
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
        {"0,0;100,0,3,", "the line type \"3\" in item 2 is not 0, 1 or 2"},
        {"0,0;100,0,12", "the line type \"12\" in item 2 is not 0, 1 or 2"},
        {"0,0;100,0,", "the line type \"\" in item 2 is not 0, 1 or 2"},
        {"0,0;-,0,0", "\"-\" in item 2 is not a coordinate"},
        {"0,0;12345678a,0,0", "\"12345678a\" in item 2 is not a coordinate"},
        {"0,0;5,,0", "\"\" in item 2 is not a coordinate"},
        {"0,0;100,0,-1", "the line type \"-1\" in item 2 is not 0, 1 or 2"},
        {"0,0;100,0,1.0", "the line type \"1.0\" in item 2 is not 0, 1 or 2"},
        {"0,0;0,0,0;100,0,0", "item 2 stays on the point it starts from"},
        {"5,5", "the stroke has no line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(onestroke::ReadLevelLine(c.line, 1, error));
        // On a mismatch, or when a line was accepted and error stayed empty, the whole message is
        // printed to compare with the fragment.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(OneLineLevelFile, SkipsEmptyLinesAndStopsAtALineThatIsNoLevel) {
    // A byte-order mark before the first line is no part of it.
    auto two = onestroke::ParseLevelFile("\xEF\xBB\xBF\n0,0;1,0,0\r\n\r\n  \n0,0;0,1,2;1,1,0\n\n", "two");
    EXPECT_TRUE(two.complete);
    EXPECT_TRUE(two.errors.empty());
    // Find(2) is dereferenced below, so a wrong count must end the test first.
    ASSERT_EQ(two.Count(), 2);
    EXPECT_EQ(two.Find(2)->level, 2);
    // Types 2 and 0 belong to the last line of text, which shows that blank lines take no level
    // number.
    EXPECT_EQ(two.Find(2)->lineType, Ints({2, 0}));

    // The bad line is followed by a good one. Skipping only the bad line would give a count of 3;
    // the expected 2 shows that nothing after it is read.
    auto broken = onestroke::ParseLevelFile("0,0;1,0,0\n\n0,0;1,0,1;0,0,1\n0,0;1,0\n0,0;1,1,0\n", "broken");
    EXPECT_EQ(broken.Count(), 2);
    EXPECT_FALSE(broken.complete);
    // The message counts levels, not lines of text: the bad line is the fourth in the text but
    // would have been level 3.
    EXPECT_EQ(broken.errors, std::vector<std::string>{
                                 "broken: level 3 is not a one-stroke level (item 2 \"1,0\" does not hold x, "
                                 "y and the line's type); the file is read up to level 2"});
}

}  // namespace
