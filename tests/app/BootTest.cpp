// What the boot plugs in besides the layouts.
#include <gtest/gtest.h>

#include "app/game/Boot.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "engine/core/Engine.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/platform/DeviceBridge.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/utils/DeviceServices.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/PlayRoads.h"

namespace {

// The boot list the build writes reaches every mode and feature: each leaves its mark.
TEST(BootTest, TheBootListRegistersEveryModeEveryFeatureAndTheGamesOwn) {
    game::RegisterGameLibraries();
    using R = engine::ComponentRegistry;
    // The level flow's, each mode's, the rewards' and, last, app/game's own.
    for (const char* component : {"SettlementWindow", "FillBlock", "HitLineBlock", "OneLineBlock",
                                  "SquareBlock", "RewardWindow", "GMWindow"})
        EXPECT_TRUE(R::Has(component)) << component;
    // The features' roads into a level, beside the level flow's own.
    for (PlayType road : {PlayType::Normal, PlayType::Activity, PlayType::Challenge, PlayType::Task})
        EXPECT_NE(PlayRoads::Find(road), nullptr) << static_cast<int>(road);
    // Their hooks into the layers below.
    EXPECT_TRUE(AnalyticsEvents::Installed());
    const FeatureHooks::Calls& hooks = FeatureHooks::Installed();
    EXPECT_TRUE(hooks.spendGold && hooks.taskMark && hooks.showVideo && hooks.mediaSource);
    // The painter contest hears the solved levels.
    EXPECT_GE(PlayRoads::Solved().ListenerCount(), 1);
}

TEST(BootTest, SharesGoThroughTheDeviceBridgeFacade) {
    engine::Engine eng{std::make_shared<engine::ManualClock>()};
    auto bridge = std::make_shared<engine::platform::RecordingDeviceBridge>();
    engine::platform::DeviceBridge::SetInstance(bridge);
    game::RegisterGameLibraries();
    auto services = tarvolen::DeviceServices::Get();
    ASSERT_TRUE(services);
    services->ShareContent({"img", "https://elsewhere", "t", "c", "q", "r"});
    ASSERT_EQ(bridge->CountOf("Share"), 1u);
    EXPECT_EQ(bridge->Calls().back().args.at(1), tarvolen::QuonDeviceCommonInfoFetcher::SharePageUrl())
        << "the facade's fixed share page, not the record's link";
    engine::platform::DeviceBridge::SetInstance(nullptr);
}

}  // namespace
