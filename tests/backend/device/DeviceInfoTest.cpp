// The device-information facade over a scripted native bridge, and the editor stub.
#include <gtest/gtest.h>

#include "backend/device/DeviceCommonInfoVendaEditor.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "tests/backend/BackendTest.h"

namespace {

using tarvolen::QuonDeviceCommonInfoFetcher;
using F = tarvolen::QuonDeviceCommonInfoFetcher;

// No additions are needed: the base fixture supplies the scripted bridge, which both answers the
// facade and records its calls.
class DeviceInfoTest : public betest::BackendFixture {};

// The values set on the bridge differ from one another, so a getter wired to the wrong field would
// be noticed. The device id comes from the fixture.
TEST_F(DeviceInfoTest, FactsComeFromTheNativeBridge) {
    bridge->countryCode = "DE";
    bridge->timeZone = -5;
    bridge->deviceModel = "Pixel";
    bridge->osVersion = "Android 14";
    bridge->carrier = "Acme";
    bridge->savedUserName = "saved";
    bridge->localGroup = "2";
    EXPECT_EQ(F::CountryCode(), "DE");
    EXPECT_EQ(F::TimeZone(), -5);
    EXPECT_EQ(F::DeviceId(), "device-123");
    EXPECT_EQ(F::DeviceModel(), "Pixel");
    EXPECT_EQ(F::OSTypeVersion(), "Android 14");
    EXPECT_EQ(F::Carrier(), "Acme");
    EXPECT_EQ(F::DeviceSavedUserName(), "saved");
    EXPECT_EQ(F::LocalGroup(), "2");
    // These readings are fixed for this implementation: an empty text means that there is nothing
    // to report.
    EXPECT_EQ(F::LocalizedModel(), "");
    EXPECT_FALSE(F::IsDeviceOutOfControl());
    EXPECT_EQ(F::Platform(), "Android");
    EXPECT_EQ(F::NewtworkConfig(), "");
}

// The id is stored when the bridge answers, not when the fetch starts. Before the first answer
// there is none, and an unsupported device leaves it that way.
TEST_F(DeviceInfoTest, AdvertisingIdFetch) {
    EXPECT_EQ(F::AdvertiseId(), std::nullopt) << "none before any fetch answered";

    bridge->adIdSupported = false;
    bool called = false;
    // The callback receives true even though no id is available, so its argument does not tell
    // whether AdvertiseId has a value.
    F::StartFetch([&](bool ok) { called = ok; });
    EXPECT_TRUE(called) << "unsupported: the callback runs before StartFetch returns";
    EXPECT_EQ(F::AdvertiseId(), std::nullopt);

    bridge->adIdSupported = true;
    // The flag is cleared because the unsupported fetch above has already set it; otherwise the
    // check for a pending answer would mean nothing.
    called = false;
    F::StartFetch([&](bool ok) { called = ok; });
    EXPECT_FALSE(called);
    // The capture opens before the answer so that it covers what is logged on its arrival: the
    // field's name, but not the value.
    testsupport::LogCapture log;
    bridge->AnswerAdvertisingId("38400000-8cf0-11bd-b23e-10b96e40000d", true, "");
    EXPECT_TRUE(called);
    EXPECT_EQ(F::AdvertiseId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_TRUE(log.Contains("advertisingId"));
    EXPECT_FALSE(log.Contains("38400000")) << "the id stays out of the log";

    // A null callback is allowed, and the answer is still stored. It replaces the earlier id with
    // an empty text, which is not the same as no value.
    F::StartFetch(nullptr);
    bridge->AnswerAdvertisingId("", false, "limit ad tracking");
    EXPECT_EQ(F::AdvertiseId(), "") << "an empty answer is stored too";
}

TEST_F(DeviceInfoTest, NativeServicesAreForwarded) {
    F::showToast("hello");
    F::Vibrate(100, 100);
    F::VibrateCanel();
    F::Quit();
    // This calls the implementation directly, which hands over to the native side under the name
    // "toEmall". The facade's own toEmail opens a mail address instead.
    F::commonInfo().toEmail();
    F::DeleteUserFromDevice();
    EXPECT_EQ(bridge->CountOf("ShowToast"), 1u);
    EXPECT_EQ(bridge->CountOf("Vibrate"), 1u);
    EXPECT_EQ(bridge->CountOf("VibrateCancel"), 1u);
    EXPECT_EQ(bridge->CountOf("Quit"), 1u);
    EXPECT_EQ(bridge->CountOf("CallNative:toEmall"), 1u);
    // The calls are searched by name, because Vibrate is followed by others and is not the last
    // one recorded.
    for (auto& c : bridge->Calls()) {
        if (c.method == "Vibrate") {
            EXPECT_EQ(c.args, (std::vector<std::string>{"100", "100"}));
        }
    }
}

// A mail program may show a plus sign literally, so spaces have to be written as %20.
TEST_F(DeviceInfoTest, SupportMailIsEscapedWithoutPlusSigns) {
    F::toEmail();
    ASSERT_EQ(bridge->CountOf("OpenUrl"), 1u);
    std::string url = bridge->Calls().back().args[0];
    // The whole address is compared, which fixes the lower-case hex digits too. The %0d%0a in the
    // body is a line break.
    EXPECT_EQ(
        url,
        "mailto:support@tarvolen.invalid?subject=Brenvika&body=My%20Version%20is%202.3.4%20Platform%20%3a%20"
        "Android%0d%0a%20My%20Question%20is%20%3a");
    EXPECT_EQ(url.find('+'), std::string::npos);
    // Escaping works on the UTF-8 bytes, so the accented letter becomes the two groups %c3%a9. A
    // real plus turns into %2b, which keeps it apart from a space.
    EXPECT_EQ(F::MyEscapeURL("a+b c/\xC3\xA9"), "a%2bb%20c%2f%c3%a9");
}

TEST_F(DeviceInfoTest, ShareSharesTheFixedPageAndRewardsOnlyAPlainSuccess) {
    int rewarded = 0;
    F::SetShareSuccessHandler([&] { ++rewarded; });
    struct Case {
        engine::platform::ShareResult result;
        int rewards;
    };
    // The hook runs when all three fields of the result are unset. Being cancelled, an error text
    // or a post id each rule it out.
    std::vector<Case> cases = {
        {{false, "", ""}, 1},
        {{true, "", ""}, 0},
        {{false, "network", ""}, 0},
        {{false, "", "post-17"}, 0},
    };
    for (auto& c : cases) {
        rewarded = 0;
        // The recorded calls are cleared per case so that the count of one share holds in each
        // round.
        bridge->ClearCalls();
        F::shareContent({"img", "https://elsewhere", "t", "c", "q", "r"});
        ASSERT_EQ(bridge->CountOf("Share"), 1u);
        auto args = bridge->Calls().back().args;
        EXPECT_EQ(args, (std::vector<std::string>{"", F::SharePageUrl(), "", "", "", ""}))
            << "the record given is not read";
        bridge->AnswerShare(c.result);
        EXPECT_EQ(rewarded, c.rewards) << c.result.postId << c.result.error << c.result.cancelled;
    }
    // The handler refers to a local counter, so it has to be removed before the test returns.
    F::SetShareSuccessHandler(nullptr);
}

// The stub answers without a native side. Its advertising id is checked for its form, 32
// lower-case hex digits, and not for a set value. The carrier is absent rather than empty.
TEST_F(DeviceInfoTest, EditorStubAnswersFixedValues) {
    tarvolen::DeviceCommonInfoVendaEditor editor;
    bool called = false;
    editor.StartFetch([&](bool ok) { called = ok; });
    EXPECT_TRUE(called);
    EXPECT_EQ(editor.CountryCode(), "US");
    EXPECT_EQ(editor.TimeZone(), 8);
    EXPECT_EQ(editor.DeviceId(), "desktop-unique-id") << "the engine's own identifier";
    ASSERT_TRUE(editor.AdvertiseId());
    EXPECT_EQ(editor.AdvertiseId()->size(), 32u);
    EXPECT_EQ(editor.AdvertiseId()->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(editor.LocalizedModel(), "iPhone");
    EXPECT_EQ(editor.DeviceModel(), "Black001");
    EXPECT_EQ(editor.OSTypeVersion(), "11.2");
    EXPECT_EQ(editor.Platform(), "iOS");
    EXPECT_EQ(editor.NewtworkConfig(), "Without_NetHelper");
    EXPECT_EQ(editor.Carrier(), std::nullopt);
    EXPECT_EQ(editor.LocalGroup(), "0");
    editor.showToast("x");
    editor.shareContent({});
    EXPECT_TRUE(bridge->Calls().empty()) << "the stub calls nothing native";
}

}  // namespace
