// Feature switches: the stored record and the day rule after the first install.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "framework/storage/CommonDataManager.h"
#include "online/SwitchersManager.h"
#include "tests/framework/FrameworkTest.h"

namespace {

// Runs the feature switches against stored JSON texts and install times. InitWith stores a text,
// resets the manager's record and calls Init; InstalledSecondsAgo then moves the first install
// time, and the ShouldShow queries give the answers. The install time can change after Init
// without another Init, because the queries follow it. The managers are reached through shared
// instances, so each step must set what it depends on.
class SwitchersManagerTest : public ::testing::Test {
protected:
    // Reads the stored text into a fresh manager state, as at start-up.
    static SwitchersManager& InitWith(const std::string& stored) {
        CommonDataManager::Instance().SetFunctionOptionConfig(stored);
        auto& m = SwitchersManager::Instance();
        // The same manager instance serves every case, so the record goes back to its defaults
        // first; otherwise a field the next text leaves out could show the previous case's value.
        m.option = FunctionOption{};
        m.Init();
        return m;
    }
    static void InstalledSecondsAgo(int64_t seconds) {
        // The install time is kept in whole seconds, so the millisecond clock is divided by 1000
        // before the subtraction.
        const int64_t now = engine::Time::UtcNowMillis() / 1000;
        CommonDataManager::Instance().SetFirstInstallTime(now - seconds);
    }
    fwtest::EngineFixture env;
};

TEST_F(SwitchersManagerTest, DefaultsShowCountOffOnlyAfterThreeWholeDays) {
    auto& m = InitWith("");
    struct Case {
        int64_t ago;
        bool countOff;
    };
    // The default rule is three days and the comparison is strict: 259200 s still hides the
    // switch, 259201 s shows it. Skip stays false even at 30 days because its own switch is off by
    // default.
    const Case cases[] = {
        {0, false}, {3 * 86400 - 1, false}, {3 * 86400, false}, {3 * 86400 + 1, true}, {30 * 86400, true}};
    for (const auto& c : cases) {
        InstalledSecondsAgo(c.ago);
        EXPECT_EQ(m.ShouldShowCountoff(), c.countOff) << c.ago;
        EXPECT_FALSE(m.ShouldShowSkip30Min()) << c.ago;
    }
    EXPECT_TRUE(m.ShouldShowSpeedUP());
    EXPECT_TRUE(m.ShouldShowTurntable());
    EXPECT_FALSE(m.ShouldShowGoldTurntable());
    EXPECT_FALSE(m.ShouldShowRewardRateUs());
}

TEST_F(SwitchersManagerTest, StoredRecordDecidesTheSwitchesAndTheRule) {
    struct Case {
        const char* name;
        const char* stored;
        int64_t installedAgo;
        bool countOff, skip;
        bool warns;
    };
    // A switch shows only if it is on and the rule is off or passed. With 7 days stored, the limit
    // is 604800 s, so an install 432000 s ago still hides count-off.
    const Case cases[] = {
        {"skip on waits for the rule", R"({"skip_30_min":true})", 86400, false, false, false},
        {"skip on after the rule", R"({"skip_30_min":true})", 4 * 86400, true, true, false},
        {"rule off shows both at once", R"({"skip_30_min":true,"start_show_free_bottom_prop":false})", 0,
         true, true, false},
        {"switch off never shows", R"({"count_off":false,"start_show_free_bottom_prop":false})", 30 * 86400,
         false, false, false},
        {"zero days: more than 0 s", R"({"start_show_free_bottom_prop_time":0})", 1, true, false, false},
        {"a longer rule", R"({"start_show_free_bottom_prop_time":7})", 5 * 86400, false, false, false},
        {"wrong types keep the defaults", R"({"count_off":"yes","start_show_free_bottom_prop_time":"7"})",
         4 * 86400, true, false, true},
        {"not JSON keeps the defaults", "{count_off:false", 4 * 86400, true, false, true},
        {"not an object keeps the defaults", "[false]", 4 * 86400, true, false, true},
    };
    for (const auto& c : cases) {
        // Made before InitWith so that warnings from reading the text are caught, and made anew
        // for each case so that earlier ones don't count.
        testsupport::LogCapture log;
        auto& m = InitWith(c.stored);
        InstalledSecondsAgo(c.installedAgo);
        EXPECT_EQ(m.ShouldShowCountoff(), c.countOff) << c.name;
        EXPECT_EQ(m.ShouldShowSkip30Min(), c.skip) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warns) << c.name;
    }
    auto& m = InitWith(R"({"speed_up":false,"turntable":false,"gold_turntable":true,"rate_us_reward":true})");
    EXPECT_FALSE(m.ShouldShowSpeedUP());
    EXPECT_FALSE(m.ShouldShowTurntable());
    EXPECT_TRUE(m.ShouldShowGoldTurntable());
    EXPECT_FALSE(m.ShouldShowRewardRateUs());  // never, whatever is stored
}

TEST_F(SwitchersManagerTest, FarOffInstallTimesDoNotOverflow) {
    auto& m = InitWith("");
    // Subtracting this value from the current time would exceed int64_t; the expected answer is
    // still "installed long ago". The maximum below lies in the future, so the rule has not
    // passed.
    CommonDataManager::Instance().SetFirstInstallTime(std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(m.ShouldShowCountoff());
    CommonDataManager::Instance().SetFirstInstallTime(std::numeric_limits<int64_t>::max());
    EXPECT_FALSE(m.ShouldShowCountoff());
    // Nothing stored: 0, long ago.
    CommonDataManager::Instance().SetFirstInstallTime(0);
    EXPECT_TRUE(m.ShouldShowCountoff());
}

}  // namespace
