// What RegisterAds plugs into the level flow: the settlement's rewarded video, shown only when
// one is ready, with no place and no callback.
#include <gtest/gtest.h>

#include "ads/RegisterAds.h"
#include "levels/catalogue/FeatureHooks.h"
#include "tests/ads/AdTestKit.h"
#include "tests/framework/FrameworkTest.h"

namespace {

TEST(RegisterAds, TheLevelFlowsVideoIsShownOnlyWhenOneIsReady) {
    fwtest::EngineFixture env;
    RegisterAds();
    adtest::VendaKit kit;
    env.AdvanceTo(1.0);
    FeatureHooks::ShowVideoIfReady();
    EXPECT_EQ(kit.Shows(), 0u);
    kit.Ready(true);
    env.AdvanceTo(2.0);
    FeatureHooks::ShowVideoIfReady();
    ASSERT_EQ(kit.Shows(), 1u);
    EXPECT_EQ(kit.venda->Calls().back().Param("placement"), "v1");
}

}  // namespace
