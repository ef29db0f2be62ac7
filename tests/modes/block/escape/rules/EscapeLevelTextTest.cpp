// Reading and writing escape level lines.
#include <gtest/gtest.h>

#include "modes/block/escape/rules/EscapeLevelText.h"
#include "tests/modes/block/escape/rules/EscapeTestLevels.h"

namespace {

using escape::ENUM_DIRECTION;
using escape::EscapeLevelModel;
using escape::ParseLevelFile;
using escapetest::H;
using escapetest::V;
using Ints = std::vector<int>;

// A 5 x 5 board whose door cell 14 is column 4 of row 2 (14 = 2 x 5 + 4), on the right edge and in
// line with the escape block on 10 and 11. The idx values 7 and 8 differ from the blocks' places
// in the array, so a parser that stored the place instead would fail. It has two blocks, which
// lets it stand as level 1.
constexpr const char* kFirst =
    R"({"mapOut":14,"width":5,"height":5,"version":3,"cellData":[{"direction":12,"idx":7,"escape":1,"data":[10,11]},{"direction":3,"idx":8,"data":[7,12]}]})";
// The door cell 11 ends row 1 of a 6-wide board, and the escape block lies in that row on 9 and
// 10. With only one block, this line is accepted as any level but the first.
constexpr const char* kSecond =
    R"({"mapOut":11,"width":6,"height":6,"version":1,"cellData":[{"direction":12,"idx":0,"escape":true,"data":[9,10]}]})";

// Levels are numbered from 1 while the levels vector is indexed from 0, so Find(2) and levels[1]
// mean the same record. The file name passed in serves the error messages; no level number stands
// in the JSON.
TEST(EscapeLevelFile, ReadsEachLineIntoItsRecord) {
    auto file = ParseLevelFile(std::string(kFirst) + "\n" + kSecond, "escape_1");
    EXPECT_TRUE(file.complete);
    EXPECT_TRUE(file.errors.empty());
    ASSERT_EQ(file.Count(), 2);
    const EscapeLevelModel& first = *file.levels[0];
    EXPECT_EQ(first.m_nLevelID, 1);
    EXPECT_EQ(first.m_nMapOut, 14);
    EXPECT_EQ(first.m_nColumn, 5);
    EXPECT_EQ(first.m_nRow, 5);
    EXPECT_EQ(first.m_nVersion, 3);
    ASSERT_EQ(first.m_listEscapeCellData.size(), 2u);
    // The direction codes in the text are 12 for horizontal and 3 for vertical; the second block
    // below covers the other code.
    EXPECT_EQ(first.m_listEscapeCellData[0].m_nDirection, H);
    EXPECT_EQ(first.m_listEscapeCellData[0].m_nIndex, 7);
    EXPECT_TRUE(first.m_listEscapeCellData[0].m_bEscape);
    EXPECT_EQ(first.m_listEscapeCellData[0].m_listPosIndex, Ints({10, 11}));
    EXPECT_EQ(first.m_listEscapeCellData[1].m_nDirection, V);
    EXPECT_FALSE(first.m_listEscapeCellData[1].m_bEscape);
    EXPECT_EQ(first.m_listEscapeCellData[1].m_listPosIndex, Ints({7, 12}));
    ASSERT_NE(file.Find(2), nullptr);
    EXPECT_EQ(file.levels[1]->m_nLevelID, 2);
}

// A level's number counts the lines that hold something, not the line ends: in the third text
// three line ends part the two levels, yet the second is still level 2.
TEST(EscapeLevelFile, LineEndsAndEmptyLinesNumberTheLevelsWithoutGaps) {
    const std::string a = kFirst, b = kSecond;
    const std::string texts[] = {
        a + "\n" + b + "\n",               // a last line end makes no level
        a + "\r\n" + b + "\r\n",           // nor does a CR LF
        a + "\n\n\r\n" + b,                // empty lines between levels
        "\n" + a + " \t\r\n  " + b + " ",  // blanks around the JSON
    };
    for (const std::string& text : texts) {
        auto file = ParseLevelFile(text, "f");
        EXPECT_TRUE(file.errors.empty()) << text;
        // The assertions stop the test here on a failure, because levels[1] is dereferenced below.
        ASSERT_EQ(file.Count(), 2) << text;
        ASSERT_NE(file.Find(2), nullptr) << text;
        EXPECT_EQ(file.levels[1]->m_nLevelID, 2) << text;
        EXPECT_EQ(file.levels[1]->m_nMapOut, 11) << text;
    }
}

// The key alone decides, whatever its value: 0, false and null mark the block just as 1 does. A
// writer must therefore leave the key out of ordinary blocks rather than write a false value.
TEST(EscapeLevelFile, OnlyThePresenceOfEscapeMarksTheEscapeBlock) {
    struct Case {
        const char* marks;  // what the second block carries
        bool escape;
    };
    const Case cases[] = {{R"("escape":0,)", true},
                          {R"("escape":false,)", true},
                          {R"("escape":null,)", true},
                          {R"("other":0,"flag":false,)", false},
                          {"", false}};
    // Both blocks lie in row 2, on 10, 11 and 12, 13, in line with the door at 14, so either can
    // be the escape block. Exactly one of them must carry the key, since a level with none or with
    // two is refused.
    for (const Case& c : cases) {
        // The first block is the escape block unless the second one is.
        const std::string line =
            std::string(
                R"({"mapOut":14,"width":5,"height":5,"version":1,"cellData":[{"direction":12,"idx":0,)") +
            (c.escape ? "" : R"("escape":1,)") + R"("data":[10,11]},{"direction":12,"idx":1,)" + c.marks +
            R"("data":[12,13]}]})";
        auto file = ParseLevelFile(line, "f");
        // The error text is read only if there is one, as indexing an empty list would hide the
        // real failure.
        ASSERT_NE(file.Find(1), nullptr) << line << (file.errors.empty() ? "" : "\n" + file.errors[0]);
        EXPECT_EQ(file.Find(1)->m_listEscapeCellData[1].m_bEscape, c.escape) << line;
    }
}

// A line that is no playable level is refused with a line naming the file and the level; the
// levels after it keep their numbers.
TEST(EscapeLevelFile, ALineThatIsNoPlayableLevelIsRefusedAndTheOthersKeepTheirNumbers) {
    // Joins the board's fields and the block list into one line, so that a case spells out only
    // the part it breaks. Empty blocks give an empty cellData array.
    auto level = [](const std::string& head, const std::string& blocks) {
        return "{" + head + R"(,"version":1,"cellData":[)" + blocks + "]}";
    };
    const std::string board = R"("mapOut":14,"width":5,"height":5)";
    const std::string escape = R"({"direction":12,"idx":0,"escape":1,"data":[10,11]})";
    struct Case {
        std::string line;
        const char* why;
    };
    // Most cases break one rule of an otherwise good level, so the message can be tied to that
    // rule. 4294967310 is 2^32 + 14: cut to 32 bits it would pass as the good door cell 14. Cells
    // 9 and 10 are consecutive but end row 1 and begin row 2 of a 5-wide board. Blocks in messages
    // count from 1, so block 2 is the array's second.
    const Case cases[] = {
        {"not json", "is not JSON"},
        {"[1,2]", "is not a JSON object"},
        {R"({"width":5,"height":5,"version":1,"cellData":[]})", "has no \"mapOut\""},
        {level(R"("mapOut":14,"width":5.0,"height":5)", escape), "\"width\" is \"5.0\", not a whole number"},
        {level(R"("mapOut":14,"width":"5","height":5)", escape),
         "\"width\" is \"\"5\"\", not a whole number"},
        {level(R"("mapOut":4294967310,"width":5,"height":5)", escape), "not a whole number"},
        {level(board, R"({"direction":12,"escape":1,"data":[10,11]})"), "block 1 has no \"idx\""},
        {level(board, R"({"direction":12,"idx":0,"escape":1})"), "block 1 has no \"data\""},
        {level(board, R"({"direction":12,"idx":0,"escape":1,"data":[10,11.5]})"), "not a whole number"},
        {level(R"("mapOut":14,"width":0,"height":5)", escape), "a board of 0 x 5 cells"},
        {level(R"("mapOut":14,"width":17,"height":5)", escape), "a board of 17 x 5 cells"},
        {level(R"("mapOut":12,"width":5,"height":5)", R"({"direction":3,"idx":0,"escape":1,"data":[2,7]})"),
         "the door cell 12 lies on no edge"},
        {level(R"("mapOut":25,"width":5,"height":5)", escape), "the door cell 25 lies on no edge"},
        {level(board, R"({"direction":5,"idx":0,"escape":1,"data":[10,11]})"), "block 1 has the direction 5"},
        {level(board, R"({"direction":12,"idx":0,"escape":1,"data":[]})"), "block 1 covers no cell"},
        {level(board, R"({"direction":12,"idx":0,"escape":1,"data":[24,25]})"), "the cell 25, off the board"},
        {level(board, R"({"direction":12,"idx":0,"escape":1,"data":[10,12]})"), "block 1 has a gap"},
        {level(board, R"({"direction":12,"idx":0,"escape":1,"data":[9,10]})"), "not one straight row"},
        {level(board, R"({"direction":3,"idx":0,"escape":1,"data":[10,11]})"), "not one straight column"},
        {level(board, escape + R"(,{"direction":3,"idx":1,"data":[6,11]})"),
         "block 2 covers the cell 11 of block 1"},
        {level(board, escape + R"(,{"direction":12,"idx":1,"escape":1,"data":[12,13]})"),
         "blocks 1 and 2 are both escape blocks"},
        {level(board, R"({"direction":12,"idx":0,"data":[10,11]})"), "there is no escape block"},
        {level(board, ""), "there are no blocks"},
        // The door across the escape block's axis or out of its line: won at the first touch.
        {level(board, R"({"direction":3,"idx":0,"escape":1,"data":[4,9]})"),
         "the door is on the right edge at cell 14, but the escape block is vertical in column 4"},
        {level(board, R"({"direction":12,"idx":0,"escape":1,"data":[5,6]})"),
         "the door is on the right edge at cell 14, but the escape block is horizontal in row 1"},
        {level(R"("mapOut":22,"width":5,"height":5)",
               R"({"direction":12,"idx":0,"escape":1,"data":[10,11]})"),
         "the door is on the top edge at cell 22, but the escape block is horizontal in row 2"},
    };
    for (const Case& c : cases) {
        // Level 2, between two good ones: level 1 needs two blocks.
        auto file = ParseLevelFile(std::string(kFirst) + "\n" + c.line + "\n" + kSecond, "escape_4");
        // The refused line keeps its place in the count, with Find(2) giving null; dropping it
        // would turn level 3 into level 2.
        ASSERT_EQ(file.Count(), 3) << c.line;
        EXPECT_TRUE(file.complete) << c.line;
        EXPECT_NE(file.Find(1), nullptr) << c.line;
        EXPECT_EQ(file.Find(2), nullptr) << c.line;
        ASSERT_NE(file.Find(3), nullptr) << c.line;
        EXPECT_EQ(file.Find(3)->m_nLevelID, 3) << c.line;
        // One refused line gives exactly one error, and a refusal does not make the file
        // incomplete.
        ASSERT_EQ(file.errors.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(file.errors[0].rfind("escape_4: level 2 is refused: ", 0), 0u) << file.errors[0];
        EXPECT_NE(file.errors[0].find(c.why), std::string::npos) << file.errors[0] << "\nwanted: " << c.why;
    }
}

// The same line is used twice, so only its position can explain why the first is refused and the
// second accepted.
TEST(EscapeLevelFile, TheFirstLevelNeedsASecondBlockForItsTutorial) {
    auto file = ParseLevelFile(std::string(kSecond) + "\n" + kSecond, "escape_2");
    ASSERT_EQ(file.Count(), 2);
    EXPECT_EQ(file.Find(1), nullptr);
    EXPECT_NE(file.Find(2), nullptr);  // later levels may have the escape block alone
    EXPECT_EQ(file.errors,
              std::vector<std::string>{
                  "escape_2: level 1 is refused: the first level needs a second block for its tutorial"});
}

// The escape block here is good and level 1 is taken by another line, which leaves the ordinary
// block on 4 and 5 as the one cause of the refusal.
TEST(EscapeLevelFile, ACellOutsideTheRowIsNotTakenForTheNextRowsFirst) {
    // 4 and 5 are consecutive numbers but on two rows of a 5-wide board.
    auto file = ParseLevelFile(
        std::string(kFirst) + "\n" +
            R"({"mapOut":14,"width":5,"height":5,"version":1,"cellData":[{"direction":12,"idx":0,"escape":1,"data":[10,11]},{"direction":12,"idx":1,"data":[4,5]}]})",
        "f");
    EXPECT_EQ(file.Find(2), nullptr);
}

// A corner cell lies on two edges, so the order of the tests decides its side: bottom, left, top,
// then right. Cell 15 is column 0 of row 3, on both the left and the top edge, and gives left.
TEST(EscapeLevelFile, TheDoorSideFollowsTheEdgesInTheirOrder) {
    struct Case {
        int cell;
        ENUM_DIRECTION side;
    };
    // A 5 x 4 board: row 0 is cells 0 to 4, row 3 cells 15 to 19.
    const Case cases[] = {
        {0, ENUM_DIRECTION::EM_DOWN},   // the bottom-left corner: bottom before left
        {4, ENUM_DIRECTION::EM_DOWN},   // the bottom-right corner: bottom before right
        {15, ENUM_DIRECTION::EM_LEFT},  // the top-left corner: left before top
        {19, ENUM_DIRECTION::EM_UP},    // the top-right corner: top before right
        {2, ENUM_DIRECTION::EM_DOWN},  {5, ENUM_DIRECTION::EM_LEFT},  {17, ENUM_DIRECTION::EM_UP},
        {9, ENUM_DIRECTION::EM_RIGHT}, {7, ENUM_DIRECTION::EM_NONE},   // inside
        {20, ENUM_DIRECTION::EM_NONE}, {-1, ENUM_DIRECTION::EM_NONE},  // off the board
    };
    // The width comes before the height. The board is not square so that swapping them shows: on a
    // 4-wide board cell 9 would be column 1 of row 2, inside instead of on the right edge.
    for (const Case& c : cases) EXPECT_EQ(escape::DoorSide(c.cell, 5, 4), c.side) << c.cell;
}

// The line carries no level number; the parser numbers it 1 as the first line. It therefore also
// needs a second block to be accepted.
TEST(EscapeLevelFile, AWrittenLineReadsBackAsTheSameLevel) {
    const EscapeLevelModel level = escapetest::MakeLevel(
        6, 6, 17, {{H, {12, 13}, true}, {V, {14, 20, 26}}, {H, {0, 1, 2}}, {V, {5, 11}}}, 1);
    const std::string line = escape::FormatLevelLine(level);
    // Pins the order of the keys and the escape mark written as 1, which the comparison after
    // reading back could not show.
    EXPECT_EQ(
        line.rfind(
            R"({"mapOut":17,"width":6,"height":6,"version":1,"cellData":[{"direction":12,"idx":0,"escape":1,"data":[12,13]},)",
            0),
        0u)
        << line;
    auto file = ParseLevelFile(line, "f");
    ASSERT_NE(file.Find(1), nullptr) << (file.errors.empty() ? "" : file.errors[0]);
    EXPECT_EQ(*file.Find(1), level);
    // The first and the last match being the same place means the word occurs once. A second one,
    // even with the value 0, would mark another block as an escape block when read.
    EXPECT_EQ(line.find("escape"), line.rfind("escape"));  // on the escape block only
}

}  // namespace
