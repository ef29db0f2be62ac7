// What the boot plugs in besides the layouts.
#include <gtest/gtest.h>

#include "app/game/Boot.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "engine/core/Engine.h"
#include "engine/platform/DeviceBridge.h"
#include "framework/utils/DeviceServices.h"

namespace {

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
