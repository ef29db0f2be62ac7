// The framework's share and vibration reach the device-bridge facade once the boot has
// registered it: the fixed share page and the share-success hook, the facade's own vibration.
#include <gtest/gtest.h>

#include "backend/device/DeviceBridgeServices.h"
#include "backend/device/DeviceCommonInfoVendaEditor.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "framework/audio/HandheldVibrateController.h"
#include "framework/utils/PlatformHepler.h"
#include "tests/backend/BackendTest.h"

namespace {

using F = tarvolen::QuonDeviceCommonInfoFetcher;

// Set-up registers the services after the base has run, and tear-down undoes it in reverse, so
// that no other test finds them in place.
class DeviceBridgeServicesTest : public betest::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        tarvolen::RegisterDeviceBridgeServices();
        F::SetShareSuccessHandler([this] { ++rewarded; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be gone before the fixture is destroyed.
        F::SetShareSuccessHandler(nullptr);
        tarvolen::DeviceServices::Set(nullptr);
        BackendFixture::TearDown();
    }
    int rewarded = 0;
};

TEST_F(DeviceBridgeServicesTest, TheHelpersShareIsTheFacadesFixedPageWithItsSuccessHook) {
    // Each field is filled with something recognisable, so that any of it slipping through would
    // show in the bridge's arguments.
    PlatformHepler::Instance()->ShareContent({"img", "https://elsewhere", "t", "c", "q", "r"});
    ASSERT_EQ(bridge->CountOf("Share"), 1u);
    EXPECT_EQ(bridge->Calls().back().args, (std::vector<std::string>{"", F::SharePageUrl(), "", "", "", ""}));
    EXPECT_EQ(rewarded, 0) << "not before the share ends";
    // Not cancelled, no error and no post id is the plain success that triggers the hook.
    bridge->AnswerShare({false, "", ""});
    EXPECT_EQ(rewarded, 1);
}

TEST_F(DeviceBridgeServicesTest, BothGoThroughTheFacadesImplementation) {
    // The editor stub answers both with nothing native, so nothing may reach the bridge.
    struct Case {
        const char* name;
        std::shared_ptr<tarvolen::IDeviceCommonInfo> info;
        // Each case makes one share and one vibration, hence 2 where both reach the bridge and 0
        // for the stub.
        size_t nativeCalls;
    };
    const Case cases[] = {
        {"android", std::make_shared<tarvolen::DeviceCommonInfoAndroid>(), 2},
        {"editor stub", std::make_shared<tarvolen::DeviceCommonInfoVendaEditor>(), 0},
    };
    for (const Case& c : cases) {
        // The implementation is swapped under helpers that are already registered, which shows
        // that they go through the facade on each call.
        F::SetCommonInfo(c.info);
        bridge->ClearCalls();
        PlatformHepler::Instance()->ShareContent({});
        HandheldVibrateController::Instance()->Vibrate();
        EXPECT_EQ(bridge->Calls().size(), c.nativeCalls) << c.name;
    }
    // The last case leaves the stub in place, so the Android implementation is put back before the
    // arguments are checked.
    F::SetCommonInfo(std::make_shared<tarvolen::DeviceCommonInfoAndroid>());
    bridge->ClearCalls();
    HandheldVibrateController::Instance()->Vibrate();
    ASSERT_EQ(bridge->CountOf("Vibrate"), 1u);
    // Vibrate() takes no arguments; the two values come from below the controller.
    EXPECT_EQ(bridge->Calls().back().args, (std::vector<std::string>{"100", "100"}));
}

}  // namespace
