#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/block/hexfill/rules/SixFillLevelText.h"
#include "modes/block/hexfill/rules/SixPieces.h"

using hexfill::Cell;
using hexfill::ParseLevelFile;
using hexfill::ReadPieces;
using hexfill::SixFillLevelModel;

TEST(SixFillLevelText, FilesReadLineByLine) {
    struct Case {
        std::string text;
        int levels;
        bool complete;
        size_t errors;
    };
    const std::vector<Case> cases = {
        {"1;1,2\n", 1, true, 0},            // a closing newline adds no level
        {"1\n\n\n2;2\n", 2, true, 0},       // empty lines leave no gap
        {" 1 ; 2\r\n 3 \r\n", 2, true, 0},  // blanks and carriage returns
        {"1,2\nx\n3\n", 1, false, 1},       // a mark of one character stops the read
        {"1;;2\n3\n", 0, false, 1},         // so does an empty cell
        {"0;-1\n1\n", 2, true, 1},          // nothing to fill: refused, the next keeps number 2
    };
    for (const auto& c : cases) {
        auto file = ParseLevelFile(c.text, "six_1");
        EXPECT_EQ(file.Count(), c.levels) << c.text;
        EXPECT_EQ(file.complete, c.complete) << c.text;
        EXPECT_EQ(file.errors.size(), c.errors) << c.text;
        for (const auto& e : file.errors) EXPECT_NE(e.find("six_1 level "), std::string::npos) << e;
    }
    auto refused = ParseLevelFile("0;-1\n1\n", "f");
    EXPECT_EQ(refused.Find(1), nullptr);
    ASSERT_NE(refused.Find(2), nullptr);
}

TEST(SixFillLevelText, TokensReadAsCodesOrDecoyMarks) {
    struct Case {
        const char* token;
        std::optional<int> code;
    };
    const std::vector<Case> cases = {
        {"7", 7},     {" -1 ", -1}, {"+3", std::nullopt},    {"x3", 297},         {"x2", 198},
        {"198", 198}, {"x0", 0},    {"ab", ('b' - 48) * 99}, {"x", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = hexfill::CellCode(c.token);
        if (std::string(c.token) == "+3") {
            // A sign the whole-number reader refuses reads as a mark: its second character is 3.
            EXPECT_EQ(got, 297);
            continue;
        }
        EXPECT_EQ(got, c.code) << c.token;
    }
}

TEST(SixFillPieces, DecoyRenumberingAndTables) {
    struct Case {
        const char* line;
        std::vector<int> list;
        int decoy;
        std::map<int, std::vector<Cell>> cells;
    };
    const std::vector<Case> cases = {
        // The mark comes after pieces 1 and 2: the decoy is 3.
        {"1;2,x1;-1", {1, 2, 3}, 3, {{1, {{0, 0}, {1, 0}}}, {2, {{0, 1}}}, {3, {{1, 0}}}}},
        // The mark comes first: piece 1 and the decoy 2; the later 2 and 3 become 3 and 4.
        {"x1;2,3", {1, 2, 3, 4}, 2, {{1, {{0, 0}}}, {2, {{0, 0}}}, {3, {{0, 1}}}, {4, {{1, 0}}}}},
        // "198" is a mark for piece 2.
        {"198;2", {2, 3}, 3, {{2, {{0, 0}, {0, 1}}}, {3, {{0, 0}}}}},
        {"x2;2", {2, 3}, 3, {{2, {{0, 0}, {0, 1}}}, {3, {{0, 0}}}}},
        // No multiple of 99: no decoy; an obstacle (0) is never a decoy cell.
        {"0;1,2;0", {1, 2}, 0, {{1, {{0, 1}}}, {2, {{1, 0}}}}},
    };
    for (const auto& c : cases) {
        auto file = ParseLevelFile(c.line, "t");
        ASSERT_NE(file.Find(1), nullptr) << c.line;
        auto t = ReadPieces(*file.Find(1));
        EXPECT_EQ(t.sixsList, c.list) << c.line;
        EXPECT_EQ(t.confusingVal, c.decoy) << c.line;
        EXPECT_EQ(t.indexOffset, c.decoy ? 1 : 0) << c.line;
        EXPECT_EQ(t.sixsDict, c.cells) << c.line;
    }
}

TEST(SixFillPieces, BoundsParitiesAndTheBoardCentre) {
    // Piece 1: (0,1) (1,1) (1,2); piece 2: (2,0) (2,1) (3,0); an obstacle at (0,0).
    SixFillLevelModel level{{{0, 1}, {-1, 1, 1}, {2, 2}, {2}}};
    auto t = ReadPieces(level);
    EXPECT_EQ(t.sixsMaxMinDict.at(1), (std::array<int, 4>{1, 0, 2, 1}));
    EXPECT_TRUE(t.TopOdd(1) == false);  // the top row 1 has the even column 0
    EXPECT_TRUE(t.BottomOdd(1));        // the bottom row 2 is in column 1
    EXPECT_EQ(t.sixsMaxMinDict.at(2), (std::array<int, 4>{3, 2, 1, 0}));
    EXPECT_FALSE(t.TopOdd(2));     // row 0 holds the even column 2
    EXPECT_FALSE(t.BottomOdd(2));  // row 1 only in column 2
    // Board: columns 0..3, top row 0 (even columns 0 and 2), bottom row 2 (odd column 1).
    EXPECT_FLOAT_EQ(t.wMid, 1.5f);
    EXPECT_FLOAT_EQ(t.hMid, 1.0f - 0.5f);

    struct Centre {
        SixFillLevelModel level;
        float hMid;
    };
    const std::vector<Centre> centres = {
        {{{{1, 1}}}, 0.5f - 0.75f},          // both parities even
        {{{{-1}, {1, 1}}}, 0.5f - 0.25f},    // both odd: column 1 alone
        {{{{1, 1}, {-1, 1}}}, 0.5f - 0.5f},  // top even, bottom odd
    };
    for (const auto& c : centres) EXPECT_FLOAT_EQ(ReadPieces(c.level).hMid, c.hMid);
}
