// The ad report bridge: the platform texts, what is reported with and without a placement id
// or a user id, the identity the tracks get, and the two one-time install events.
#include "analytics/AdReportUtil.h"

#include "analytics/QuonRillBeamCustomEventTrack.h"
#include "analytics/QuonRillBeamTrack.h"
#include "framework/storage/CommonDataManager.h"
#include "tests/analytics/KitTest.h"

namespace {

using namespace QuonRillBeamNetwork;
using kittest::kAdRoute;
using kittest::kCustomRoute;
using kittest::ordered_json;

TEST(AdReportUtilTest, PlatformTextByAdId) {
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {1, "VENDA_VIDEO"}, {2, "VUNGLE"},       {3, "FACEBOOKVIDEO_AD"}, {4, "APPLOVING"},
        {5, "ADMOB"},       {6, "ironsource"},   {51, "FACEBOOK_ADS"},    {52, "ADMOB_INTERSTITIAL"},
        {53, "APPLOVING"},  {54, "VENDA_VIDEO"}, {0, "defalut"},          {7, "defalut"},
        {55, "defalut"},    {-1, "defalut"}};
    for (const Case& c : cases) EXPECT_EQ(AdReportUtil::GetReportQuonEnum(c.id), c.text) << c.id;
}

class AdReportTest : public kittest::KitFixture {
protected:
    void LogIn(const std::string& country = "") {
        CommonDataManager::Instance().SetUserID("u-42");
        CommonDataManager::Instance().SetUserCountry(country);
    }
    bool Settled() {
        return TickUntil([&] { return NothingPending(); });
    }
    std::vector<std::string> EventNames(const std::string& route) const {
        std::vector<std::string> out;
        for (const auto& r : Received(route)) out.push_back(r.value("event_name", ""));
        return out;
    }
};

TEST_F(AdReportTest, AnImpressionIsAnAdEventAndItsCustomTwinButOnlyWithAPlacementId) {
    LogIn();
    ASSERT_TRUE(AdReportUtil::InitQuonRillTrack());
    ASSERT_TRUE(Settled());
    server.ClearRequests();

    AdReportUtil::ReportInterstitalQuon(53, "", "level_end");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(server.RequestCount(), 0u) << "no placement id: neither event";

    AdReportUtil::ReportInterstitalQuon(53, "inter-9", "level_end");
    AdReportUtil::ReportRewardQuon(99, "video-1", "sign");
    ASSERT_TRUE(Settled());
    const auto ads = Received(kAdRoute);
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0]["event_name"], "interstitial_imp");
    EXPECT_EQ(ads[0]["ad_platform"], "APPLOVING");
    EXPECT_EQ(ads[0]["placement_key"], "level_end");
    EXPECT_EQ(ads[0]["placement_id"], "inter-9");
    EXPECT_EQ(ads[1]["event_name"], "video_imp");
    EXPECT_EQ(ads[1]["ad_platform"], "defalut");
    std::vector<std::string> twins;
    for (const auto& r : Received(kCustomRoute))
        twins.push_back(r["event_name"].get<std::string>() + " " + r["action"].get<std::string>() + " " +
                        r["values"].get<std::string>());
    EXPECT_EQ(twins, (std::vector<std::string>{"AD_interstitial_imp APPLOVING inter-9",
                                               "AD_video_imp defalut video-1"}));
}

TEST_F(AdReportTest, WithoutAUserIdNothingIsReportedOrConfigured) {
    EXPECT_FALSE(AdReportUtil::InitQuonRillTrack());
    AdReportUtil::ReportRewardQuon(4, "video-1", "sign");
    AdReportUtil::ReportCustomEvent("game_open", "action", "Open");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(QuonRillBeamTrack::Configured(), nullptr);
}

TEST_F(AdReportTest, BeforeTheAdTrackIsConfiguredAnImpressionIsDroppedWhole) {
    LogIn();
    AdReportUtil::InitQuonCustomEvent();
    AdReportUtil::ReportRewardQuon(4, "video-1", "sign");
    AdReportUtil::ReportCustomEvent("game_open", "action", "Open");
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Received(kAdRoute).empty());
    EXPECT_EQ(EventNames(kCustomRoute), std::vector<std::string>{"game_open"});
}

TEST_F(AdReportTest, AStoredCountryWinsAndOnlyTheAdTrackFallsBackToTheDevice) {
    struct Case {
        const char* stored;
        const char* adTrack;
        const char* earlyCustom;
    };
    const Case cases[] = {{"FR", "FR", "FR"}, {"", "DE", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LogIn(c.stored);
        AdReportUtil::ResetForTest();
        AdReportUtil::InitQuonCustomEvent();
        EXPECT_EQ(QuonRillBeamCustomEventTrack::Configured()->configModel()->country_code, c.earlyCustom);
        ASSERT_TRUE(AdReportUtil::InitQuonRillTrack());
        EXPECT_EQ(QuonRillBeamTrack::Configured()->configModel()->country_code, c.adTrack);
        EXPECT_EQ(QuonRillBeamCustomEventTrack::Configured()->configModel()->country_code, c.adTrack)
            << "the full start reconfigures the custom track with its own identity";
        ASSERT_TRUE(Settled());
    }
}

TEST_F(AdReportTest, TheIdentityCarriesTheDeviceTheAppAndTheAttribution) {
    LogIn("FR");
    CommonDataManager::Instance().SetAppflyerInfo(R"({"af_status":"Organic"})");
    AppsFlyerManager::Instance().Reload();
    ASSERT_TRUE(AdReportUtil::InitQuonRillTrack());
    const QuonRillBeamConfigModel& m = *QuonRillBeamTrack::Configured()->configModel();
    EXPECT_EQ(m.app_name, "kit_client");
    EXPECT_EQ(m.app_version, "2.3.4");
    EXPECT_EQ(m.user_id, "u-42");
    EXPECT_EQ(m.bundle_id, "com.test.puzzles");
    EXPECT_EQ(m.android_id, "device-123");
    EXPECT_EQ(m.idfv, "device-123");
    EXPECT_EQ(m.appsflyer, R"({"af_status":"Organic"})");
    EXPECT_EQ(m.media_source, "Organic");
    EXPECT_FALSE(m.in_debug_mode);
    ASSERT_TRUE(Settled());
    const auto first = Received(kAdRoute).at(0);
    EXPECT_EQ(first["country"], "FR");
    EXPECT_EQ(first["pkgname"], "com.test.puzzles");
}

TEST_F(AdReportTest, ChannelConfirmWaitsForTheAttributionAndHappensOnceAcrossRestarts) {
    LogIn();
    ASSERT_TRUE(AdReportUtil::InitQuonRillTrack());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(EventNames(kAdRoute), std::vector<std::string>{"first_launch"}) << "no attribution text yet";

    CommonDataManager::Instance().SetAppflyerInfo(R"({"af_status":"Organic"})");
    for (int run = 0; run < 3; ++run) {
        Restart();
        ASSERT_TRUE(AdReportUtil::InitQuonRillTrack());
        ASSERT_TRUE(Settled());
    }
    EXPECT_EQ(EventNames(kAdRoute), (std::vector<std::string>{"first_launch", "channel_confirm"}));
    std::vector<std::string> custom;
    for (const auto& r : Received(kCustomRoute))
        custom.push_back(r["event_name"].get<std::string>() + " " + r["values"].get<std::string>());
    EXPECT_EQ(custom, std::vector<std::string>{"channel_confirm first"});
    const auto launch = Received(kAdRoute).at(0);
    EXPECT_EQ(launch["stay_time"], 0);
    EXPECT_EQ(launch["init_time"], launch["time"]);
}

TEST_F(AdReportTest, TheEarlyStartDoesNothingOnceTheFullOneRan) {
    LogIn("FR");
    ASSERT_TRUE(AdReportUtil::InitQuonRillTrack());
    CommonDataManager::Instance().SetUserCountry("");
    AdReportUtil::InitQuonCustomEvent();
    EXPECT_EQ(QuonRillBeamCustomEventTrack::Configured()->configModel()->country_code, "FR");
    ASSERT_TRUE(Settled());
}

TEST_F(AdReportTest, AMissingKitAssetStopsBothStarts) {
    std::filesystem::remove(std::filesystem::path(assets.Path()) / "Config/QuonRillBeamConfig.json");
    LogIn();
    AdReportUtil::InitQuonCustomEvent();
    EXPECT_FALSE(AdReportUtil::InitQuonRillTrack());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NetworkConfig 设置不存在"), 2u);
    AdReportUtil::ReportCustomEvent("game_open", "action", "Open");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
