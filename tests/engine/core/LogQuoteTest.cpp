// Quoting outside text for a log line: escaped so it stays one line, cut when long.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

TEST(LogQuote, EscapesWhatCouldBreakTheLineAndCutsLongText) {
    struct Case {
        std::string text;
        size_t max;
        std::string quoted;
    };
    const Case cases[] = {
        {"plain", 200, "\"plain\""},
        {"a\r\n[error] forged", 200, "\"a\\r\\n[error] forged\""},
        {"\x1b[2J\t\x7f", 200, "\"\\x1B[2J\\t\\x7F\""},
        {"say \"hi\" \\", 200, "\"say \\\"hi\\\" \\\\\""},
        {"abcdef", 3, "\"abc\"... (6 bytes)"},
        {"ab\xE4\xBD\xA0", 3, "\"ab\"... (5 bytes)"},  // never half a character
        {"\xE4\xBD\xA0", 3, "\"\xE4\xBD\xA0\""},
        {"", 200, "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Log::Quote(c.text, c.max), c.quoted) << c.text;
    EXPECT_EQ(engine::Log::Quote(std::string(5'000'000, 'a')).size(),
              2 + 200 + std::string("... (5000000 bytes)").size());
}

}  // namespace
