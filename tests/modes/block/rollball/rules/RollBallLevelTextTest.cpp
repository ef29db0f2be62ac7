// The level package (a list of level names) and the level records: what is read, what is refused
// with which line, and that a written record reads back the same.
#include <gtest/gtest.h>

#include "modes/block/rollball/rules/RollBallLevelText.h"
#include "tests/modes/block/rollball/rules/RollBallFixtures.h"

namespace {

using namespace rollball;

// Turns the parsed entries into plain strings so that a test can compare the whole list at once. A
// refused entry holds no value and becomes "<refused>" rather than being dropped, so index i still
// stands for level i + 1.
std::vector<std::string> Names(const modes::LevelFile<std::string>& file) {
    std::vector<std::string> names;
    for (const auto& level : file.levels) names.push_back(level ? *level : "<refused>");
    return names;
}

TEST(RollBallPackage, NamesAreNumberedOverTheNonEmptyLines) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> levels;
    };
    const Case cases[] = {
        {"three names and a final line end", "a\nb\nc\n", {"a", "b", "c"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"empty lines are skipped", "\n\na\n\n\nb\n\n", {"a", "b"}},
        {"an empty package", "", {}},
        {"names are not trimmed", " a\nb \n", {" a", "b "}},
        {"a folder inside the mode's", "rollball_1/level_001\n", {"rollball_1/level_001"}},
    };
    for (const Case& c : cases) {
        const auto file = ParseLevelPackage(c.text, "pack");
        EXPECT_EQ(Names(file), c.levels) << c.name;
        EXPECT_TRUE(file.errors.empty()) << c.name;
        EXPECT_TRUE(file.complete) << c.name;
    }
}

// Each bad name stands between two good ones, so a refusal that dropped the entry instead of
// keeping its number would move "c" from level 3 to level 2.
TEST(RollBallPackage, ANameThatCannotNameALevelInTheFolderIsCountedButRefused) {
    struct Case {
        const char* name;
        const char* line;
        const char* why;
    };
    // `why` is a piece of the expected message, not the whole of it. A line of a lone carriage
    // return is not an empty line: it takes a number and is refused, where an empty line would be
    // skipped.
    const Case cases[] = {
        {"a carriage return kept from \\r\\n line ends", "b\r", "carriage return"},
        {"a line of a carriage return alone", "\r", "carriage return"},
        {"a parent folder", "../Json/ad", "leaves the level folder"},
        {"a parent folder inside", "x/../../y", "leaves the level folder"},
        {"the folder itself", "./a", "leaves the level folder"},
        {"an absolute path", "/etc/passwd", "absolute path"},
        {"a backslash", "..\\x", "backslash"},
        {"an empty part", "a//b", "empty path part"},
        {"a control character", "a\tb", "control character"},
    };
    for (const Case& c : cases) {
        const auto file = ParseLevelPackage(std::string("a\n") + c.line + "\nc\n", "LevelData/RollBall/pack");
        EXPECT_EQ(Names(file), (std::vector<std::string>{"a", "<refused>", "c"})) << c.name;
        // Asserted, because the checks below read errors[0].
        ASSERT_EQ(file.errors.size(), 1u) << c.name;
        // The message carries the label given as the second argument. The blank after the 2 keeps
        // a number such as 20 from matching.
        EXPECT_NE(file.errors[0].find("LevelData/RollBall/pack: level 2 "), std::string::npos)
            << file.errors[0];
        EXPECT_NE(file.errors[0].find(c.why), std::string::npos) << file.errors[0];
        EXPECT_EQ(file.Find(2), nullptr) << c.name;
        EXPECT_EQ(*file.Find(3), "c") << c.name << ": the level after keeps its number";
    }
}

TEST(RollBallLevelRecord, AWrittenRecordReadsBackTheSame) {
    const RollBallLevelModel level = rollballtest::SlideFourUp();
    const std::string text = WriteLevel(level);
    // Compared as exact text, which fixes the order of the keys and the absence of blanks in what
    // is written; the reader is freer, as the second read below shows.
    EXPECT_EQ(text, R"({"data":[2,0,8,15,10,15,15,15,15],"succPath":[0,1,2],"widthNum":3,"heightNum":3})");
    std::string error;
    EXPECT_EQ(ReadLevel(text, error), level) << error;
    // Keys in any order, with others beside them and blanks around.
    EXPECT_EQ(ReadLevel(R"( {"heightNum":3, "x":1, "widthNum":3, "succPath":[0,1,2],
                           "data":[2,0,8,15,10,15,15,15,15]} )",
                        error),
              level)
        << error;
}

// These records fail on their JSON shape: a missing key or a value of the wrong kind. The rules
// between well-typed values are the next test's.
TEST(RollBallLevelRecord, ATextThatIsNoLevelIsRefusedWithWhy) {
    struct Case {
        const char* name;
        std::string json;
        const char* why;
    };
    // The sound rest of a record, so that in the cases using it only "data" is at fault. Cases
    // that lack or spoil one of these keys spell out the whole record.
    const std::string path = R"("succPath":[0,1,2],"widthNum":3,"heightNum":3)";
    // A list is valid JSON yet gets the same answer as broken text, since a record must be an
    // object. 9999999999 is whole but does not fit a 32-bit int, so it is refused like a fraction.
    const Case cases[] = {
        {"not JSON", "{data:", "no JSON object"},
        {"a list", "[1,2]", "no JSON object"},
        {"no data", "{" + path + "}", "\"data\" is missing"},
        {"data of text", R"({"data":"2,0,8",)" + path + "}", "\"data\" is no list"},
        {"a code of text", R"({"data":[2,"0",8,15,10,15,15,15,15],)" + path + "}", "no whole number"},
        {"a fraction", R"({"data":[2,0.5,8,15,10,15,15,15,15],)" + path + "}", "no whole number"},
        {"a huge code", R"({"data":[2,9999999999,8,15,10,15,15,15,15],)" + path + "}", "no whole number"},
        {"no width", R"({"data":[2,0,8,15,10,15,15,15,15],"succPath":[0,1,2],"heightNum":3})",
         "\"widthNum\" is missing"},
        {"a width of text",
         R"({"data":[2,0,8,15,10,15,15,15,15],"succPath":[0,1,2],"widthNum":"3","heightNum":3})",
         "\"widthNum\" is no whole number"},
        {"no path", R"({"data":[2,0,8,15,10,15,15,15,15],"widthNum":3,"heightNum":3})",
         "\"succPath\" is missing"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the search
        // below.
        std::string error;
        EXPECT_EQ(ReadLevel(c.json, error), std::nullopt) << c.name;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    }
}

// Each level goes through CheckLevel directly, and a malformed one also through a written record,
// so both ways in must refuse it for the same reason.
TEST(RollBallLevelRecord, OnlyAWellFormedLevelIsALevel) {
    struct Case {
        const char* name;
        RollBallLevelModel level;
        const char* why;  // nullptr: well formed
    };
    using rollballtest::Level;
    // Changes only the stated size and leaves the nine codes. 3 x 13 would need 39 codes, so the
    // expected messages also show that the size is judged before the number of codes.
    auto sized = [](int w, int h) {
        RollBallLevelModel l = rollballtest::SlideFourUp();
        l.widthNum = w;
        l.heightNum = h;
        return l;
    };
    // Level() divides to get the height, so 8 codes at width 3 give 2 rows and "6 cells". Steps
    // and cells count from 0: in {0, 1, 2, 6} the 6 is step 3, and a 3 x 2 board ends at cell 5.
    // Cells 2 and 3 follow each other by number but lie on different rows, hence a jump. With the
    // path {0}, one cell is both first and last: code 2 passes as the start and fails as the end.
    const Case cases[] = {
        {"the fixture", rollballtest::SlideFourUp(), nullptr},
        {"a terminal beside the start", Level(2, {2, 8, 15, 15}, {0, 1}), nullptr},
        {"no columns", sized(0, 3), "the board is 0 x 3"},
        {"too many rows", sized(3, 13), "the board is 3 x 13"},
        {"a code too few", Level(3, {2, 0, 8, 15, 10, 15, 15, 15}, {0, 1, 2}),
         "\"data\" has 8 codes for 6 cells"},
        {"a code above 22", Level(3, {2, 0, 8, 15, 23, 15}, {0, 1, 2}), "cell 4 has the code 23"},
        {"a negative code", Level(3, {2, 0, 8, 15, -1, 15}, {0, 1, 2}), "cell 4 has the code -1"},
        {"an empty path", Level(3, {2, 0, 8, 15, 10, 15}, {}), "\"succPath\" is empty"},
        {"a path off the board", Level(3, {2, 0, 8, 15, 10, 15}, {0, 1, 2, 6}), "leaves the board at step 3"},
        {"a path that jumps", Level(3, {2, 0, 8, 15, 10, 15}, {0, 2}), "jumps from cell 0 to cell 2"},
        {"no wrap into the next row", Level(3, {15, 15, 2, 8, 15, 15}, {2, 3}),
         "jumps from cell 2 to cell 3"},
        {"a path through a cell twice", Level(3, {2, 0, 8, 15, 10, 15}, {0, 1, 0, 1, 2}),
         "passes cell 0 twice"},
        {"no tile on the first cell", Level(3, {0, 2, 8, 15, 10, 15}, {0, 1, 2}), "(0) holds no tile"},
        {"an end terminal first", Level(3, {6, 0, 8, 15, 10, 15}, {0, 1, 2}), "(0) holds no start terminal"},
        {"a straight last", Level(3, {2, 0, 10, 15, 10, 15}, {0, 1, 2}), "(2) holds no end terminal"},
        {"a path of the start alone", Level(3, {2, 0, 8, 15, 10, 15}, {0}), "(0) holds no end terminal"},
    };
    for (const Case& c : cases) {
        const auto why = CheckLevel(c.level);
        if (!c.why) {
            EXPECT_EQ(why, std::nullopt) << c.name;
            continue;
        }
        // Asserted, because `why` is dereferenced below.
        ASSERT_TRUE(why) << c.name;
        EXPECT_NE(why->find(c.why), std::string::npos) << c.name << ": " << *why;
        std::string error;
        EXPECT_EQ(ReadLevel(WriteLevel(c.level), error), std::nullopt) << c.name;
        // Compared in full, unlike the piece above: the reader must hand on CheckLevel's message
        // unchanged.
        EXPECT_EQ(error, *why) << c.name;
    }
}

}  // namespace
