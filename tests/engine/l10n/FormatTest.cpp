/*
 * Pins the text that Format builds: each {index} is replaced by the argument of that number, with
 * an optional number format after a colon. Good input is checked first, then faults, where the
 * placeholder stays as written, the rest is still filled in and a warning is logged. LogCapture
 * reads those warnings back.
 */
#include "engine/l10n/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/LogCapture.h"

using engine::Format;
using testsupport::LogCapture;

TEST(Format, PlaceholdersAsTheGameWritesThem) {
    const std::string name = "Style_003";
    EXPECT_EQ(Format("{0} level_{1:0000}", name, 12), "Style_003 level_0012");
    EXPECT_EQ(Format("{0}_{1:000}", "Style", 3), "Style_003");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 1, 5, 42), "01:05:42");
    EXPECT_EQ(Format("{0:D2}:{1:D2}", 7, 123), "07:123");
    EXPECT_EQ(Format("x{0}", 60), "x60");
    EXPECT_EQ(Format("Ver.{0}", "1.2.0"), "Ver.1.2.0");
    EXPECT_EQ(Format("{1} then {0} and {1} again", 'a', std::string_view("b")), "b then a and b again");
    EXPECT_EQ(Format("<color={0}>{1}</color>", "#fdcd2aff", 3), "<color=#fdcd2aff>3</color>");
    EXPECT_EQ(Format("{{0}} is {0}", 5), "{0} is 5");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(Format, NumbersKeepTheirShortestTextAndPadWithTheSignInFront) {
    // 0.98f widened to a double is about 0.98000002, so the shortest text has to be found for the
    // float itself.
    EXPECT_EQ(Format("{0}", 0.98f), "0.98");
    EXPECT_EQ(Format("{0}", 1.5), "1.5");
    EXPECT_EQ(Format("{0}", 1e21), "1e+21");
    EXPECT_EQ(Format("{0:0000}", -12), "-0012");
    EXPECT_EQ(Format("{0:000}", 12.5), "013") << "half away from zero";
    // -2.5 rounds away from zero to -3, then is padded to three digits; the sign does not count as
    // one of them.
    EXPECT_EQ(Format("{0:000}", -2.5), "-003");
    EXPECT_EQ(Format("{0:00}", 12345), "12345") << "zeros are a minimum";
    // This value fits neither a signed 64-bit integer nor exactly into a double, so it must be
    // written as unsigned.
    EXPECT_EQ(Format("{0:0000}", UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(Format("{0}", INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
}

TEST(Format, FaultsLeaveTheTextAsItIsAndWarn) {
    struct Case {
        const char* text;
        const char* expected;
        const char* warning;
    };
    const Case cases[] = {
        {"{0} and {2}", "a and {2}", "'{2}' has no argument (1 given)"},
        {"{x}", "{x}", "'{x}' is not {index}"},
        {"{}", "{}", "'{}' is not {index}"},
        {"{-1}", "{-1}", "'{-1}' is not {index}"},
        {"{0:#.##}", "{0:#.##}", "format '#.##' of '{0:#.##}' does not suit"},
        {"tail {0", "tail {0", "an unclosed '{'"},
        {"a } b {0}", "a } b a", "a lone '}'"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Format(c.text, "a"), c.expected) << c.text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.text;
    }
    LogCapture log;
    EXPECT_EQ(Format("{0:000}", "text"), "{0:000}") << "zero padding needs a number";
    EXPECT_EQ(Format("{0:D2}", 2.5), "{0:D2}") << "D is for integers";
    // One warning for each of the two calls.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}
