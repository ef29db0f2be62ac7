// What RegisterAds plugs into the level flow: the settlement's rewarded video, shown only when
// one is ready, with no place and no callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdMediationManager.h"
#include "ads/RegisterAds.h"
#include "levels/catalogue/FeatureHooks.h"
#include "tests/framework/FrameworkTest.h"

namespace {

TEST(RegisterAds, TheLevelFlowsVideoIsShownOnlyWhenOneIsReady) {
    fwtest::EngineFixture env;
    RegisterAds();
    auto* ads = AdMediationManager::Instance();
    FeatureHooks::ShowVideoIfReady();
    EXPECT_TRUE(ads->recordedCalls.empty());
    ads->videoReady = true;
    FeatureHooks::ShowVideoIfReady();
    EXPECT_EQ(ads->recordedCalls, std::vector<std::string>{"ShowVideo()"});
    engine::GameObject::DestroyImmediate(ads->gameObject());
}

}  // namespace
