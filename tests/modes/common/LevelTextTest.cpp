// Reading level texts: the one rule for lines, fields, numbers and quoting that every mode's
// parser follows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "modes/common/LevelText.h"

using namespace modes::text;

namespace {

std::vector<std::string> Strings(const std::vector<std::string_view>& parts) {
    return {parts.begin(), parts.end()};
}

TEST(LevelTextTest, LinesEndAtCrLfOrBothAndBlankOnesAndAByteOrderMarkAreDropped) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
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
    EXPECT_EQ(Strings(Split("1,,2,", ',')), (std::vector<std::string>{"1", "", "2", ""}));
    EXPECT_EQ(Strings(Split("", ';')), (std::vector<std::string>{""}));
    EXPECT_EQ(Strings(Split("a;b", ',')), (std::vector<std::string>{"a;b"}));
}

TEST(LevelTextTest, AWholeNumberHasAnOptionalMinusDigitsAndBlanksAroundItAndFitsAnInt) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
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

TEST(LevelTextTest, AQuotedPieceIsTrimmedAndCutAfterFortyCharacters) {
    EXPECT_EQ(Quote(" 3x \r"), "\"3x\"");
    const std::string forty(40, 'a');
    EXPECT_EQ(Quote(forty), "\"" + forty + "\"");
    EXPECT_EQ(Quote(forty + "bc"), "\"" + forty + "...\"");
}

}  // namespace
