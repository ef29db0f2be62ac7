// The facade and the network adapters over the desktop SDK stand-ins: callbacks reach the game
// on the main thread only, one result per show and only for its caller, the interstitial
// fallback, each network's waits and results, and the show reports.
#include <gtest/gtest.h>

#include <thread>
#include <tuple>
#include <vector>

#include "ads/AdNetworkConfig.h"
#include "ads/AdReportBridge.h"
#include "ads/adapters/AdmobAds.h"
#include "ads/adapters/AdsFactory.h"
#include "analytics/EventLogger.h"
#include "engine/resources/Resources.h"
#include "levels/settlement/SettlementController.h"
#include "tests/ads/AdTestKit.h"
#include "tests/framework/FrameworkTest.h"

namespace {

using engine::platform::AdShowOutcome;
using namespace engine::platform;

// Records each result a show gives, and at the same index the thread that delivered it. The
// callback captures this, so a Heard must outlive every show it was passed to.
struct Heard {
    std::vector<std::tuple<AdResult, std::string, std::string, std::string>> results;
    std::vector<std::thread::id> threads;
    AdMediationResult Callback() {
        return [this](AdResult r, const std::string& n, const std::string& id, const std::string& p) {
            results.emplace_back(r, n, id, p);
            threads.push_back(std::this_thread::get_id());
        };
    }
    std::vector<AdResult> Results() const {
        std::vector<AdResult> out;
        for (const auto& r : results) out.push_back(std::get<0>(r));
        return out;
    }
};

// A headless engine, fresh stand-ins, and the facade built from the given documents once its
// first frame has run (as in the game, the check-in answers after start-up).
class AdFacade : public ::testing::Test {
protected:
    // The reporter puts every achievement report into tasks, which is how the tests count watched
    // videos. Earlier events are cleared so that a test sees its own log alone.
    void SetUp() override {
        adtest::ResetAdNetworks();
        EventLogger::Instance().ClearRecorded();
        AdMediationManager::SetAchievementReporter(
            [this](int type, int number, int target) { tasks.emplace_back(type, number, target); });
    }
    void TearDown() override {
        // The reporter captures this fixture, and the report functions a test installs capture its
        // locals, so both are removed before anything else can call them.
        AdMediationManager::SetAchievementReporter(nullptr);
        AdReportBridge::Install(nullptr, nullptr);
        if (auto* f = engine::GameObject::FindObjectOfType<AdMediationManager>())
            engine::GameObject::DestroyImmediate(f->gameObject());
        adtest::ResetAdNetworks();
    }
    template <class Sdk, class Desktop>
    std::shared_ptr<Desktop> Install() {
        auto sdk = std::make_shared<Desktop>();
        Sdk::SetInstance(sdk);
        return sdk;
    }
    // Order matters: the facade runs its first frame, then the two documents are stored, and only
    // then does AdRewardManager read them and build the ads. Entries are written as
    // network#placement#number, such as "VENDA_VIDEO#v1#5".
    AdMediationManager& Init(const std::vector<std::string>& rewarded, const std::vector<std::string>& inter,
                             const std::string& extra = "") {
        auto* f = AdMediationManager::Instance();
        env.engine.Tick(0.1);
        env.AdvanceTo(1.0);
        CommonDataManager::Instance().SetVideoConfig(Doc(rewarded, extra, false));
        CommonDataManager::Instance().SetInterstitlalConfig(Doc(inter, extra, true));
        AdRewardManager::Instance().Init();
        return *f;
    }
    // One entry "A#a#5" gives {"placement_config":{"global":["A#a#5"]}}; the interstitial document
    // wraps the same object once more in "interstitial_ads_config". Nothing is escaped, and extra
    // is pasted in as ready JSON members.
    static std::string Doc(const std::vector<std::string>& entries, const std::string& extra, bool inter) {
        std::string list;
        for (const auto& e : entries) list += (list.empty() ? "\"" : ",\"") + e + "\"";
        const std::string record = "{\"global\":[" + list + "]}";
        return "{" +
               (inter ? "\"interstitial_ads_config\":{\"placement_config\":" + record + "}"
                      : "\"placement_config\":" + record) +
               (extra.empty() ? "" : "," + extra) + "}";
    }
    // Lets a second pass, so the facade asks the networks again.
    void Later(double seconds = 1.0) { env.AdvanceTo(engine::Time::time() + seconds); }
    // Needed for networks whose load takes engine time to answer. It asks every half second and
    // gives up with false after limit, so the caller's ASSERT fails instead of the test hanging.
    bool WaitReady(AdMediationManager& f, double limit = 30) {
        const double end = engine::Time::time() + limit;
        while (engine::Time::time() < end) {
            if (f.IsCanShow()) return true;
            Later(0.5);
        }
        return false;
    }

    fwtest::EngineFixture env;
    std::vector<std::tuple<int, int, int>> tasks;
};

// AdRewardManager's Init is never called here, so the facade has no ads although the network would
// fill.
TEST_F(AdFacade, NoAdIsOfferedBeforeTheCheckInInitialisesIt) {
    auto venda = Install<VendaAdsSdk, DesktopVendaAds>();
    venda->fill = true;
    auto* f = AdMediationManager::Instance();
    env.AdvanceTo(2);
    EXPECT_FALSE(f->IsCanShow());
    EXPECT_FALSE(f->IsCanShowInterstitial());
    Heard heard;
    f->ShowVideo(heard.Callback(), "spin");
    Later();
    // Such a show is dropped in silence: the callback gets no failure result either.
    EXPECT_TRUE(heard.results.empty());
    EXPECT_EQ(venda->CountOf("Show"), 0u);
}

TEST_F(AdFacade, PreloadStartsEveryNetworkWithTheConfiguredIdsOnly) {
    auto google = Install<GoogleMobileAdsSdk, DesktopGoogleMobileAds>();
    auto applovin = Install<AppLovinSdk, DesktopAppLovin>();
    auto iron = Install<IronSourceSdk, DesktopIronSource>();
    auto vungle = Install<VungleSdk, DesktopVungle>();
    auto venda = Install<VendaAdsSdk, DesktopVendaAds>();
    // Called before any frame has run, so the last logged call of IronSource and of Venda is still
    // their initialisation. The checks on back() rely on that.
    AdMediationManager::Instance()->Preload();
    EXPECT_EQ(google->CountOf("SetiOSAppPauseOnBackground"), 1u);
    EXPECT_EQ(google->CountOf("Initialize"), 1u);
    EXPECT_EQ(applovin->CountOf("InitializeSdk"), 1u);
    EXPECT_EQ(iron->Calls().back().Param("adUnits"), "REWARDED_VIDEO,INTERSTITIAL,BANNER");
    EXPECT_EQ(venda->Calls().back().Param("testMode"), "false");
    EXPECT_EQ(vungle->CountOf("Init"), 1u);
    EXPECT_NE(engine::GameObject::FindByName("IronSourceEventsPrefab"), nullptr);
    // The shipped configuration holds no key or id of a network.
    const AdNetworkConfig shipped = AdNetworkConfig::Load();
    for (const std::string* id : {&shipped.AppLovinSdkKey, &shipped.AdMobAppId, &shipped.VendaGameId,
                                  &shipped.VungleAppId, &shipped.IronSourceAppKey})
        EXPECT_EQ(*id, "");
    // The key each SDK was started with is compared with the configuration itself, so the check
    // holds whatever the configuration contains.
    EXPECT_EQ(applovin->sdkKey, shipped.AppLovinSdkKey);
    EXPECT_EQ(iron->appKey, shipped.IronSourceAppKey);
    // The first frame sets up the receivers and the consent; pauses reach two networks.
    env.engine.Tick(0.1);
    EXPECT_NE(engine::GameObject::FindByName("IronSourceEvents"), nullptr);
    EXPECT_NE(engine::GameObject::FindByName("VungleManager"), nullptr);
    // After the first frame the consent is IronSource's latest call, so this must be read before
    // the pauses below add more.
    EXPECT_EQ(iron->Calls().back().Param("consent"), "true");
    env.engine.SetApplicationPause(true);
    env.engine.SetApplicationPause(false);
    EXPECT_EQ(vungle->CountOf("OnPause"), 1u);
    EXPECT_EQ(vungle->CountOf("OnResume"), 1u);
    // IronSource has one method for both directions and so counts two, where Vungle has a pause
    // and a resume counted once each.
    EXPECT_EQ(iron->CountOf("OnApplicationPause"), 2u);
}

// This SDK calls back from a thread of its own, which the test confirms before trusting the
// result: the caller must still hear it on the thread that runs the engine.
TEST_F(AdFacade, WorkerThreadEventsReachTheCallerOnTheMainThreadOnly) {
    auto google = Install<GoogleMobileAdsSdk, DesktopGoogleMobileAds>();
    google->fill = true;
    auto& f = Init({"ADMOB_MEDIATION#g1#5"}, {});
    ASSERT_TRUE(WaitReady(f));
    Heard heard;
    f.ShowVideo(heard.Callback(), "gift");
    Later(0.5);
    ASSERT_EQ(heard.Results(), std::vector<AdResult>{AdResult::AD_SUCCESS});
    EXPECT_EQ(heard.results[0], std::make_tuple(AdResult::AD_SUCCESS, std::string("ADMOB_MEDIATION"),
                                                std::string("g1"), std::string("gift")));
    EXPECT_EQ(heard.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    const auto sdkThreads = google->CallbackThreads();
    EXPECT_FALSE(sdkThreads.empty());
    EXPECT_EQ(sdkThreads.count(std::this_thread::get_id()), 0u) << "the SDK called back from its own thread";
    // One watched video is reported once, as type 6, number 1 and target -1.
    EXPECT_EQ(tasks, (std::vector<std::tuple<int, int, int>>{{6, 1, -1}}));
}

TEST_F(AdFacade, AShowPaysAtMostOnceWhateverTheNetworkRepeats) {
    auto applovin = Install<AppLovinSdk, DesktopAppLovin>();
    applovin->fill = true;
    auto& f = Init({"APPLOVIN#z1#5"}, {});
    ASSERT_TRUE(WaitReady(f));
    Heard heard;
    // Hold leaves the show open with no result, so the test can send the network's messages
    // itself.
    applovin->outcome = AdShowOutcome::Hold;
    f.ShowVideo(heard.Callback(), "sign");
    Later(0.5);
    applovin->Send("REWARDAPPROVEDINFO");
    // The second approval comes before any frame has handled the first, so both are waiting
    // together; one result and one achievement must come of them.
    applovin->Send("REWARDAPPROVEDINFO");
    Later(0.5);
    EXPECT_EQ(heard.Results(), std::vector<AdResult>{AdResult::AD_SUCCESS});
    EXPECT_EQ(tasks.size(), 1u);
}

// The interstitial would be ready too, so a count of zero for it shows that it was not consulted,
// rather than that it had nothing to offer.
TEST_F(AdFacade, AReadyVideoMeansTheInterstitialsAreNotAsked) {
    struct CountingVenda : DesktopVendaAds {
        mutable std::map<std::string, int> asked;
        bool IsReady(const std::string& id) const override {
            ++asked[id];
            return DesktopVendaAds::IsReady(id);
        }
    };
    auto venda = Install<VendaAdsSdk, CountingVenda>();
    venda->fill = true;
    auto& f = Init({"VENDA_VIDEO#v1#5"}, {"VENDA_INTER#i1#5"});
    EXPECT_TRUE(f.IsCanShow());
    // A second passes so that the facade asks the networks afresh and the second answer is not
    // simply the first one kept.
    Later();
    EXPECT_TRUE(f.IsCanShow());
    EXPECT_EQ(venda->asked["i1"], 0);
    EXPECT_GE(venda->asked["v1"], 1);
}

TEST_F(AdFacade, WithoutAVideoTheInterstitialStandsInAndIsNotCountedAsAWatchedVideo) {
    auto venda = Install<VendaAdsSdk, DesktopVendaAds>();
    venda->fill = true;
    std::vector<std::string> reports;
    AdReportBridge::Install(
        [&](AdBase& ad, const std::string& p) { reports.push_back("video " + ad.GetName() + " " + p); },
        [&](AdBase& ad, const std::string& p) { reports.push_back("inter " + ad.GetName() + " " + p); });
    // With no rewarded placement at all, the interstitial is the only thing that can make
    // IsCanShow true.
    auto& f = Init({}, {"VENDA_INTER#i1#5"});
    ASSERT_TRUE(f.IsCanShow());
    Heard heard;
    f.ShowVideo(heard.Callback(), "free_gold");
    Later(0.5);
    EXPECT_EQ(heard.Results(), std::vector<AdResult>{AdResult::AD_Interstitial_SUCCESS});
    // An interstitial gives its own result code and is left out of the achievement count, though
    // its show is reported and logged.
    EXPECT_TRUE(tasks.empty());
    EXPECT_EQ(reports, std::vector<std::string>{"inter VENDA_INTER free_gold"});
    std::vector<std::string> events;
    for (const auto& e : EventLogger::Instance().Recorded()) events.push_back(e.eventName + " " + e.value);
    // The logged value joins place, network and placement: free_gold, VENDA_INTER and i1.
    EXPECT_EQ(events, std::vector<std::string>{"play_interstitial_platform free_gold_VENDA_INTER_i1"});
}

TEST_F(AdFacade, ARewardedShowIsLoggedThenReported) {
    auto venda = Install<VendaAdsSdk, DesktopVendaAds>();
    venda->fill = true;
    // Storing the log's size at the moment of the report turns the order of the two into a number
    // that can be checked.
    std::vector<size_t> reportedAfter;  // events logged when the report came
    AdReportBridge::Install(
        [&](AdBase&, const std::string&) {
            reportedAfter.push_back(EventLogger::Instance().Recorded().size());
        },
        nullptr);
    auto& f = Init({"VENDA_VIDEO#v1#5"}, {});
    ASSERT_TRUE(f.IsCanShow());
    f.ShowVideo(nullptr, "spin");
    // Read before any time passes, so both events and the report belong to the start of the show
    // and do not wait for its result.
    std::vector<std::string> events;
    for (const auto& e : EventLogger::Instance().Recorded()) events.push_back(e.eventName + " " + e.value);
    EXPECT_EQ(events,
              (std::vector<std::string>{"play_video_platform spin_VENDA_VIDEO_v1", "watch_video spin"}));
    // One report, made when both events were already in the log.
    EXPECT_EQ(reportedAfter, std::vector<size_t>{2});
    Later(0.5);
    EXPECT_EQ(tasks.size(), 1u) << "a caller without callback still counts a watched video";
}

// A result of an earlier show used to reach whoever called last; now it reaches nobody.
TEST_F(AdFacade, ASecondShowReplacesTheCallbackAndALateResultReachesNobody) {
    auto venda = Install<VendaAdsSdk, DesktopVendaAds>();
    auto iron = Install<IronSourceSdk, DesktopIronSource>();
    venda->fill = iron->fill = true;
    // Both networks keep their shows open, so the test decides which one finishes first.
    venda->outcome = iron->outcome = AdShowOutcome::Hold;
    auto& f = Init({"VENDA_VIDEO#v1#5", "IRON_SOURCE_MEDIATION#s1#5"}, {});
    Heard first, second;
    ASSERT_TRUE(f.IsCanShow());
    f.ShowVideo(first.Callback(), "spin");
    // Venda is emptied while its show is still open. After a second the facade asks again and
    // finds only IronSource ready, so the next show goes to a different network.
    venda->fill = false;
    Later();
    ASSERT_TRUE(f.IsCanShow());
    f.ShowVideo(second.Callback(), "gift");
    ASSERT_EQ(iron->CountOf("ShowRewardedVideo"), 1u);
    // The replaced show finishes late, with a reward. The first caller has been replaced and the
    // second is waiting for another show, so neither may be told.
    venda->FinishShow(AdShowOutcome::Reward);
    Later(0.5);
    EXPECT_TRUE(first.results.empty());
    EXPECT_TRUE(second.results.empty());
    // The current show still pays its own caller after the stray result.
    iron->FinishShow(AdShowOutcome::Reward);
    Later(0.5);
    EXPECT_EQ(second.Results(), std::vector<AdResult>{AdResult::AD_SUCCESS});
    EXPECT_TRUE(first.results.empty());
    EXPECT_EQ(tasks.size(), 1u) << "a replaced show's result is passed on nowhere";
}

// The counter in this SDK proves more than the answer does: below the limit the facade refuses
// without asking the network at all.
TEST_F(AdFacade, InterstitialsWaitForEnoughFinishedLevels) {
    struct CountingVenda : DesktopVendaAds {
        mutable int asked = 0;
        bool IsReady(const std::string& id) const override {
            ++asked;
            return DesktopVendaAds::IsReady(id);
        }
    };
    auto venda = Install<VendaAdsSdk, CountingVenda>();
    venda->fill = true;
    auto& f = Init({}, {"VENDA_INTER#i1#5"});
    auto* settled = SettlementController::Instance();
    // Seven settled levels are too few and eight are enough, the two values on either side of the
    // limit.
    settled->settlementCount = 7;
    EXPECT_FALSE(f.IsCanShowInterstitial());
    EXPECT_EQ(venda->asked, 0);
    settled->settlementCount = 8;
    EXPECT_TRUE(f.IsCanShowInterstitial());
}

// Each stored document names a placement of its own, so the ids show that both were read, and each
// by the right kind of ad.
TEST_F(AdFacade, TheCheckInsDocumentsWinOnlyWhenTheyAreJson) {
    auto& f = Init({"VENDA_VIDEO#stored#1"}, {"VENDA_INTER#stored_i#1"});
    ASSERT_EQ(f.rewardAd->config()->GetPlaceMentConfigs().size(), 1u);
    EXPECT_EQ(f.rewardAd->config()->GetPlaceMentConfigs()[0]->PlacementId, "stored");
    EXPECT_EQ(f.interstitialAd->config()->GetPlaceMentConfigs()[0]->PlacementId, "stored_i");
    // A second Init builds nothing new.
    auto* before = f.rewardAd.get();
    AdRewardManager::Instance().Init();
    EXPECT_EQ(f.rewardAd.get(), before);
}

TEST_F(AdFacade, WithoutStoredDocumentsTheShippedResourcesConfigureEveryNetwork) {
    // Text that is not JSON and an empty document are both tried, one for each kind, and both must
    // fall back to the resources.
    CommonDataManager::Instance().SetVideoConfig("not json");
    CommonDataManager::Instance().SetInterstitlalConfig("");
    auto* f = AdMediationManager::Instance();
    AdRewardManager::Instance().Init();
    // Six rewarded and four interstitial networks, together the ten adapters that the factory
    // makes.
    EXPECT_EQ(f->rewardAd->config()->GetList().size(), 6u);
    EXPECT_EQ(f->interstitialAd->config()->GetList().size(), 4u);
    EXPECT_TRUE(f->rewardAd->config()->Complete());
    EXPECT_TRUE(f->interstitialAd->config()->Complete());
}

// Needs no engine, so it uses no fixture. The factory's list is shared by the whole process, hence
// the reset at both ends, which keeps this test from seeing or leaving state.
TEST(AdsFactory, TenAdaptersFoundByTheirExactNames) {
    AdsFactory::ResetForTest();
    std::vector<std::string> names;
    for (const auto& ad : AdsFactory::All()) names.push_back(ad->GetName());
    // The order is part of the check: the six rewarded adapters come first, then the four
    // interstitial ones.
    EXPECT_EQ(names, (std::vector<std::string>{"FACEBOOK", "ADMOB_MEDIATION", "VUNGLE", "APPLOVIN",
                                               "VENDA_VIDEO", "IRON_SOURCE_MEDIATION", "FACEBOOK_INTERSTITAL",
                                               "ADMOB_INTERSITIAL", "APPLOVIN_INTERSTITIAL", "VENDA_INTER"}));
    // The lookup takes the exact text. ADMOB_INTERSITIAL is the name that configurations must use,
    // although the id it maps to is spelled ADMOB_INTERSTITIAL, and a change of case finds
    // nothing.
    EXPECT_EQ(AdsFactory::GetAdByName("ADMOB_INTERSTITIAL"), nullptr);
    EXPECT_EQ(AdsFactory::GetAdByName("vungle"), nullptr);
    EXPECT_EQ(AdsFactory::GetAdByName("ADMOB_INTERSITIAL")->GetId(), AdId::ADMOB_INTERSTITIAL);
    AdsFactory::ResetForTest();
}

}  // namespace
