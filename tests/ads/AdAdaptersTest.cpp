// Each network's adapter over its desktop stand-in: readiness, results, and the waits and
// placement moves of its reloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/adapters/AdmobAds.h"
#include "ads/adapters/AdsFactory.h"
#include "tests/ads/AdTestKit.h"
#include "tests/framework/FrameworkTest.h"

namespace {

using namespace engine::platform;

// Drives single adapters directly, with no facade choosing between them. The facade object is
// still created, because its dispatcher and task runner carry the adapters' callbacks and waits.
// Results of every show made with Record() pile up in one vector, in order of arrival.
class AdAdapters : public ::testing::Test {
protected:
    void SetUp() override {
        adtest::ResetAdNetworks();
        AdMediationManager::Instance();
        env.engine.Tick(0.1);  // the facade's first frame: its dispatcher and task runner
    }
    void TearDown() override {
        // Looked up rather than taken from Instance(), so that tearing down does not itself bring
        // a facade to life.
        if (auto* f = engine::GameObject::FindObjectOfType<AdMediationManager>())
            engine::GameObject::DestroyImmediate(f->gameObject());
        adtest::ResetAdNetworks();
    }
    // Puts a fresh desktop SDK in place of the current one and returns it by its own type, so a
    // test can set its fill and outcome and read its call log. Call it before the adapter's Init,
    // so that the first load is logged here.
    template <class Sdk, class Desktop>
    std::shared_ptr<Desktop> Install() {
        auto sdk = std::make_shared<Desktop>();
        Sdk::SetInstance(sdk);
        return sdk;
    }
    // Takes the adapter by name and appends the placements in the order it will try them. queue is
    // the wait in seconds between ordinary loads, over the longer wait after all placements have
    // been tried.
    std::shared_ptr<AdBase> Ad(const std::string& name, const std::vector<std::string>& placements,
                               int queue = 10, int over = 120) {
        auto ad = AdsFactory::GetAdByName(name);
        for (const auto& id : placements) {
            auto p = std::make_shared<PlacementConfig>();
            p->Name = name;
            p->PlacementId = id;
            p->PlayCount = 3;
            ad->mConfig.push_back(p);
        }
        ad->QueueWaitTime = queue;
        ad->NextWaitTime = over;
        return ad;
    }
    // Moves engine time on from now, so the waits in a test add up.
    void For(double seconds) { env.AdvanceTo(engine::Time::time() + seconds); }
    // The parameter `param` of each call `method`, in order.
    static std::vector<std::string> Params(const SdkCallLog& log, const std::string& method,
                                           const std::string& param) {
        std::vector<std::string> out;
        for (const auto& c : log.Calls())
            if (c.method == method) out.push_back(c.Param(param));
        return out;
    }

    fwtest::EngineFixture env;
    std::vector<AdResult> results;
    HandleResult Record() {
        return [this](AdResult r, const std::string&, const std::string&, const std::string&) {
            results.push_back(r);
        };
    }
};

// Nothing fills here, so every load fails. Loads fall at about 0, 10 and 20 s, and the fourth only
// at about 140 s; the checks stand at 0.5, 9.5, 11, 21.5, 121.5 and 146.5 s, on either side of
// each wait.
TEST_F(AdAdapters, AdmobMovesOnAfterAFailedLoadAndWaitsLongAfterAWrap) {
    auto google = Install<GoogleMobileAdsSdk, DesktopGoogleMobileAds>();
    auto ad = Ad("ADMOB_MEDIATION", {"a", "b"}, 10, 120);
    ad->Init();
    For(0.5);
    EXPECT_EQ(Params(*google, "LoadRewarded", "adUnit"), std::vector<std::string>{"a"});
    For(9.0);
    EXPECT_EQ(Params(*google, "LoadRewarded", "adUnit").size(), 1u) << "the queue wait";
    For(1.5);
    EXPECT_EQ(Params(*google, "LoadRewarded", "adUnit"), (std::vector<std::string>{"a", "b"}));
    For(10.5);
    EXPECT_EQ(Params(*google, "LoadRewarded", "adUnit"), (std::vector<std::string>{"a", "b", "a"}))
        << "wrapped";
    For(100);
    EXPECT_EQ(Params(*google, "LoadRewarded", "adUnit").size(), 3u) << "now the over wait";
    For(25);
    EXPECT_EQ(Params(*google, "LoadRewarded", "adUnit").size(), 4u);
}

TEST_F(AdAdapters, AdmobClosedBeforeTheRewardReloadsAndGivesNoResult) {
    auto google = Install<GoogleMobileAdsSdk, DesktopGoogleMobileAds>();
    google->fill = true;
    auto ad = Ad("ADMOB_MEDIATION", {"a", "b"});
    ad->Init();
    For(0.5);
    ASSERT_EQ(ad->CanShow("a"), AdResultReason::eReady);
    // Only the current placement is loaded, so asking for another one says that a different
    // placement is in hand.
    EXPECT_EQ(ad->CanShow("b"), AdResultReason::eIsloading_Other);
    google->outcome = AdShowOutcome::Skip;
    ad->ShowAds(Record(), "spin");
    For(0.5);
    EXPECT_TRUE(results.empty());
    // The reload asks for "a" again: a closed show is not a failed load, so the adapter does not
    // move on to "b".
    EXPECT_EQ(Params(*google, "LoadRewarded", "adUnit"), (std::vector<std::string>{"a", "a"}));
    // With the debug flag off no request names a test device.
    EXPECT_EQ(Params(*google, "LoadRewarded", "testDevices"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Params(*google, "LoadRewarded", "keywords"), (std::vector<std::string>{"game", "game"}));
}

// Three things must hold together for a test device to be named: a build without NDEBUG, IsDebug
// on the adapter, and true passed to Request. Each is switched off in turn, the first by building
// with NDEBUG.
TEST_F(AdAdapters, TestDevicesAreNamedOnlyInADebugBuildWithTheDebugFlag) {
    AdmobAds ad;
    ad.IsDebug = true;
#ifdef NDEBUG
    EXPECT_TRUE(ad.Request(true).testDevices.empty());
#else
    ASSERT_EQ(ad.Request(true).testDevices.size(), 1u);
    // Checks the length alone, so the id itself need not be written here.
    EXPECT_EQ(ad.Request(true).testDevices[0].size(), 32u);
#endif
    EXPECT_TRUE(ad.Request(false).testDevices.empty());
    ad.IsDebug = false;
    EXPECT_TRUE(ad.Request(true).testDevices.empty());
}

// A close without the completion event used to pay as a success.
TEST_F(AdAdapters, AudienceNetworkPaysOnlyAVideoWatchedToItsEnd) {
    const std::pair<AdShowOutcome, AdResult> cases[] = {{AdShowOutcome::Reward, AdResult::AD_SUCCESS},
                                                        {AdShowOutcome::Skip, AdResult::AD_CANCEL},
                                                        {AdShowOutcome::Fail, AdResult::AD_FAILED}};
    for (auto [how, want] : cases) {
        // Each case starts from a fresh SDK and an empty result list, so the counts of Dispose and
        // Create below belong to one show.
        adtest::ResetAdNetworks();
        results.clear();
        auto fan = Install<AudienceNetworkSdk, DesktopAudienceNetwork>();
        fan->fill = true;
        fan->outcome = how;
        auto ad = Ad("FACEBOOK", {"f1"});
        ad->Init();
        For(0.2);
        ASSERT_EQ(ad->CanShow("f1"), AdResultReason::eReady);
        ad->ShowAds(Record(), "gift");
        // The show has used up the loaded ad at once, although no time has passed and the result
        // is still to come.
        EXPECT_EQ(ad->CanShow("f1"), AdResultReason::eIsloading);
        For(0.2);
        EXPECT_EQ(results, std::vector<AdResult>{want});
        // Just past the queue wait of 10 s, when the old ad is disposed of and a second one
        // created.
        For(10.5);
        EXPECT_EQ(fan->CountOf("Dispose"), 1u) << "a delivery starts the reload";
        EXPECT_EQ(fan->CountOf("CreateRewardedVideoAd"), 2u);
    }
}

TEST_F(AdAdapters, VungleWithoutPlacementsIsNeverReadyAndAnIncompleteViewGivesNoResult) {
    auto vungle = Install<VungleSdk, DesktopVungle>();
    vungle->fill = true;
    auto empty = AdsFactory::GetAdByName("VUNGLE");
    // With no placement configured, every id asked for is a failed load, the empty one included.
    EXPECT_EQ(empty->CanShow("x"), AdResultReason::eloadFailed);
    EXPECT_EQ(empty->CanShow(""), AdResultReason::eloadFailed);
    auto ad = Ad("VUNGLE", {"v1"});
    ad->Init();
    For(0.2);
    ASSERT_EQ(ad->CanShow("v1"), AdResultReason::eReady);
    EXPECT_EQ(ad->CanShow("other"), AdResultReason::eloadFailed);
    vungle->outcome = AdShowOutcome::Skip;
    ad->ShowAds(Record(), "");
    For(0.2);
    EXPECT_TRUE(results.empty());
    // Together with the 0.2 s before, this passes the 10 s queue wait. The skipped view pays
    // nothing but still reloads, which is what makes the second show possible.
    For(10);
    EXPECT_EQ(Params(*vungle, "LoadAd", "placement"), (std::vector<std::string>{"v1", "v1"}));
    vungle->outcome = AdShowOutcome::Reward;
    ad->ShowAds(Record(), "");
    For(0.2);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::AD_SUCCESS});
}

// Neither adapter is initialised, so the load counts start at zero and every load seen comes from
// a message passed to HandleMsg by hand.
TEST_F(AdAdapters, AppLovinActsOnItsOwnMessagesOnly) {
    auto applovin = Install<AppLovinSdk, DesktopAppLovin>();
    auto rewarded = Ad("APPLOVIN", {"z1", "z2"});
    auto inter = Ad("APPLOVIN_INTERSTITIAL", {"i1"});
    // Each adapter is first given a message meant for the other; had either acted on it, its load
    // would show after 11 s.
    rewarded->HandleMsg("LOADINTERFAILED");
    inter->HandleMsg("HIDDENREWARDED");
    For(11);
    EXPECT_EQ(applovin->CountOf("LoadRewardedInterstitial"), 0u) << "the interstitial's message";
    EXPECT_EQ(applovin->CountOf("PreloadInterstitial"), 0u);
    rewarded->HandleMsg("LOADREWARDEDFAILED");
    For(10.5);
    // The failed load moves the adapter from z1 to z2 before it asks again.
    EXPECT_EQ(Params(*applovin, "LoadRewardedInterstitial", "zone"), std::vector<std::string>{"z2"});
    // A hidden interstitial with nobody waiting still reloads and delivers nothing.
    inter->HandleMsg("HIDDENINTER");
    For(10.5);
    EXPECT_EQ(Params(*applovin, "PreloadInterstitial", "zone"), std::vector<std::string>{"i1"});
    EXPECT_TRUE(results.empty());
    // The trailing space makes this a different message, so the count stays at one.
    inter->HandleMsg("LOADINTERFAILED ");
    For(10.5);
    EXPECT_EQ(applovin->CountOf("PreloadInterstitial"), 1u) << "only the exact text";
}

// CanShow compares the placement asked for with the configured one, while ShowAds is given no
// placement and plays what the SDK has.
TEST_F(AdAdapters, IronSourceShowsWhateverItHoldsButAnswersOnlyForItsPlacement) {
    auto iron = Install<IronSourceSdk, DesktopIronSource>();
    iron->fill = true;
    auto ad = Ad("IRON_SOURCE_MEDIATION", {"s1"});
    ad->Init();
    EXPECT_EQ(ad->CanShow("s1"), AdResultReason::eReady);
    EXPECT_EQ(ad->CanShow("s2"), AdResultReason::eIsloading_Other);
    ad->ShowAds(Record(), "");
    For(0.2);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::AD_SUCCESS});
    iron->outcome = AdShowOutcome::Fail;
    // Shown again with no wait between, so the SDK must still hold an ad after the first show.
    ad->ShowAds(Record(), "");
    For(0.2);
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::AD_SUCCESS, AdResult::AD_FAILED}));
}

// Two networks share the result vector here, so the later checks look at its last entry only.
TEST_F(AdAdapters, InterstitialsReportAShowAsFiveAndASkippedVendaOneAsCancel) {
    auto google = Install<GoogleMobileAdsSdk, DesktopGoogleMobileAds>();
    auto venda = Install<VendaAdsSdk, DesktopVendaAds>();
    google->fill = venda->fill = true;
    auto admob = Ad("ADMOB_INTERSITIAL", {"g1", "g2"});
    admob->Init();
    For(0.2);
    ASSERT_EQ(admob->CanShow("g1"), AdResultReason::eReady);
    admob->ShowAds(Record(), "");
    For(0.2);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::AD_Interstitial_SUCCESS});
    EXPECT_EQ(google->CountOf("DestroyInterstitial"), 1u) << "a closed ad is replaced";
    // The second creation comes within 0.2 s of the show, well before the queue wait could have
    // run out.
    EXPECT_EQ(google->CountOf("CreateInterstitial"), 2u);

    auto vendaInter = Ad("VENDA_INTER", {"i1"});
    venda->outcome = AdShowOutcome::Skip;
    vendaInter->ShowAds(Record(), "");
    For(0.2);
    EXPECT_EQ(results.back(), AdResult::AD_CANCEL);
    // The same adapter is shown a second time to prove that the cancel came from the outcome and
    // not from the adapter.
    venda->outcome = AdShowOutcome::Reward;
    vendaInter->ShowAds(Record(), "");
    For(0.2);
    EXPECT_EQ(results.back(), AdResult::AD_Interstitial_SUCCESS);
}

TEST_F(AdAdapters, AdmobInterstitialAfterAFailedLoadTriesTheNextPlacementAndStillReportsItsClose) {
    auto google = Install<GoogleMobileAdsSdk, DesktopGoogleMobileAds>();
    auto admob = Ad("ADMOB_INTERSITIAL", {"g1", "g2"});
    admob->Init();
    For(0.2);
    // Fill is turned on after g1 has failed but before the 10 s wait ends, so the next creation,
    // for g2, succeeds.
    google->fill = true;
    For(10.5);
    EXPECT_EQ(Params(*google, "CreateInterstitial", "adUnit"), (std::vector<std::string>{"g1", "g2"}));
    ASSERT_EQ(admob->CanShow("g2"), AdResultReason::eReady);
    admob->ShowAds(Record(), "");
    For(0.2);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::AD_Interstitial_SUCCESS});
    // The creations are g1, g2 and the replacement made when the g2 ad closed.
    EXPECT_EQ(google->CountOf("CreateInterstitial"), 3u);
}

}  // namespace
