// The hit-line level file: what is read, what is skipped, and where a fault stops the read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "modes/line/hitline/rules/HitLineLevelText.h"

namespace {

using hitline::ParseLevelFile;
using Ints = std::vector<int>;

// The example level's grid, 5 wide and 4 high, laid out row by row. Its start, 11, is the second
// cell of the third row and holds 10.
const Ints kExampleBlocks = {0, 0, 0, 0, 0, 0, 18, 16, 20, 0, 0, 10, 8, 12, 0, 0, 0, 0, 0, 0};

TEST(HitLineLevelText, ReadsTheExampleLevel) {
    auto file = ParseLevelFile("5,4,11,1\n0,0,0,0,0\n0,18,16,20,0\n0,10,8,12,0\n0,0,0,0,0\n", "f");
    ASSERT_TRUE(file.complete);
    EXPECT_TRUE(file.errors.empty());
    // Levels are numbered from 1, and Find returns a pointer that is null for a level that was not
    // stored, so it is checked before use.
    ASSERT_EQ(file.Count(), 1);
    ASSERT_NE(file.Find(1), nullptr);
    const auto& m = *file.Find(1);
    EXPECT_EQ(m.level, 1);
    EXPECT_EQ(m.width, 5);
    EXPECT_EQ(m.height, 4);
    EXPECT_EQ(m.start, 11);
    EXPECT_EQ(m.blocks, kExampleBlocks);
}

// Texts that must all read as the example, each with a quirk the readers meet in real files.
TEST(HitLineLevelText, QuirksOfRealFilesReadTheSame) {
    // Each text changes only the form, so one expected grid serves all. Fields past the width are
    // not even checked: the "x" after a full row raises no error. The byte-order mark is a string
    // literal of its own because a hex escape would otherwise take in the digit 5 that follows it.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"CR LF line ends", "5,4,11\r\n0,0,0,0,0\r\n0,18,16,20,0\r\n0,10,8,12,0\r\n0,0,0,0,0\r\n"},
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "5,4,11\n0,0,0,0,0\n0,18,16,20,0\n0,10,8,12,0\n0,0,0,0,0"},
        {"blank lines between rows",
         "\n\n5,4,11\n\n0,0,0,0,0\n  \n0,18,16,20,0\n0,10,8,12,0\n\n0,0,0,0,0\n\n"},
        {"rows with trailing commas", "5,4,11,\n0,0,0,0,0,\n0,18,16,20,0,\n0,10,8,12,0,\n0,0,0,0,0\n"},
        {"rows longer than the width",
         "5,4,11,9,9\n0,0,0,0,0,7\n0,18,16,20,0,x\n0,10,8,12,0,1,2\n0,0,0,0,0\n"},
        {"blanks and signs", " 5 , 4,+11\n0, 0,0,0 ,0\n0,+18,16,20,-0\n0,10,8,12,0\n0,0,0,0,0\n"},
    };
    for (const auto& c : cases) {
        auto file = ParseLevelFile(c.text, "f");
        EXPECT_TRUE(file.complete) << c.what;
        EXPECT_TRUE(file.errors.empty()) << c.what << ": " << (file.errors.empty() ? "" : file.errors[0]);
        ASSERT_NE(file.Find(1), nullptr) << c.what;
        EXPECT_EQ(file.Find(1)->blocks, kExampleBlocks) << c.what;
        EXPECT_EQ(file.Find(1)->start, 11) << c.what;
        // Blank lines at the start or the end must not count as a further level.
        EXPECT_EQ(file.Count(), 1) << c.what;
    }
}

// The fourth header fields are 7, 7 and 1, neither unique nor in order, yet the levels become 1, 2
// and 3. The height tells where a level ends, so the third header needs no blank line before it.
TEST(HitLineLevelText, TheOrderOfTheHeadersNumbersTheLevels) {
    const std::string text =
        "3,3,4,7\n0,0,0\n0,1,0\n0,0,0\n\n3,3,4,7\n0,0,0\n0,2,0\n0,0,0\n3,3,4,1\n0,0,0\n0,4,0\n0,0,0\n";
    auto file = ParseLevelFile(text, "f");
    ASSERT_EQ(file.Count(), 3);
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(file.Find(n), nullptr) << n;
        EXPECT_EQ(file.Find(n)->level, n);
    }
    // The centre values 1, 2 and 4 tell the levels apart, so this shows that the third text became
    // level 3.
    EXPECT_EQ(file.Find(3)->blocks[4], 4);
}

// Two kinds of fault are told apart. Text that cannot be read stops the file there, and complete
// is false. A level that reads but cannot be used, or whose rows run out at the end, is left out
// but keeps its number, and complete stays true.
TEST(HitLineLevelText, FaultsStopTheReadOrLeaveOneLevelOut) {
    // Put in front of a fault, this level shows that earlier levels survive; put behind one, it
    // shows whether reading goes on. After a refused level 1 it is stored as level 2.
    const std::string good = "3,3,4\n0,0,0\n0,1,0\n0,0,0\n";
    const struct {
        const char* what;
        std::string text;
        bool complete;
        Ints stored;
        int counted;  // what the level list counts: a fault's level is not, a refused level is
        // Part of the message is enough, as it is searched for within the one error reported.
        const char* error;
    } cases[] = {
        {"a short header",
         good + "3,3\n",
         false,
         {1},
         1,
         "f: level 2: the header \"3,3\" does not hold width, height and start; the file is read up to level "
         "1"},
        {"a header that is no number", good + "3,x,4\n", false, {1}, 1, "\"x\" is not a whole number"},
        {"a sign without its digits", good + "3,+ 3,4\n", false, {1}, 1, "the header field \"+ 3\" is not"},
        {"two signs",
         good + "3,3,4\n0,0,0\n0,+-1,0\n0,0,0\n",
         false,
         {1},
         1,
         "\"+-1\" is not a whole number"},
        {"a row value that is no number",
         good + "3,3,4\n0,0,0\n0,1;0\n0,0,0\n" + good,
         false,
         {1},
         1,
         "f: level 2: \"1;0\" is not a whole number"},
        {"a row that is short",
         good + "3,3,4\n0,0,0\n0,1\n0,0,0\n",
         false,
         {1},
         1,
         "holds 2 of its 3 values"},
        {"an empty field in a row",
         good + "3,3,4\n0,0,0\n0,,1\n0,0,0\n",
         false,
         {1},
         1,
         "\"\" is not a whole number"},
        {"a grid of no size", good + "0,3,4\n", false, {1}, 1, "a grid of 0 x 3 cells"},
        {"rows missing at the end",
         good + "3,3,4\n0,0,0\n",
         true,
         {1},
         2,
         "f: level 2 is left out: the file ends after 1 of its 3 rows"},
        {"a start off the grid",
         "3,3,9\n0,0,0\n0,1,0\n0,0,0\n" + good,
         true,
         {2},
         2,
         "f: level 1 is left out: its start 9 is not on the grid"},
        {"a start on a box",
         "3,3,4\n0,0,0\n0,-1,0\n0,0,0\n" + good,
         true,
         {2},
         2,
         "its start 4 is not a paintable cell"},
    };
    for (const auto& c : cases) {
        auto file = ParseLevelFile(c.text, "f");
        EXPECT_EQ(file.complete, c.complete) << c.what;
        Ints stored;
        // The loop runs over the counted levels, so numbers that were left out come back as null
        // and are passed over.
        for (int n = 1; n <= file.Count(); ++n)
            if (const auto* level = file.Find(n)) {
                EXPECT_EQ(level->level, n) << c.what;
                stored.push_back(n);
            }
        EXPECT_EQ(stored, c.stored) << c.what;
        EXPECT_EQ(file.Count(), c.counted) << c.what;
        if (c.error) {
            ASSERT_EQ(file.errors.size(), 1u) << c.what;
            EXPECT_NE(file.errors[0].find(c.error), std::string::npos) << c.what << ": " << file.errors[0];
        } else {
            EXPECT_TRUE(file.errors.empty()) << c.what;
        }
    }
}

// The level reader appends each row to its grid in place: a refused row leaves the grid as it
// was, whichever way the row was read, and a row reads as ReadRow reads it.
TEST(HitLineLevelText, ARowIsAppendedWholeOrNotAtAll) {
    // The refused rows fail at different points: "1,2,x" has already yielded two values when it
    // fails, and those must not stay in the grid. An empty row with a count of 0 succeeds with no
    // values, which is not the same as a refusal.
    const struct {
        const char* row;
        int count;
        // When set, empty fields are passed over and do not count, so "1,,2,3" yields three
        // values; otherwise an empty field refuses the row.
        bool skipEmpty;
        // The smallest int is written as a subtraction because 2147483648 alone does not fit an
        // int before the minus is applied.
        std::optional<Ints> values;
    } cases[] = {
        {"1,-1,2", 3, false, Ints{1, -1, 2}},
        {"1,-1,2,7,", 3, false, Ints{1, -1, 2}},
        {" 1,+2 ,3", 3, false, Ints{1, 2, 3}},
        {"1,,2,3", 3, true, Ints{1, 2, 3}},
        {"2147483647,-2147483648", 2, false, Ints{2147483647, -2147483647 - 1}},
        {"1,2", 3, false, std::nullopt},
        {"1,2,x", 3, false, std::nullopt},
        {"1,,2", 3, false, std::nullopt},
        {"1,2147483648,3", 3, false, std::nullopt},
        {"", 0, false, Ints{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The two nines stand for rows read earlier: they must survive a refusal and stay in front
        // of an accepted row.
        Ints grid = {9, 9};
        std::string error;
        const bool read = hitline::AppendRow(c.row, c.count, c.skipEmpty, grid, error);
        std::string rowError;
        // ReadRow is run on the same row so that the values and the error text of both readers are
        // held together.
        const auto row = hitline::ReadRow(c.row, c.count, c.skipEmpty, rowError);
        EXPECT_EQ(row, c.values);
        EXPECT_EQ(read, c.values.has_value());
        Ints expected = {9, 9};
        if (c.values) expected.insert(expected.end(), c.values->begin(), c.values->end());
        EXPECT_EQ(grid, expected);
        EXPECT_EQ(error, rowError);
        // The error text is empty exactly when the row was read, so either can serve as the test
        // for success.
        EXPECT_EQ(error.empty(), read);
    }
}

// The result is compared as text, not parsed again, so the form is fixed as well: four header
// fields, no trailing commas and a line end after the last row.
TEST(HitLineLevelText, AFormattedLevelReadsBack) {
    auto file = ParseLevelFile("5,4,11,1\n0,0,0,0,0\n0,18,16,20,0\n0,10,8,12,0\n0,0,0,0,0\n", "f");
    ASSERT_NE(file.Find(1), nullptr);
    const auto text = hitline::FormatLevel(*file.Find(1));
    EXPECT_EQ(text, "5,4,11,1\n0,0,0,0,0\n0,18,16,20,0\n0,10,8,12,0\n0,0,0,0,0\n");
}

}  // namespace
