// The four Facebook threshold reports: stored counters, the first call that fires, and nothing
// at all before the SDK is initialised.
#include "analytics/FacebookLogger.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/PlayerPrefs.h"
#include "tests/analytics/AnalyticsTest.h"

namespace {

struct Report {
    const char* name;
    std::function<void()> call;
    const char* storedKey;
    int lastSilent;  // the last count that sends nothing
    std::string sent;
};

const Report kReports[] = {
    {"Launch", [] { FacebookLogger::Launch("open"); }, "/K_ReportLaunch", 20,
     "LogAppEvent:fb_mobile_search fb_description=open valueToSum=1.0"},
    {"LogReportWatchInter", [] { FacebookLogger::LogReportWatchInter("AdmobInterstitial", true); },
     "/k_repoInterAd", 19,
     "LogAppEvent:fb_mobile_tutorial_completion fb_content_id=AdmobInterstitial fb_success=1"},
    {"WatchVideo", [] { FacebookLogger::WatchVideo("AdmobVideo"); }, "ad_view_time", 5,
     "LogAppEvent:fb_mobile_content_view fb_description=AdmobVideo valueToSum=1.0"},
    {"OpenShop", [] { FacebookLogger::OpenShop("openShop"); }, "open_view_time", 5,
     "LogAppEvent:fb_mobile_search fb_description=openShop valueToSum=1.0"},
};

void PrintTo(const Report& r, std::ostream* os) {
    *os << r.name;
}

class FacebookReportTest : public antest::AnalyticsFixture, public ::testing::WithParamInterface<Report> {};

TEST_P(FacebookReportTest, FiresFromTheCountAfterItsThresholdAndOnEveryLaterCall) {
    const Report& r = GetParam();
    facebook->initialized = true;
    for (int i = 1; i <= r.lastSilent; ++i) r.call();
    EXPECT_TRUE(facebook->Calls().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(r.storedKey, 0), r.lastSilent);

    r.call();
    r.call();
    EXPECT_EQ(Lines(*facebook), (std::vector<std::string>{r.sent, r.sent}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(r.storedKey, 0), r.lastSilent + 2);
}

TEST_P(FacebookReportTest, TheStoredCountCarriesOverARestart) {
    const Report& r = GetParam();
    facebook->initialized = true;
    engine::PlayerPrefs::SetInt(r.storedKey, r.lastSilent);
    r.call();
    EXPECT_EQ(Lines(*facebook), std::vector<std::string>{r.sent});
}

TEST_P(FacebookReportTest, BeforeTheSdkIsInitialisedNothingIsCountedOrSent) {
    const Report& r = GetParam();
    engine::PlayerPrefs::SetInt(r.storedKey, r.lastSilent);
    r.call();
    EXPECT_TRUE(facebook->Calls().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(r.storedKey, 0), r.lastSilent);
}

INSTANTIATE_TEST_SUITE_P(Reports, FacebookReportTest, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FacebookReportStore, AFailedInterstitialSendsSuccessZero) {
    fwtest::EngineFixture env;
    auto facebook = std::make_shared<engine::platform::DesktopFacebookSdk>();
    facebook->initialized = true;
    engine::platform::FacebookSdk::SetInstance(facebook);
    engine::PlayerPrefs::SetInt("/k_repoInterAd", 40);
    FacebookLogger::LogReportWatchInter("Unity", false);
    ASSERT_EQ(facebook->Calls().size(), 1u);
    EXPECT_EQ(facebook->Calls()[0].Param("fb_success"), "0");
    engine::platform::FacebookSdk::SetInstance(nullptr);
}

}  // namespace
