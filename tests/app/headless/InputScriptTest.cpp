/*
 * Checks how the text of a session script becomes a list of steps, and how lines that can't be
 * read become errors. The parser carries on after a bad line, so one result can hold both good
 * steps and errors. The tests need only strings, no engine.
 */
#include <gtest/gtest.h>

#include "app/headless/InputScript.h"

using headless::ParseInputScript;
using Kind = headless::ScriptStep::Kind;

TEST(InputScriptTest, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
    // Eleven lines give nine steps, as the comment and the blank line add none. The drag line ends
    // in a carriage return, which must not spoil its last number.
    auto s = ParseInputScript(
        "# a session\n"
        "wait 0.5\n"
        "\n"
        "frames 10   # settle\n"
        "tap 540 960\n"
        "drag 100 200 900 200.5 0.4\r\n"
        "key escape\n"
        "shot out/home.png\n"
        "advance 86400\n"
        "net 2.5\n"
        "pref Guidance 5\n");
    EXPECT_TRUE(s.errors.empty());
    ASSERT_EQ(s.steps.size(), 9u);
    EXPECT_EQ(s.steps[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s.steps[0].seconds, 0.5);
    EXPECT_EQ(s.steps[1].frames, 10);
    EXPECT_EQ(s.steps[2].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(s.steps[2].y, 960);
    EXPECT_FLOAT_EQ(s.steps[3].y2, 200.5f);
    EXPECT_DOUBLE_EQ(s.steps[3].seconds, 0.4);
    EXPECT_EQ(s.steps[4].text, "escape");
    EXPECT_EQ(s.steps[5].text, "out/home.png");
    EXPECT_EQ(s.steps[6].kind, Kind::Advance);
    EXPECT_DOUBLE_EQ(s.steps[6].seconds, 86400);
    EXPECT_EQ(s.steps[7].kind, Kind::Net);
    EXPECT_DOUBLE_EQ(s.steps[7].seconds, 2.5);
    EXPECT_EQ(s.steps[8].kind, Kind::Pref);
    EXPECT_EQ(s.steps[8].text, "Guidance");
    // A preference step keeps its value in frames, the field that also holds the count of a
    // "frames" line, and its name in text.
    EXPECT_EQ(s.steps[8].frames, 5);
}

TEST(InputScriptTest, BadLinesAreReportedWithTheirNumberAndSkipped) {
    // Covers wrong argument counts, text that is no number, and values out of range: 3000000000,
    // for example, is above the 32-bit maximum of 2147483647.
    const char* bad[] = {"jump 1 2",
                         "tap 1",
                         "tap 1 2 3",
                         "wait -1",
                         "wait nan",
                         "drag 1 2 3 4",
                         "key",
                         "frames x",
                         "advance -1",
                         "advance 1e12",
                         "advance",
                         "net 0",
                         "net 601",
                         "net 1 2",
                         "pref Guidance",
                         "pref Guidance 1.5",
                         "pref Gui/dance 5",
                         "pref Guidance 5 6",
                         "pref Guidance 3000000000"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        auto s = ParseInputScript(std::string("wait 1\n") + line + "\n");
        ASSERT_EQ(s.errors.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix.
        EXPECT_EQ(s.errors[0].rfind("line 2:", 0), 0u) << s.errors[0];
        EXPECT_EQ(s.steps.size(), 1u);
    }
}

TEST(InputScriptTest, ReportedScriptTextShowsControlBytesEscaped) {
    auto s = ParseInputScript("\x1b[2Jjump\x07 1\n");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0], "line 1: unknown action '\\x1b[2Jjump\\x07'");
    // Tab and 0x7f are escaped, but the two bytes of a UTF-8 letter pass unchanged.
    EXPECT_EQ(headless::EscapeControlBytes("tab\there\x7f\xc3\xa9"), "tab\\x09here\\x7f\xc3\xa9");
}
