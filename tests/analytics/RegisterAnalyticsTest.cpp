// What RegisterAnalytics plugs into the layers below: the event logger behind the framework's
// AnalyticsEvents (the level flow's and the backend's events reach the outside loggers as their
// own would), and the install's media source behind the level flow's rate pacing.
#include <gtest/gtest.h>

#include "analytics/AppsFlyerManager.h"
#include "analytics/RegisterAnalytics.h"
#include "framework/events/AnalyticsEvents.h"
#include "levels/catalogue/FeatureHooks.h"
#include "tests/analytics/AnalyticsTest.h"

namespace {

class RegisterAnalyticsTest : public antest::AnalyticsFixture {
protected:
    RegisterAnalyticsTest() { RegisterAnalytics(); }
    ~RegisterAnalyticsTest() override { AppsFlyerManager::Instance().conversionInfo.MediaSource = ""; }
};

TEST_F(RegisterAnalyticsTest, TheLowerLayersEventsGoThroughTheEventLoggerWithItsNormalising) {
    EventLogger::Instance().Init("group_1");
    umeng->ClearCalls();
    AnalyticsEvents::LogEventTotal("start_game", "action", "Fill 1.5");
    AnalyticsEvents::LogEventTotal("rate_us", "a b", "x y", true);
    EXPECT_EQ(EventLogger::Instance().Recorded().back(), (EventLogger::LoggedEvent{"rate_us", "a b", "x y"}));
    EXPECT_EQ(Lines(*umeng),
              (std::vector<std::string>{"OnEvent:start_game action=Fill_15", "OnEvent:rate_us a b=x y"}));
}

TEST_F(RegisterAnalyticsTest, TheRatePacingReadsTheAttributionsMediaSource) {
    EXPECT_EQ(FeatureHooks::MediaSource(), "");
    AppsFlyerManager::Instance().conversionInfo.MediaSource = "Organic";
    EXPECT_EQ(FeatureHooks::MediaSource(), "Organic");
}

}  // namespace
