// Reading level texts: the one rule for lines, fields, numbers and quoting that every mode's
// parser follows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "modes/common/LevelText.h"

using namespace modes::text;

namespace {

// Copies the views into owned strings through the vector's iterator-range constructor, so results
// can be compared with lists of plain string literals.
std::vector<std::string> Strings(const std::vector<std::string_view>& parts) {
    return {parts.begin(), parts.end()};
}

TEST(LevelTextTest, LinesEndAtCrLfOrBothAndBlankOnesAndAByteOrderMarkAreDropped) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // The text with the byte order mark is written as two literals because a hex escape takes in
    // every hex digit that follows: joined up, the 1 of "1,2" would become part of \xBF.
    const Case cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"\n\n  \t\na\n \r\n", {"a"}},
        {"\xEF\xBB\xBF"
         "1,2\n3",
         {"1,2", "3"}},
        {"", {}},
        {" x \n", {" x "}},  // a line keeps its blanks: the fields' reader trims
    };
    for (const Case& c : cases) EXPECT_EQ(Strings(SplitLines(c.text)), c.lines) << c.text;
}

TEST(LevelTextTest, SplitKeepsEmptyPartsAndAnEmptyTextIsOnePart) {
    // Three commas make four parts, the last one empty because the text ends in a comma.
    EXPECT_EQ(Strings(Split("1,,2,", ',')), (std::vector<std::string>{"1", "", "2", ""}));
    EXPECT_EQ(Strings(Split("", ';')), (std::vector<std::string>{""}));
    EXPECT_EQ(Strings(Split("a;b", ',')), (std::vector<std::string>{"a;b"}));
}

// The parsers walk a line with Splitter where they once held Split's vector: the same parts.
TEST(LevelTextTest, SplitterGivesSplitsPartsOneAtATime) {
    for (const char* text : {"1,,2,", "", ",", "a", "a;b", ",a,", "12,345,6789"}) {
        Splitter parts(text, ',');
        // The loop tests the optional and not the text inside it, so an empty part does not end
        // the walk: "1,,2," gives four parts, and "" gives one.
        std::vector<std::string> given;
        while (const auto part = parts.Next()) given.emplace_back(*part);
        EXPECT_EQ(given, Strings(Split(text, ','))) << '"' << text << '"';
        EXPECT_TRUE(parts.Done());
        // Asking again after the last part goes on giving nothing.
        EXPECT_FALSE(parts.Next()) << '"' << text << '"';
    }
}

TEST(LevelTextTest, AWholeNumberHasAnOptionalMinusDigitsAndBlanksAroundItAndFitsAnInt) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The table holds both ends of the int range and the first value past each. The smallest int
    // is written as -2147483647 - 1 because 2147483648 does not fit an int before the minus is
    // applied.
    const Case cases[] = {
        {"12", 12},
        {" \t-3\r", -3},
        {"0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"+1", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.0", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ToInt(c.text), c.value) << '"' << c.text << '"';
}

// The fast list readers agree with Split and ToInt: every list of the number table above, alone
// and joined with good numbers, reads as the slow way reads it.
TEST(LevelTextTest, TheFastReadersAgreeWithSplitAndToInt) {
    // Beyond the table above, this adds zero-padded numbers of ten and eleven digits, which are
    // still 1 although the longer one has more digits than the largest int, and 4294967296, which
    // would wrap to 0 in 32 bits.
    const char* pieces[] = {"12",         " \t-3\r",     "0",           "007", "2147483647", "-2147483648",
                            "2147483648", "-2147483649", "99999999999", "+1",  "-",          "",
                            "  ",         "1a",          "1 2",         "1.0", "--1",        "-0",
                            "0000000001", "00000000001", "4294967296",  " 7 ", "1;2"};
    // The reference reading: one part that is not a number refuses the whole list.
    auto slow = [](std::string_view text) -> std::optional<std::vector<int>> {
        std::vector<int> out;
        for (std::string_view part : Split(text, ','))
            if (const auto v = ToInt(part))
                out.push_back(*v);
            else
                return std::nullopt;
        return out;
    };
    // Each piece stands alone, last, first and in the middle, so a reader that mishandles only one
    // position is caught. The empty piece gives "", "4,", ",5" and "1,2,,3", all refused for their
    // empty part.
    for (const char* piece : pieces)
        for (const std::string& text : {std::string(piece), "4," + std::string(piece),
                                        std::string(piece) + ",5", "1,2," + std::string(piece) + ",3"}) {
            std::vector<int> fast;
            const bool read = ReadInts(text, ',', fast);
            const auto expected = slow(text);
            EXPECT_EQ(read, expected.has_value()) << '"' << text << '"';
            // After a refusal only the returned false is compared; what the vector then holds is
            // left open.
            if (read && expected) {
                EXPECT_EQ(fast, *expected) << '"' << text << '"';
            }
        }
    std::string_view parts[2];
    // The result counts all three parts although the array has room for two, so a caller can tell
    // a text with too many parts from one that fits.
    EXPECT_EQ(SplitFew("1,2,3", ',', parts, 2), 3u);
    EXPECT_EQ(parts[0], "1");
    EXPECT_EQ(parts[1], "2");
    EXPECT_EQ(SplitFew("", ',', parts, 2), 1u);
    EXPECT_EQ(parts[0], "");
}

TEST(LevelTextTest, AQuotedPieceIsTrimmedAndCutAfterFortyCharacters) {
    EXPECT_EQ(Quote(" 3x \r"), "\"3x\"");
    // Forty characters pass uncut; with 42, the first forty stay and the dots stand for the rest.
    const std::string forty(40, 'a');
    EXPECT_EQ(Quote(forty), "\"" + forty + "\"");
    EXPECT_EQ(Quote(forty + "bc"), "\"" + forty + "...\"");
}

}  // namespace
