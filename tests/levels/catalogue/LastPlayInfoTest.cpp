// The last-played record: stored form, the step after a solve, and stored texts that are no record.
#include "levels/catalogue/LastPlayInfo.h"

#include <gtest/gtest.h>

#include <climits>

#include "framework/storage/CommonDataManager.h"
#include "tests/framework/FrameworkTest.h"

namespace {

TEST(LastPlayInfo, StoredFormWritesEnumerationsAsIntegers) {
    LastPlayInfo info{GameType::LineGame, LevelStyle::Line_Style_3, 12};
    EXPECT_EQ(info.ToJson(), R"({"type":1,"levelStyle":3,"level":12})");
    std::string error;
    EXPECT_EQ(LastPlayInfo::FromJson(info.ToJson(), error), info);
    // A style number without a member survives too.
    auto odd = LastPlayInfo::FromJson(R"({"type":5,"levelStyle":811,"level":-1})", error);
    ASSERT_TRUE(odd);
    EXPECT_EQ(static_cast<int>(odd->levelStyle), 811);
}

TEST(LastPlayInfo, EmptyTextIsNoRecordAndBrokenTextsSayWhy) {
    std::string error;
    EXPECT_FALSE(LastPlayInfo::FromJson("", error));
    EXPECT_TRUE(error.empty());
    for (const char* text : {"{", "12", R"({"type":"1"})", R"({"level":1e3})"}) {
        error.clear();
        EXPECT_FALSE(LastPlayInfo::FromJson(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(LastPlayInfo, AfterSolveMovesOnWithinTheStyleAndMarksTheStyleEnd) {
    const LastPlayInfo stored{GameType::FillGame, LevelStyle::Fill_Level_2, 7};
    struct Case {
        int cur, total;
        bool hasNext;
        std::optional<int> level;  // nullopt: the stored record stays
    };
    const Case cases[] = {
        {7, 200, true, 8},
        {7, 200, false, 8},
        {200, 200, true, -1},
        {200, 200, false, std::nullopt},
        // The stored level moves on by one, whatever level was solved.
        {3, 200, false, 8},
    };
    for (const auto& c : cases) {
        auto got = LastPlayInfo::AfterSolve(stored, c.cur, c.total, c.hasNext);
        ASSERT_EQ(got.has_value(), c.level.has_value()) << c.cur << "/" << c.total;
        if (got) {
            EXPECT_EQ(got->level, *c.level);
            EXPECT_EQ(got->levelStyle, stored.levelStyle);
        }
    }
    LastPlayInfo top = stored;
    top.level = INT_MAX;
    EXPECT_FALSE(LastPlayInfo::AfterSolve(top, 1, 2, true));
}

TEST(LastPlayInfo, LoadReadsABrokenStoredTextAsNoneAndSaysSo) {
    fwtest::EngineFixture env;
    testsupport::LogCapture log;
    EXPECT_FALSE(LastPlayInfo::Load("HomeWindow"));
    EXPECT_EQ(log.Lines().size(), 0u);

    CommonDataManager::Instance().SetLastPlayInfo("{\"type\":1,");
    EXPECT_FALSE(LastPlayInfo::Load("HomeWindow"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HomeWindow: the stored \"lastPlayInfo\""));

    LastPlayInfo{GameType::Jigsaw, LevelStyle::Jigsaw_Level_1, 4}.Store();
    auto info = LastPlayInfo::Load("HomeWindow");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->level, 4);
}

// A stored value reaches the log quoted: its control bytes escaped, so it cannot forge a log
// line, and a huge one cut short. The task list and the day record quote theirs the same way.
TEST(LastPlayInfo, AStoredValueIsQuotedInTheLogNeverCopiedRaw) {
    fwtest::EngineFixture env;
    testsupport::LogCapture log;
    for (const std::string& stored :
         {std::string("{\"type\":1,\x1b[2J\r\n[error] forged"), "{\"x\":\"" + std::string(5'000'000, 'a')}) {
        CommonDataManager::Instance().SetLastPlayInfo(stored);
        EXPECT_FALSE(LastPlayInfo::Load("HomeWindow"));
        ASSERT_TRUE(log.Contains(engine::LogLevel::Warning, "HomeWindow: the stored \"lastPlayInfo\""));
        const std::string line = log.Lines().back().text;
        EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << line;
        EXPECT_LT(line.size(), 1000u);
    }
}

}  // namespace
