// The ad documents: placement parsing, orders, caps that survive restarts and their period, and
// what a fault in a document or in the stored caps does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mediation/AdConfig.h"
#include "ads/mediation/ConvertUtil.h"
#include "ads/mediation/MediationDebugger.h"
#include "framework/utils/Exceptions.h"
#include "tests/ads/MediationFakes.h"
#include "tests/support/LogCapture.h"

namespace {

using adtest::Doc;
using adtest::Env;

// Keeps the list's own sequence, so comparing the result checks both the position of a placement
// and its Order number.
std::vector<std::pair<std::string, int>> Orders(PlacementList& list) {
    std::vector<std::pair<std::string, int>> out;
    for (auto& p : list) out.emplace_back(p->PlacementId, p->Order);
    return out;
}

// An entry reads adapter name, placement id and cap, split at "#". Two parts are too few, so
// "BAD#p2" is skipped, while a fourth part is dropped. Here Order is 30 minus the entry's index:
// p1 at index 0 gets 30, p3 at index 2 gets 28 and p4 at index 3 gets 27.
TEST(AdConfig, EntriesBecomeOrderedPlacementsBoundToTheirAdapters) {
    Env env;
    auto vungle = env.Add("VUNGLE");
    auto applovin = env.Add("APPLOVIN", AdId::APPLOVING);
    AdsConfig config(Doc({"VUNGLE#p1#3", "BAD#p2", "APPLOVIN#p3#1", "VUNGLE#p4#2#ignored"},
                         "\"queue_load_interval\":7,\"queue_over_interval\":200"),
                     env.Context(true));
    // The skipped entry still uses up its index.
    EXPECT_EQ(Orders(config.GetPlaceMentConfigs()),
              (std::vector<std::pair<std::string, int>>{{"p1", 30}, {"p3", 28}, {"p4", 27}}));
    // VUNGLE is named by two entries but is listed once, at the place of its first entry.
    ASSERT_EQ(config.GetList().size(), 2u);
    EXPECT_EQ(config.GetList()[0], vungle);
    EXPECT_EQ(config.GetList()[1], applovin);
    ASSERT_EQ(vungle->mConfig.size(), 2u);
    EXPECT_EQ(vungle->mConfig[0]->PlacementId, "p1");
    EXPECT_EQ(vungle->mConfig[1]->PlacementId, "p4");
    // This compares pointers, not contents: a change to PlayCount made through the adapter is also
    // seen through the config's list.
    EXPECT_EQ(vungle->mConfig[0], config.GetPlaceMentConfigs()[0]) << "the records are shared";
    EXPECT_EQ(vungle->QueueWaitTime, 7);
    EXPECT_EQ(vungle->NextWaitTime, 200);
    EXPECT_TRUE(vungle->IsDebug) << "the rewarded document copies the debug switch";
    EXPECT_EQ(config.GetPlaceMentConfigs()[0]->Count, 3);
    // With nothing in the store, the plays left start at the document's cap.
    EXPECT_EQ(config.GetPlaceMentConfigs()[0]->PlayCount, 3);
    EXPECT_EQ(config.GetPlaceMentCount("p3"), 1);
    EXPECT_TRUE(config.Complete());
}

TEST(AdConfig, InterstitialListLiesDeeperAndCountsDownFromFive) {
    Env env;
    auto fb = env.Add("FACEBOOK_INTERSTITAL", AdId::FACEBOOK_INTERSTITAL);
    std::vector<std::string> entries;
    // Seven entries push the countdown past zero: i0 gets 5, i5 gets 0 and i6 gets -1. An order of
    // zero or below doesn't drop the entry, as the adapter still receives all seven.
    for (int i = 0; i < 7; ++i) entries.push_back("FACEBOOK_INTERSTITAL#i" + std::to_string(i) + "#1");
    InterstitialAdConfig config(Doc(entries, "", true), env.Context(true));
    std::vector<std::pair<std::string, int>> want;
    for (int i = 0; i < 7; ++i) want.emplace_back("i" + std::to_string(i), 5 - i);
    EXPECT_EQ(Orders(config.GetPlaceMentConfigs()), want);
    EXPECT_EQ(fb->mConfig.size(), 7u);
    EXPECT_FALSE(fb->IsDebug) << "only the rewarded document copies the debug switch";
    // The document names no intervals, so these three are the defaults.
    EXPECT_EQ(config.QueueLoadInterval(), 10);
    EXPECT_EQ(config.QueueOverInterval(), 120);
    EXPECT_EQ(config.QueueResetInterval(), 0);
}

TEST(AdConfig, EmptyPartsStayAndIntervalsAreInSeconds) {
    Env env;
    env.Add("VUNGLE");
    // The middle part is empty but still counts as a part, so the entry has its three and is taken
    // with an empty placement id.
    AdsConfig config(Doc({"VUNGLE##2.5"}, "\"queue_reset_interval\":10,\"cap_reset_interval\":24"),
                     env.Context());
    ASSERT_EQ(config.GetPlaceMentConfigs().size(), 1u);
    EXPECT_EQ(config.GetPlaceMentConfigs()[0]->PlacementId, "");
    EXPECT_EQ(config.GetPlaceMentConfigs()[0]->Count, 2) << "halves go to the even neighbour";
    // The document gives this interval in minutes, 10 * 60 = 600, and the cap interval in hours,
    // 24 * 3600 = 86400.
    EXPECT_EQ(config.QueueResetInterval(), 600);
    EXPECT_EQ(config.CapResetInterval(), 24 * 3600);
}

// The period has run out only when more than the whole interval has passed. With an interval of
// one hour, 3601 seconds reset the caps and 3600 do not.
TEST(AdConfig, CapsAreKeptWithinTheirPeriodAndResetAfterIt) {
    struct Case {
        const char* name;
        std::string extra;       // the document's cap reset interval
        int64_t periodStartAgo;  // seconds before now
        bool reset;
    };
    const Case cases[] = {
        {"no interval resets at every start", "", 1, true},
        {"inside the period", "\"cap_reset_interval\":24", 10, false},
        {"the period ran out", "\"cap_reset_interval\":1", 3601, true},
        {"exactly at its end", "\"cap_reset_interval\":1", 3600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Env env;
        env.Add("VUNGLE");
        // Taken from the case's own clock, so the age of the period is exact whatever time the
        // clock starts at.
        const std::string start = std::to_string(env.NowSeconds() - c.periodStartAgo);
        // The stored count for p1 is 0 and the document's cap is 3, so the value read back tells
        // which of the two was used. No entry names "gone".
        env.store.values = {{"video_cap_time", "{\"p1\":0,\"gone\":4}"}, {"video_Reset_time", start}};
        AdsConfig config(Doc({"VUNGLE#p1#3"}, c.extra), env.Context());
        auto& p1 = *config.GetPlaceMentConfigs().at(0);
        if (c.reset) {
            EXPECT_EQ(p1.PlayCount, 3);
            EXPECT_EQ(config.GetPlaceMentCount("p1"), 3);
            // A reset empties the stored table and starts the new period now. The full counts are
            // then held in memory until a reduce writes them.
            EXPECT_EQ(env.store.values["video_cap_time"], "");
            EXPECT_EQ(env.store.values["video_Reset_time"], std::to_string(env.NowSeconds()));
        } else {
            EXPECT_EQ(p1.PlayCount, 0);
            EXPECT_EQ(config.GetPlaceMentCount("p1"), 0);
            // Filling `values` directly is not counted as a write, so zero means that the
            // constructor stored nothing: the period start must stay as it was, or the period
            // would be extended by each restart.
            EXPECT_EQ(env.store.writes, 0);
            // Ids no entry names any more are written back with the next reduce.
            config.ReducePlaceMentCount("p1");
            // The count isn't held at zero: 0 becomes -1.
            EXPECT_EQ(env.store.values["video_cap_time"], "{\"p1\":-1,\"gone\":4}");
        }
    }
}

TEST(AdConfig, ReduceStoresTheTableAndResetWaitsForTheNextReduce) {
    Env env;
    env.Add("VUNGLE");
    AdsConfig config(Doc({"VUNGLE#p1#3", "VUNGLE#p2#1"}, "\"cap_reset_interval\":24"), env.Context());
    // Later writes are compared with this number, not with zero, so that whatever the constructor
    // stored doesn't matter.
    const int writes = env.store.writes;
    // An id without an entry reads as one play left, not as used up.
    EXPECT_EQ(config.GetPlaceMentCount("never"), 1);
    config.ReducePlaceMentCount("never");
    EXPECT_EQ(env.store.writes, writes) << "an unknown id stores nothing";
    config.ReducePlaceMentCount("p1");
    EXPECT_EQ(env.store.values["video_cap_time"], "{\"p1\":2,\"p2\":1}");
    // p2 goes from 1 to 2 in memory while the stored text still says 1, so a restart before the
    // next reduce loses the reset.
    config.ResetPlaceMentCount("p2");
    EXPECT_EQ(config.GetPlaceMentCount("p2"), 2);
    EXPECT_EQ(env.store.values["video_cap_time"], "{\"p1\":2,\"p2\":1}") << "in memory only";

    // A restart without a show in between reads the stored values.
    AdsConfig again(Doc({"VUNGLE#p1#3", "VUNGLE#p2#1"}, "\"cap_reset_interval\":24"), env.Context());
    // The same Env means the same store and an unmoved clock, so the period still runs. p1 comes
    // back as the stored 2, not as the document's 3.
    EXPECT_EQ(again.GetPlaceMentCount("p2"), 1);
    EXPECT_EQ(again.GetPlaceMentCount("p1"), 2);
}

TEST(AdConfig, InterstitialCapsLiveUnderTheirOwnKeys) {
    Env env;
    env.Add("VENDA_INTER", AdId::VENDA_INTERSTITIAL);
    // The rewarded table holds the same id with 0 plays. If the two documents shared a key inside
    // a period, i1 would start from that 0 and not from its own cap of 4.
    env.store.values = {{"video_cap_time", "{\"i1\":0}"}};
    InterstitialAdConfig config(Doc({"VENDA_INTER#i1#4"}, "", true), env.Context());
    EXPECT_EQ(env.store.values["inter_reset_time"], std::to_string(env.NowSeconds()));
    config.ReducePlaceMentCount("i1");
    EXPECT_EQ(env.store.values["inter_cap_time"], "{\"i1\":3}");
    EXPECT_EQ(env.store.values["video_cap_time"], "{\"i1\":0}");
}

// Unreadable stored values are read as absent: they used to stop the parse, which left that
// waterfall without ads for good.
TEST(AdConfig, UnreadableStoredCapsOrPeriodStartReadAsAbsent) {
    struct Case {
        const char* name;
        std::string caps, start;
        int playCount;
    };
    // This Env only lends its clock reading. Each case builds its own, and the cases rely on a new
    // Env starting at the same time, which puts `recent` five seconds back, well inside the 24
    // hours.
    Env probe;
    const std::string recent = std::to_string(probe.NowSeconds() - 5);
    const Case cases[] = {
        {"caps not JSON", "{p1:", recent, 3},
        {"caps not whole numbers", "{\"p1\":\"0\"}", recent, 3},
        {"caps not an object", "[0]", recent, 3},
        {"period start not a number", "{\"p1\":0}", "yesterday", 3},
        {"period start readable", "{\"p1\":0}", recent, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Env env;
        auto vungle = env.Add("VUNGLE");
        env.store.values = {{"video_cap_time", c.caps}, {"video_Reset_time", c.start}};
        testsupport::LogCapture log;
        AdsConfig config(Doc({"VUNGLE#p1#3"}, "\"cap_reset_interval\":24"), env.Context());
        EXPECT_TRUE(config.Complete());
        ASSERT_EQ(vungle->mConfig.size(), 1u);
        // 3 is the document's cap and 0 the stored count. An unreadable period start gives 3 even
        // though the caps beside it are readable, because without a start the period can't be
        // shown to be still running.
        EXPECT_EQ(vungle->mConfig[0]->PlayCount, c.playCount);
        // One warning for each unreadable value and none when both are readable. In these cases a
        // play count of 3 marks exactly the unreadable ones, so it serves as the switch.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AdsConfig"), c.playCount == 3 ? 1u : 0u);
    }
}

TEST(AdConfig, AFaultInTheDocumentEndsTheParseWhereItHappens) {
    struct Case {
        const char* name;
        std::string text;
        size_t placements;  // taken before the fault
    };
    // Entries are taken one by one up to the fault: with the cap "x" on p2, p1 is already in and
    // p3 is not reached, which gives 1. The quoted interval gives 0 although its entry is good, so
    // the intervals must be read before the entries.
    const Case cases[] = {
        {"not JSON", "{\"placement_config\":", 0},
        {"no placement list", "{\"queue_load_interval\":10}", 0},
        {"global not an array", "{\"placement_config\":{\"global\":\"VUNGLE#p1#3\"}}", 0},
        {"a cap that is no number", Doc({"VUNGLE#p1#3", "VUNGLE#p2#x", "VUNGLE#p3#1"}), 1},
        {"an empty cap", Doc({"VUNGLE#p1#"}), 0},
        {"an interval that is no whole number", Doc({"VUNGLE#p1#3"}, "\"queue_load_interval\":\"10\""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Env env;
        auto vungle = env.Add("VUNGLE");
        // The rewarded config reports its fault through this switched log, which writes nothing
        // while the switch is off. The switch is shared by the whole process, so it goes off again
        // as soon as the config is built.
        tarvolen::Mediation::Debugger::SetIsLog(true);
        testsupport::LogCapture log;
        AdsConfig config(c.text, env.Context());
        tarvolen::Mediation::Debugger::SetIsLog(false);
        EXPECT_FALSE(config.Complete());
        EXPECT_EQ(config.GetPlaceMentConfigs().size(), c.placements);
        EXPECT_EQ(config.GetList().size(), c.placements) << "the adapters taken so far stay";
        // Placements and waits are handed to the adapters at the end of a complete parse, so an
        // adapter never holds half a document.
        EXPECT_TRUE(vungle->mConfig.empty()) << "but get no placement";
        EXPECT_EQ(vungle->QueueWaitTime, 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "kvkv   AdsConfig: configuration stopped"));
    }
}

TEST(AdConfig, InterstitialFaultsGoToTheEngineLog) {
    Env env;
    testsupport::LogCapture log;
    // The list sits at the top level, where the rewarded document has it. The interstitial config
    // looks inside "interstitial_ads_config" and so finds none. Its messages need no debug switch.
    InterstitialAdConfig config("{\"placement_config\":{\"global\":[]}}", env.Context());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "InterstitialAdConfig: the document has no placement list"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "InterstitialAdConfig: configuration stopped"));
}

TEST(AdConfig, EmptyTextConfiguresNothing) {
    Env env;
    AdsConfig config("", env.Context());
    EXPECT_TRUE(config.GetPlaceMentConfigs().empty());
    EXPECT_TRUE(config.GetList().empty());
    // Not even a period start is stored, although a document without a cap interval would store
    // one at every start.
    EXPECT_EQ(env.store.writes, 0);
}

TEST(MediationUtilities, NumbersTimeAndLog) {
    using tarvolen::Mediation::ConvertUtil;
    // 2.5 and 3.5 are needed together: cutting off the fraction would give 2 and 3, rounding
    // halves up 3 and 4, and only rounding to the even neighbour gives 2 and 4.
    EXPECT_EQ(ConvertUtil::Str2Int("2.5"), 2);
    EXPECT_EQ(ConvertUtil::Str2Int("3.5"), 4);
    EXPECT_EQ(ConvertUtil::Str2Int(" 7 "), 7);
    EXPECT_EQ(ConvertUtil::Str2Long("1767225600"), 1767225600);
    EXPECT_THROW(ConvertUtil::Str2Int(""), framework::FormatException);
    EXPECT_THROW(ConvertUtil::Str2Long(""), framework::FormatException);
    EXPECT_THROW(ConvertUtil::Str2Int("3x"), framework::FormatException);

    tarvolen::Mediation::ManualAdClock clock;
    // 1900 ms is 1 second: the rest is cut off, not rounded.
    clock.utcMillis = 1900;
    EXPECT_EQ(tarvolen::Mediation::TimeUtils::GetCurrentUTSeconds(clock), 1);

    testsupport::LogCapture log;
    tarvolen::Mediation::Debugger::Log("quiet");
    tarvolen::Mediation::Debugger::SetIsLog(true);
    tarvolen::Mediation::Debugger::Log("heard");
    tarvolen::Mediation::Debugger::SetIsLog(false);
    // "quiet" was logged with the switch off and leaves no line, so "heard" is the only one.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "kvkv   heard");
}

}  // namespace
