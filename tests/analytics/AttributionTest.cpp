// Attribution: reading the conversion data, when it is posted to the game server (first
// delivery, repeats, waiting for the user id), and what of it reaches the log.
#include "analytics/AppsFlyerConversionInfo.h"
#include "analytics/AppsFlyerManager.h"
#include "analytics/AppsFlyerPlugin.h"
#include "analytics/NetworkDemo.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppsFlyerSdk.h"
#include "engine/ui/Text.h"
#include "framework/events/Messenger.h"
#include "framework/storage/CommonDataManager.h"
#include "tests/analytics/KitTest.h"

namespace {

using engine::LogLevel;

TEST(AppsFlyerConversionInfoTest, FieldsAreReadAsTheirTextForms) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        bool readable;
        std::string category, channel, campaignId, firstLaunch;
        bool first;
    };
    const Case cases[] = {
        {"null keeps the defaults", std::nullopt, true, "", "", "", "true", true},
        {"empty text: no keys", "", true, "", "", "", "false", false},
        {"strings", R"({"af_status":"Organic","af_channel":"ch","is_first_launch":"true"})", true, "Organic",
         "ch", "", "true", true},
        {"a boolean reads as True", R"({"af_status":"Organic","is_first_launch":true})", true, "Organic", "",
         "", "True", true},
        {"false boolean", R"({"is_first_launch":false})", true, "", "", "", "False", false},
        {"a number in decimal", R"({"campaign_id":1234})", true, "", "", "1234", "false", false},
        {"not JSON", "{oops", false, "", "", "", "", false},
        {"not an object", "[1]", false, "", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = AppsFlyerConversionInfo::Build(c.text);
        ASSERT_EQ(info.has_value(), c.readable);
        if (!info) continue;
        EXPECT_EQ(info->UserCategory, c.category);
        EXPECT_EQ(info->AFChannel, c.channel);
        EXPECT_EQ(info->CampaignID, c.campaignId);
        EXPECT_EQ(info->IsFirstLaunch, c.firstLaunch);
        EXPECT_EQ(info->FirstLaunch(), c.first);
    }
}

class AttributionTest : public kittest::KitFixture {
protected:
    AttributionTest() {
        engine::platform::AppsFlyerSdk::SetInstance(sdk);
        plugin.Init("dev-key-secret", "com.test.puzzles",
                    [this](const std::optional<std::string>& data) { arrivals.push_back(data); });
        eng->Tick(1.0 / 60);
    }
    ~AttributionTest() override { engine::platform::AppsFlyerSdk::SetInstance(nullptr); }

    // Delivers and waits until every request it caused has been answered.
    void Deliver(std::optional<std::string> data) {
        sdk->Deliver(std::move(data));
        eng->Tick(1.0 / 60);
        ASSERT_TRUE(
            TickUntil([] { return tarvolen::Network::NetworkManager::Instance().InFlightCount() == 0; }));
    }
    size_t Posts() const {
        size_t n = 0;
        for (const auto& r : server.Requests())
            n += r.body.find("update_appsflyer_info") != std::string::npos;
        return n;
    }

    std::shared_ptr<engine::platform::DesktopAppsFlyerSdk> sdk =
        std::make_shared<engine::platform::DesktopAppsFlyerSdk>();
    AppsFlyerPlugin plugin;
    std::vector<std::optional<std::string>> arrivals;
};

TEST_F(AttributionTest, AFirstOrganicDeliveryIsPostedAndABooleanRepeatIsNot) {
    CommonDataManager::Instance().SetUserID("u-1");
    const std::string organic = R"({"af_status":"Organic","is_first_launch":true})";
    Deliver(organic);
    EXPECT_EQ(Posts(), 1u);
    EXPECT_FALSE(AppsFlyerManager::Instance().NeedUpdate()) << "the success clears it";
    EXPECT_TRUE(AppsFlyerManager::Instance().IsFirstLaunch());
    const auto body = kittest::ordered_json::parse(server.Last().body);
    EXPECT_EQ(body["appsflyer_info"], kittest::ordered_json::parse(organic));
    EXPECT_EQ(CommonDataManager::Instance().AppflyerInfo(), organic);

    Deliver(organic);
    EXPECT_EQ(Posts(), 1u) << "same category and channel, already posted";
    Deliver(R"({"af_status":"Non-organic","af_channel":"x","is_first_launch":false})");
    EXPECT_EQ(Posts(), 2u) << "the category changed";
    EXPECT_EQ(arrivals.size(), 3u);
}

TEST_F(AttributionTest, APostSkippedForLackOfAUserIdGoesOutWhenTheIdArrives) {
    Deliver(R"({"af_status":"Organic"})");
    EXPECT_EQ(Posts(), 0u);
    EXPECT_TRUE(AppsFlyerManager::Instance().NeedUpdate());
    CommonDataManager::Instance().SetUserID("u-9");
    Messenger<>::Broadcast(MessageDefines::OnGetUserId);
    ASSERT_TRUE(TickUntil([] { return tarvolen::Network::NetworkManager::Instance().InFlightCount() == 0; }));
    EXPECT_EQ(Posts(), 1u);
    EXPECT_FALSE(AppsFlyerManager::Instance().NeedUpdate());
    Messenger<>::Broadcast(MessageDefines::OnGetUserId);
    EXPECT_EQ(Posts(), 1u) << "once";
}

TEST_F(AttributionTest, ANullOrUnreadableDeliveryChangesNothingButStillCountsAsArrived) {
    CommonDataManager::Instance().SetUserID("u-1");
    CommonDataManager::Instance().SetAppflyerInfo(R"({"af_status":"Organic"})");
    AppsFlyerManager::Instance().Reload();
    Deliver(std::nullopt);
    Deliver(std::string("<not json>"));
    EXPECT_EQ(Posts(), 0u);
    EXPECT_EQ(CommonDataManager::Instance().AppflyerInfo(), R"({"af_status":"Organic"})");
    EXPECT_EQ(AppsFlyerManager::Instance().UserCategory(), "Organic");
    EXPECT_TRUE(log.Contains("Did Received Apps Flyer Data: null"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a JSON object"));
    EXPECT_EQ(arrivals.size(), 2u);
    EXPECT_FALSE(arrivals[0].has_value());
}

TEST_F(AttributionTest, TheAttributionTextReachesTheLogOnlyWithTheDebugLogOn) {
    const std::string data = R"({"af_status":"Organic","campaign":"secret-campaign"})";
    Deliver(data);
    EXPECT_FALSE(log.Contains("secret-campaign"));
    EXPECT_FALSE(log.Contains("dev-key-secret")) << "the developer key is never logged";
    fwtest::DebugLogOn on;
    Deliver(data);
    EXPECT_TRUE(log.Contains("Did Received Apps Flyer Data: " + data));
}

}  // namespace

namespace {

// The demo's user and token live here only: the component has none built in.
constexpr const char* kDemoUser = "demo-user-1001";
constexpr const char* kDemoToken = "demo-facebook-token";

class NetworkDemoTest : public kittest::KitFixture {
protected:
    NetworkDemoTest() {
        auto* go = engine::GameObject::Create("Demo");
        demo = go->AddComponent<NetworkDemo>();
        demo->Output = go->AddComponent<engine::Text>();
        demo->UserId = kDemoUser;
        demo->FacebookToken = kDemoToken;
    }
    std::string Shown() const { return demo->Output->text(); }
    bool Answered() {
        return TickUntil([] { return tarvolen::Network::NetworkManager::Instance().InFlightCount() == 0; });
    }
    NetworkDemo* demo = nullptr;
};

TEST_F(NetworkDemoTest, EachHandlerShowsTheReplyOrTheAuthFailure) {
    EXPECT_TRUE(NetworkDemo().UserId.empty());
    EXPECT_TRUE(NetworkDemo().FacebookToken.empty());

    server.SetDefaultReply(testsupport::ScriptedReply::Json(R"({"code":1,"msg":"ok"})"));
    demo->PostAppflyer();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Shown(), R"({"code":1,"msg":"ok"})");
    const auto sent = kittest::ordered_json::parse(server.Last().body);
    EXPECT_EQ(sent["appsflyer_info"], (kittest::ordered_json{{"af_status", "Organic"}}));
    EXPECT_NE(server.Last().path.find(kDemoUser), std::string::npos);

    demo->Output->SetText("");
    server.SetDefaultReply(testsupport::ScriptedReply::Status(609));
    demo->BindSNS();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Shown(), "Invalid auth token");
    EXPECT_NE(server.Last().body.find(kDemoToken), std::string::npos);

    demo->Output->SetText("");
    server.SetDefaultReply(testsupport::ScriptedReply::Status(500));
    demo->UploadDiamond();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Shown(), "") << "other failures show nothing";
    EXPECT_NE(server.Last().body.find("\"diamond_count_change\":10"), std::string::npos)
        << server.Last().body;
    EXPECT_NE(server.Last().body.find("\"reason\":\"test\""), std::string::npos);
}

}  // namespace
