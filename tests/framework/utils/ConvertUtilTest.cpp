/*
 * Feeds tables of texts to the string-to-number conversions and the JSON check. A row holds a text
 * with either its value or the kind of exception expected; ExpectOutcome checks the throwing, and
 * the loop then parses again to compare the value. Both integer conversions round a half to the
 * nearest even number. They differ on empty text, which is 0 for Str2Long but a format error for
 * Str2Int, while a null pointer gives zero in all three conversions.
 */
#include "framework/utils/ConvertUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "framework/utils/U2JsonUtils.h"

using framework::FormatException;
using framework::OverflowException;

namespace {

enum class Fails { No, Format, Overflow };

// value is read only when fails is No, so the failing rows just hold 0 there. It is 64 bits wide
// so that one row type serves both integer tables.
struct LongRow {
    const char* text;
    int64_t value;
    Fails fails = Fails::No;
};

// Takes a callable and not a result, so that the conversion runs inside the EXPECT macro; an
// exception thrown while the argument was being computed would escape the check. The parsed value
// is dropped here and compared by the caller.
template <class F>
void ExpectOutcome(F parse, const char* text, Fails fails) {
    switch (fails) {
        case Fails::Format:
            EXPECT_THROW(parse(), FormatException) << '"' << text << '"';
            break;
        case Fails::Overflow:
            EXPECT_THROW(parse(), OverflowException) << '"' << text << '"';
            break;
        case Fails::No:
            EXPECT_NO_THROW(parse()) << '"' << text << '"';
            break;
    }
}

TEST(ConvertUtilTest, Str2Long) {
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14, while 2.5000001 is past
    // the half and gives 3. The range is judged after rounding: 9223372036854775806.5 falls back
    // to ...806 and fits, but ...807.5 goes up to ...808 and overflows. These rows need exact
    // decimal digits, as a double cannot tell such neighbours apart.
    const LongRow rows[] = {
        {"", 0},
        {"12.5", 12},
        {"13.5", 14},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"-3.5", -4},
        {"2.5000001", 3},
        {"0.4999", 0},
        {"  42\t", 42},
        {"+7", 7},
        {"-0", 0},
        {"1,234", 1234},
        {"1,234.56", 1235},
        {".5", 0},
        {"7.", 7},
        {"1767225600123", 1767225600123LL},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775806.5", 9223372036854775806LL},
        {"9223372036854775807.5", 0, Fails::Overflow},
        {"9223372036854775808", 0, Fails::Overflow},
        {"123456789012345678901234567890", 0, Fails::Overflow},
        {"abc", 0, Fails::Format},
        {" ", 0, Fails::Format},
        {"-", 0, Fails::Format},
        {".", 0, Fails::Format},
        {"1e5", 0, Fails::Format},
        {"12-", 0, Fails::Format},
        {",5", 0, Fails::Format},
        {"1.2.3", 0, Fails::Format},
        {"1 2", 0, Fails::Format},
        {"0x10", 0, Fails::Format},
    };
    for (const LongRow& r : rows) {
        ExpectOutcome([&] { return ConvertUtil::Str2Long(std::string(r.text)); }, r.text, r.fails);
        // Without this guard a failing row would throw again, outside any check.
        if (r.fails == Fails::No) {
            EXPECT_EQ(ConvertUtil::Str2Long(std::string(r.text)), r.value) << '"' << r.text << '"';
        }
    }
    // The cast selects the pointer form; a std::string must not be built from null.
    EXPECT_EQ(ConvertUtil::Str2Long(static_cast<const char*>(nullptr)), 0);
}

TEST(ConvertUtilTest, Str2Int) {
    // The two limits behave differently at a half: -2147483648.5 rounds to the even -2147483648
    // and fits, while 2147483647.5 rounds to 2147483648, one too many.
    const LongRow rows[] = {
        {"0.5", 0},
        {"1.5", 2},
        {"-1.5", -2},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"-2147483648.5", -2147483648LL},
        {"2147483647.5", 0, Fails::Overflow},
        {"2147483648", 0, Fails::Overflow},
        {"", 0, Fails::Format},
        {"x1", 0, Fails::Format},
    };
    for (const LongRow& r : rows) {
        ExpectOutcome([&] { return ConvertUtil::Str2Int(std::string(r.text)); }, r.text, r.fails);
        if (r.fails == Fails::No) {
            EXPECT_EQ(ConvertUtil::Str2Int(std::string(r.text)), r.value) << '"' << r.text << '"';
        }
    }
    EXPECT_EQ(ConvertUtil::Str2Int(static_cast<const char*>(nullptr)), 0);
}

TEST(ConvertUtilTest, Str2Double) {
    EXPECT_EQ(ConvertUtil::Str2Double("1,234.5"), 1234.5);
    EXPECT_EQ(ConvertUtil::Str2Double(" -0.25 "), -0.25);
    // The accepted range is narrower than that of a double, which could hold both this tiny value
    // and the 30-digit number below; here one becomes zero and the other overflows.
    EXPECT_EQ(ConvertUtil::Str2Double("0.000000000000000000000000000000001"), 0.0);
    EXPECT_EQ(ConvertUtil::Str2Double(static_cast<const char*>(nullptr)), 0.0);
    EXPECT_THROW(ConvertUtil::Str2Double(""), FormatException);
    EXPECT_THROW(ConvertUtil::Str2Double("NaN"), FormatException);
    EXPECT_THROW(ConvertUtil::Str2Double("1,5e3"), FormatException);
    EXPECT_THROW(ConvertUtil::Str2Double("123456789012345678901234567890"), OverflowException);
}

TEST(U2JsonUtilsTest, IsJson) {
    struct Row {
        const char* text;
        bool json;
    };
    // The last two rows with brackets start like JSON but are cut short or have a trailing comma,
    // so the whole text has to parse.
    for (Row r : {Row{"{}", true}, Row{"[1, 2]", true}, Row{R"({"video_config": {"a": 1}})", true},
                  Row{"abc", false}, Row{"", false}, Row{"{\"a\":", false}, Row{"[1,]", false}})
        EXPECT_EQ(U2JsonUtils::IsJson(r.text), r.json) << r.text;
    EXPECT_FALSE(U2JsonUtils::IsJson(static_cast<const char*>(nullptr)));
}

}  // namespace
