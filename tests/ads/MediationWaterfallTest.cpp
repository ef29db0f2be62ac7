// The adapters' placement rotation and waits, and the two waterfalls over fake adapters under a
// hand-set clock: the readiness throttle, the limits, the uncapped pass, one result per show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mediation/AdWaterfall.h"
#include "tests/ads/MediationFakes.h"

namespace {

using adtest::Doc;
using adtest::Env;
using adtest::FakeAd;

// Fills the adapter directly, without a document or config. Count and Order keep their defaults,
// so only tests of the adapter's own rules should use it.
void Place(AdBase& ad, const std::vector<std::pair<std::string, int>>& placements) {
    for (const auto& [id, plays] : placements) {
        auto p = std::make_shared<PlacementConfig>();
        p->Name = ad.GetName();
        p->PlacementId = id;
        p->PlayCount = plays;
        ad.mConfig.push_back(p);
    }
}

TEST(AdBase, RotationWrapsAndTheWrapMakesTheNextWaitLong) {
    FakeAd ad("VUNGLE", AdId::VUNGLE);
    EXPECT_EQ(ad.GetCurrentPlacementId(), "") << "no placement yet";
    Place(ad, {{"a", 1}, {"b", 1}, {"c", 1}});
    ad.QueueWaitTime = 15;
    ad.NextWaitTime = 120;
    ad.PlacesmentId = "b";
    EXPECT_EQ(ad.GetNextPlacementId(), "c");
    EXPECT_FALSE(ad.Wrapped());
    EXPECT_EQ(ad.GetNextPlacementId(), "a");
    EXPECT_TRUE(ad.Wrapped());
    // Reading the wait also clears the wrap: the first call gives the long 120, the next falls
    // back to the queue's 15. Code that needs the value twice must keep it.
    EXPECT_EQ(ad.WaitTime(), 120);
    EXPECT_EQ(ad.WaitTime(), 15) << "the wrap counts once";
    ad.PlacesmentId = "gone";
    EXPECT_EQ(ad.GetNextPlacementId(), "a") << "an id not in the list wraps";
}

TEST(AdBase, WaitsAreAtLeastTenSeconds) {
    const std::pair<int, int> cases[] = {{0, 10}, {5, 10}, {10, 10}, {11, 11}};
    // Values below ten are raised to ten, and 11 passes unchanged.
    for (auto [queue, want] : cases) {
        FakeAd ad("VUNGLE", AdId::VUNGLE);
        ad.QueueWaitTime = queue;
        EXPECT_EQ(ad.WaitTime(), want) << queue;
    }
    FakeAd ad("VUNGLE", AdId::VUNGLE);
    Place(ad, {{"a", 1}});
    // The floor holds for the long wait after a wrap too: 3 becomes 10.
    ad.NextWaitTime = 3;
    ad.GetNextPlacementId();  // from empty: to a, then past the end
    EXPECT_EQ(ad.WaitTime(), 10);
}

TEST(AdBase, SwitchKeepsThePlacementWhilePlaysLast) {
    struct Case {
        int a, b;
        const char* want;
    };
    // With 0 and 3 plays left it moves on from a to b, and with 2 left on a it stays. With both at
    // 0 the answer is a again, so a used-up list still names a placement.
    for (const Case& c : {Case{0, 3, "b"}, Case{0, 0, "a"}, Case{2, 3, "a"}}) {
        FakeAd ad("VUNGLE", AdId::VUNGLE);
        Place(ad, {{"a", c.a}, {"b", c.b}});
        ad.PlacesmentId = "a";
        EXPECT_EQ(ad.SwitchPlacementId(), c.want) << c.a << "," << c.b;
    }
    FakeAd empty("VUNGLE", AdId::VUNGLE);
    EXPECT_EQ(empty.SwitchPlacementId(), "");
}

TEST(AdBase, UsedUpPlaysResetAndAskForTheCapsBack) {
    std::vector<std::string> resets;
    // The handler is static, shared by all adapters, and captures the local `resets`. It must be
    // cleared before the test ends, or a later reset would write to a vector that is gone.
    AdBase::SetCapResetHandler([&](const std::string& name) { resets.push_back(name); });
    FakeAd ad("APPLOVIN", AdId::APPLOVING);
    Place(ad, {{"a", 1}, {"b", 0}});
    ad.PlacesmentId = "a";
    // b has no plays left but a still has one, and a single remaining play is enough to hold back
    // the reset.
    ad.CheckResetPlayCount();
    EXPECT_TRUE(resets.empty());
    // Takes a play from the current placement, a, which leaves both at 0.
    ad.ReducePlayCount();
    EXPECT_EQ(ad.mConfig[0]->PlayCount, 0);
    ad.CheckResetPlayCount();
    EXPECT_EQ(resets, std::vector<std::string>{"APPLOVIN"});
    // Both get 2 plays, whatever number they started with.
    EXPECT_EQ(ad.mConfig[0]->PlayCount, 2);
    EXPECT_EQ(ad.mConfig[1]->PlayCount, 2);
    AdBase::SetCapResetHandler(nullptr);
}

// Collects each result that reaches a caller. The sender captures `this`, so a Shown must stay in
// place for as long as a manager may still call it.
struct Shown {
    std::vector<std::tuple<AdResult, std::string, std::string, std::string>> results;
    HandleResult Sender() {
        return [this](AdResult r, const std::string& n, const std::string& id, const std::string& p) {
            results.emplace_back(r, n, id, p);
        };
    }
};

// Builds a waterfall over the Env's adapters. The hook passed in the context notes each call as
// "adapter:places", or does nothing when no vector is given.
template <class Manager>
std::shared_ptr<Manager> Make(Env& env, const std::string& doc, std::vector<std::string>* hooks = nullptr) {
    auto manager = std::make_shared<Manager>();
    AdWaterfallContext context{env.Context(), [hooks](AdBase& ad, const std::string& places) {
                                   if (hooks) hooks->push_back(ad.GetName() + ":" + places);
                               }};
    manager->Init("AdMediationManager", doc, context);
    return manager;
}

TEST(RewardAdsManager, InitStartsEachAdapterOnceWithTheSceneObject) {
    Env env;
    auto a = env.Add("VUNGLE");
    auto b = env.Add("APPLOVIN", AdId::APPLOVING);
    // VUNGLE serves two entries, yet it must be started once and receive each message once.
    auto m = Make<RewardAdsManager>(env, Doc({"VUNGLE#p1#3", "APPLOVIN#p2#3", "VUNGLE#p3#1"}));
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(b->inits, 1);
    EXPECT_EQ(b->registeredObject, "AdMediationManager");
    m->SendMsg("LOADEDREWARDED");
    EXPECT_EQ(a->messages, std::vector<std::string>{"LOADEDREWARDED"});
    EXPECT_EQ(b->messages, std::vector<std::string>{"LOADEDREWARDED"});
}

TEST(RewardAdsManager, ReadinessIsAskedAtMostOncePerSecond) {
    Env env;
    env.clock.gameSeconds = 100;
    auto a = env.Add("VUNGLE");
    auto m = Make<RewardAdsManager>(env, Doc({"VUNGLE#p1#3"}));
    EXPECT_FALSE(m->IsCanShow());
    EXPECT_EQ(a->queries, 1);
    env.clock.gameSeconds = 100.5;
    a->loaded = {"p1"};
    EXPECT_FALSE(m->IsCanShow()) << "0.5 s after a query";
    EXPECT_EQ(a->queries, 1);
    // Exactly one second after the query at 100 is enough for a new one.
    env.clock.gameSeconds = 101;
    EXPECT_TRUE(m->IsCanShow());
    EXPECT_EQ(a->queries, 2);
    EXPECT_EQ(m->readyAdId(), AdId::VUNGLE);
    EXPECT_EQ(m->readyPlacementId(), "p1");
    // Game time hasn't moved, yet the answer is true without another query: a positive answer is
    // kept, while a negative one is asked again after a second.
    EXPECT_TRUE(m->IsCanShow()) << "remembered";
    EXPECT_EQ(a->queries, 2);
}

// A stale "ready" used to end in silence: the caller now hears that the show failed.
TEST(RewardAdsManager, AStaleReadyShowsNothingAndReportsAFailedShow) {
    Env env;
    env.clock.gameSeconds = 100;
    auto a = env.Add("VUNGLE");
    a->loaded = {"p1"};
    auto m = Make<RewardAdsManager>(env, Doc({"VUNGLE#p1#3"}));
    ASSERT_TRUE(m->IsCanShow());
    a->loaded.clear();  // the network withdrew its ad
    // The kept answer outlives the ad itself, so "ready" is no promise that a show will start.
    EXPECT_TRUE(m->IsCanShow());
    Shown shown;
    // The show asks the adapter again. Finding nothing loaded, it reports the failure with the
    // caller's own place and forgets the ready placement, so the next check starts afresh.
    m->ShowAd(shown.Sender(), "spin");
    EXPECT_TRUE(a->shows.empty());
    ASSERT_EQ(shown.results.size(), 1u);
    EXPECT_EQ(std::get<0>(shown.results[0]), AdResult::AD_FAILED);
    EXPECT_EQ(std::get<3>(shown.results[0]), "spin");
    EXPECT_EQ(m->readyAdId(), AdId::INVAILD_ID);
}

TEST(RewardAdsManager, AShowPassesItsResultOnOnceAndCountsTheCapDown) {
    Env env;
    auto a = env.Add("VUNGLE");
    a->loaded = {"p1"};
    std::vector<std::string> hooks;
    // The cap interval keeps the stored counts in use, and GHOST has no adapter in this Env. Its
    // placement p0 still gets a row in the cap table, with its 3 plays untouched.
    auto m =
        Make<RewardAdsManager>(env, Doc({"GHOST#p0#3", "VUNGLE#p1#3"}, "\"cap_reset_interval\":24"), &hooks);
    Shown shown;
    m->ShowAd(shown.Sender(), "gift");
    EXPECT_EQ(a->shows, std::vector<std::string>{"p1"}) << "a placement without adapter is passed over";
    EXPECT_EQ(hooks, std::vector<std::string>{"VUNGLE:gift"});
    // The cap is counted down when the show starts, not when it ends: these checks all run before
    // Finish. The config's count and the adapter's PlayCount go down together, from 3 to 2.
    EXPECT_EQ(m->config()->GetPlaceMentCount("p1"), 2);
    EXPECT_EQ(env.store.values["video_cap_time"], "{\"p0\":3,\"p1\":2}");
    EXPECT_EQ(a->mConfig[0]->PlayCount, 2);
    a->Finish(AdResult::AD_SUCCESS);
    ASSERT_EQ(shown.results.size(), 1u);
    EXPECT_EQ(shown.results[0], std::make_tuple(AdResult::AD_SUCCESS, std::string("VUNGLE"),
                                                std::string("p1"), std::string("gift")));
    // Delivering the first result drops the sender, so a network that reports twice can't reward
    // twice.
    m->HandleAdResult(AdResult::AD_SUCCESS, "VUNGLE", "p1", "gift");
    EXPECT_EQ(shown.results.size(), 1u) << "one result per show";
}

TEST(RewardAdsManager, ALateResultNeverReachesANewerSender) {
    Env env;
    env.clock.gameSeconds = 100;
    auto a = env.Add("VUNGLE");
    auto b = env.Add("APPLOVIN", AdId::APPLOVING);
    a->loaded = {"p1"};
    b->loaded = {"p2"};
    auto m =
        Make<RewardAdsManager>(env, Doc({"VUNGLE#p1#3", "APPLOVIN#p2#3"}, "\"queue_reset_interval\":10"));
    Shown first, second;
    m->ShowAd(first.Sender(), "spin");
    // Starts while the first show is still open. The ten-minute window passes over p1, just shown,
    // so this one goes to the other adapter and its sender takes the place of the first.
    m->ShowAd(second.Sender(), "gift");
    ASSERT_EQ(b->shows, std::vector<std::string>{"p2"});
    // The late result belongs to p1, while the current sender waits for p2. It must be dropped
    // without using up that sender, or the result of the second show below would be lost.
    a->Finish(AdResult::AD_SUCCESS);
    EXPECT_TRUE(first.results.empty()) << "its sender was replaced";
    EXPECT_TRUE(second.results.empty()) << "not the second show's result";
    b->Finish(AdResult::AD_CANCEL);
    ASSERT_EQ(second.results.size(), 1u);
    EXPECT_EQ(std::get<0>(second.results[0]), AdResult::AD_CANCEL);
}

TEST(RewardAdsManager, InsideTheQueueResetWindowAShownPlacementWaitsItsTurn) {
    Env env;
    env.clock.gameSeconds = 100;
    auto a = env.Add("VUNGLE");
    auto b = env.Add("APPLOVIN", AdId::APPLOVING);
    a->loaded = {"p1"};
    b->loaded = {"p2"};
    // An interval of 10 minutes makes a window of 600 seconds, in which a placement already shown
    // is passed over even though it has plays left.
    auto m =
        Make<RewardAdsManager>(env, Doc({"VUNGLE#p1#3", "APPLOVIN#p2#3"}, "\"queue_reset_interval\":10"));
    Shown shown;
    m->ShowAd(shown.Sender(), "");
    m->ShowAd(shown.Sender(), "");
    EXPECT_EQ(a->shows, std::vector<std::string>{"p1"});
    EXPECT_EQ(b->shows, std::vector<std::string>{"p2"}) << "p1 was shown inside the first ten minutes";
    EXPECT_EQ(m->HasShowChange("p1"), AdResultReason::eNocap_inTime);
    // The window is measured from the start of game time, not from the show: p1 was shown at 100
    // and is free again at 600, only 500 seconds later.
    env.clock.gameSeconds = 600;
    EXPECT_EQ(m->HasShowChange("p1"), AdResultReason::eReady);
    m->ShowAd(shown.Sender(), "");
    EXPECT_EQ(a->shows, (std::vector<std::string>{"p1", "p1"})) << "after the window its cap decides";
}

TEST(RewardAdsManager, WithEveryCapUsedUpOnlyAnAskedShowGoesThroughUncapped) {
    Env env;
    env.clock.gameSeconds = 100;
    auto a = env.Add("VUNGLE");
    a->loaded = {"p1"};
    // A cap of 0 means no plays left from the start.
    auto m = Make<RewardAdsManager>(env, Doc({"VUNGLE#p1#0"}));
    EXPECT_EQ(m->HasShowChange("p1"), AdResultReason::eNocap_incap);
    // The ad is loaded, but readiness respects the cap and says no.
    EXPECT_FALSE(m->IsCanShow());
    Shown shown;
    // The first pass finds no placement within its cap, so a second pass ignores the limits and
    // shows p1. The play is still counted, taking 0 to -1.
    m->ShowAd(shown.Sender(), "sign");
    EXPECT_EQ(a->shows, std::vector<std::string>{"p1"});
    EXPECT_EQ(m->config()->GetPlaceMentCount("p1"), -1);
    // The show has started and not ended, so neither a result nor a failure has been sent.
    EXPECT_TRUE(shown.results.empty());
}

TEST(InterstitialAdsManager, ReadinessIgnoresTheLimitsButTheShowAppliesThem) {
    Env env;
    env.clock.gameSeconds = 100;
    auto a = env.Add("ADMOB_INTERSITIAL", AdId::ADMOB_INTERSTITIAL);
    auto b = env.Add("VENDA_INTER", AdId::VENDA_INTERSTITIAL);
    a->loaded = {"i1"};
    std::vector<std::string> hooks;
    // Both caps are 0, and only i1 is loaded.
    auto m = Make<InterstitialAdsManager>(env, Doc({"ADMOB_INTERSITIAL#i1#0", "VENDA_INTER#i2#0"}, "", true),
                                          &hooks);
    // Unlike the rewarded waterfall, this one answers from what is loaded alone.
    EXPECT_TRUE(m->IsCanShow()) << "capped out, but loaded";
    Shown shown;
    m->ShowAd(shown.Sender(), "");
    EXPECT_EQ(a->shows, std::vector<std::string>{"i1"}) << "the uncapped pass";
    // Only the placement that was shown is counted down: i1 goes to -1 and i2 stays at 0.
    EXPECT_EQ(env.store.values["inter_cap_time"], "{\"i1\":-1,\"i2\":0}");
    // Nothing follows the colon because the show was asked with an empty place.
    EXPECT_EQ(hooks, std::vector<std::string>{"ADMOB_INTERSITIAL:"});
    a->Finish(AdResult::AD_Interstitial_SUCCESS);
    ASSERT_EQ(shown.results.size(), 1u);
    EXPECT_EQ(std::get<0>(shown.results[0]), AdResult::AD_Interstitial_SUCCESS);
}

TEST(InterstitialAdsManager, InsideTheWindowAShownPlacementStillMakesItReady) {
    Env env;
    env.clock.gameSeconds = 100;
    auto a = env.Add("ADMOB_INTERSITIAL", AdId::ADMOB_INTERSTITIAL);
    auto b = env.Add("VENDA_INTER", AdId::VENDA_INTERSTITIAL);
    a->loaded = {"i1"};
    b->loaded = {"i2"};
    auto m = Make<InterstitialAdsManager>(
        env, Doc({"ADMOB_INTERSITIAL#i1#3", "VENDA_INTER#i2#3"}, "\"queue_reset_interval\":10", true));
    Shown shown;
    // Shows i1, the first entry, which marks it as shown inside the 600-second window.
    m->ShowAd(shown.Sender(), "");
    // Leaves i1 as the only loaded placement, so the next answer rests on one that the window
    // would pass over.
    b->loaded.clear();
    // Two seconds on, so a new query isn't held back by the one-second limit.
    env.clock.gameSeconds = 102;
    EXPECT_TRUE(m->IsCanShow());
    EXPECT_EQ(m->readyPlacementId(), "i1");
    // The first pass skips i1 because of the window and finds i2 not loaded. The second pass
    // ignores the limits and shows i1 again, although it still had plays left.
    m->ShowAd(shown.Sender(), "");
    EXPECT_EQ(a->shows, (std::vector<std::string>{"i1", "i1"})) << "passed over, then shown uncapped";
}

}  // namespace
