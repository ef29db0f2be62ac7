// The event entry: normalisation, the fan-out to the three outside loggers in order, the debug
// line, the kit's custom events and the editor's empty list.
#include "analytics/EventLogger.h"

#include <gtest/gtest.h>

#include "analytics/AppsFlyerLogger.h"
#include "analytics/FacebookLogger.h"
#include "analytics/UmengEventLogger.h"
#include "framework/storage/CommonDataManager.h"
#include "tests/analytics/AnalyticsTest.h"

namespace {

using engine::LogLevel;

class EventLoggerTest : public antest::AnalyticsFixture {
protected:
    EventLogger& logger = EventLogger::Instance();
};

TEST_F(EventLoggerTest, KeyAndValueAreNormalisedTheSameWayForEveryReceiver) {
    struct Case {
        const char *name, *key, *value, *sentKey, *sentValue;
    };
    const Case cases[] = {
        {"FacebookLogin", "Ver 2.0 beta:3", "Classic_001 level_0007", "Ver20beta_3",
         "Classic_001_level_0007"},
        // A space disappears from a key but becomes "_" in a value.
        {"start_game", "Fill 1.5", "Fill 1.5", "Fill15", "Fill_15"},
        {"watch_video_try", " . . ", "no_ad_has_network", "", "no_ad_has_network"},
        {"play_activity", "v:1", "a:b c.d", "v_1", "a_b_cd"},
    };
    facebook->initialized = true;
    CommonDataManager::Instance().SetUserID("u-1");
    logger.Init("group_2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (auto* l : std::initializer_list<engine::platform::SdkCallLog*>{umeng.get(), facebook.get(),
                                                                            appsFlyer.get(), kit.get()})
            l->ClearCalls();
        logger.LogEventTotal(c.name, c.key, c.value);
        const std::string kv = std::string(c.sentKey) + "=" + c.sentValue;
        EXPECT_EQ(Lines(*umeng), std::vector<std::string>{"OnEvent:" + std::string(c.name) + " " + kv});
        EXPECT_EQ(Lines(*facebook), std::vector<std::string>{"LogAppEvent:" + std::string(c.name) + " " + kv +
                                                             " valueToSum=1.0"});
        EXPECT_EQ(Lines(*appsFlyer),
                  std::vector<std::string>{"TrackRichEvent:" + std::string(c.name) + " " + kv});
        EXPECT_EQ(Lines(*kit), std::vector<std::string>{"TrackCustomEvent:" + std::string(c.name) +
                                                        " action=" + c.sentKey + " value=" + c.sentValue});
    }
    // What the senders passed stays readable as they passed it.
    EXPECT_EQ(logger.Recorded().back(), (EventLogger::LoggedEvent{"play_activity", "v:1", "a:b c.d"}));
}

TEST_F(EventLoggerTest, WithExtraActionKeyAndValueGoOutAsGiven) {
    logger.Init("group_0");
    logger.LogEventTotal("e", "a b.c", "x y", true);
    EXPECT_EQ(Lines(*umeng).back(), "OnEvent:e a b.c=x y");
    logger.LogEventTotal("e", "a b.c", "x y", false);
    EXPECT_EQ(Lines(*umeng).back(), "OnEvent:e abc=x_y");
}

TEST_F(EventLoggerTest, InitBuildsTheThreeLoggersInOrderAndRebuildsThemOnTheNextGroup) {
    facebook->initialized = true;
    logger.Init("group_1");
    logger.Init("group_3");
    ASSERT_EQ(logger.EventLoggers.size(), 3u);
    EXPECT_NE(dynamic_cast<UmengEventLogger*>(logger.EventLoggers[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<FacebookLogger*>(logger.EventLoggers[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<AppsFlyerLogger*>(logger.EventLoggers[2].get()), nullptr);
    // Umeng is restarted with the new channel; Facebook is only activated; AppsFlyer is not started here.
    EXPECT_EQ(Lines(*umeng),
              (std::vector<std::string>{"Start appKey=tarvolen-desktop-umeng channel=group_1",
                                        "Start appKey=tarvolen-desktop-umeng channel=group_3"}));
    EXPECT_EQ(Lines(*facebook), (std::vector<std::string>{"ActivateApp", "ActivateApp"}));
    EXPECT_TRUE(appsFlyer->Calls().empty());
}

TEST_F(EventLoggerTest, InsideTheEditorOnlyTheKitAndTheDebugLineHearAnEvent) {
    fwtest::DebugLogOn debug;
    logger.Init("group_1");
    engine::platform::AppInfo::SetIsEditor(true);
    logger.Init("group_2");
    EXPECT_TRUE(logger.EventLoggers.empty());
    umeng->ClearCalls();
    CommonDataManager::Instance().SetUserID("u-1");

    logger.LogEventTotal("game_open", "action", "Open");
    EXPECT_TRUE(umeng->Calls().empty());
    EXPECT_TRUE(facebook->Calls().empty());
    EXPECT_TRUE(appsFlyer->Calls().empty());
    EXPECT_EQ(Lines(*kit), std::vector<std::string>{"TrackCustomEvent:game_open action=action value=Open"});
    EXPECT_TRUE(log.Contains("eventName :game_open----key : action -----value : Open"));
}

TEST_F(EventLoggerTest, TheDebugLineIsWrittenOnlyWhileTheDebugLogIsOn) {
    logger.LogEventTotal("start_game", "action", "connect_line");
    EXPECT_FALSE(log.Contains("eventName :"));
    fwtest::DebugLogOn debug;
    logger.LogEventTotal("start_game", "action", "connect_line");
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "eventName :start_game----key : action -----value : connect_line"));
}

TEST_F(EventLoggerTest, TheKitHearsNothingBeforeAUserIdIsStored) {
    logger.Init("group_0");
    logger.LogEventTotal("game_open", "action", "Open");
    EXPECT_TRUE(kit->Calls().empty());
    EXPECT_EQ(umeng->CountOf("OnEvent:game_open"), 1u);
}

TEST_F(EventLoggerTest, FacebookDropsEventsUntilItsSdkIsInitialised) {
    logger.Init("group_0");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "fb id : 000000000000000"));
    logger.LogEventTotal("rate_us", "action", "show");
    EXPECT_TRUE(facebook->Calls().empty());
    EXPECT_EQ(umeng->CountOf("OnEvent:rate_us"), 1u);
    EXPECT_EQ(appsFlyer->CountOf("TrackRichEvent:rate_us"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AppsFlyer TrackEvent"));
}

TEST_F(EventLoggerTest, NetworkStateNamesWhetherAnyNetworkIsReachable) {
    using engine::net::NetworkReachability;
    using engine::net::Reachability;
    Reachability::Set(NetworkReachability::NotReachable);
    EXPECT_EQ(EventLogger::GetNetworkstates(), "No_network");
    Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(EventLogger::GetNetworkstates(), "has_network");
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(EventLogger::GetNetworkstates(), "has_network");
}

}  // namespace
