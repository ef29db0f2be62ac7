/*
 * Runs a timer, the platform helper and the Android test component on a live engine and checks
 * what they call and when. The fixture installs a recording device bridge, Run moves the engine
 * forward in fixed ticks, and callbacks leave their names in a shared list. A test advances time
 * to just before a deadline, expects silence, then steps past it and expects the callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceBridge.h"
#include "framework/utils/AndroidTest.h"
#include "framework/utils/BaseTimerMono.h"
#include "framework/utils/PlatformHepler.h"
#include "tests/framework/FrameworkTest.h"

using engine::GameObject;
using engine::platform::DeviceBridge;
using engine::platform::RecordingDeviceBridge;
using ::testing::ElementsAre;

namespace {

// Adds nothing, so what the tests see is the behaviour of the base timer.
class Countdown : public BaseTimerMono {};

class ComponentToolsTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so bridge already exists although it is declared
    // further down; the destructor's body likewise detaches it before the members go.
    ComponentToolsTest() { DeviceBridge::SetInstance(bridge); }
    ~ComponentToolsTest() override { DeviceBridge::SetInstance(nullptr); }
    // 0.125 is exact in binary, so no rounding error builds up: Run(1.875) is exactly 15 ticks. A
    // time that is no multiple of the step is rounded up to the next tick.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.125) env.engine.Tick(0.125);
    }
    fwtest::EngineFixture env;
    std::shared_ptr<RecordingDeviceBridge> bridge = std::make_shared<RecordingDeviceBridge>();
    std::vector<std::string> calls;
};

TEST_F(ComponentToolsTest, OnlyTheLastTimerRunsAndInRealTime) {
    auto* timer = GameObject::Create("timer")->AddComponent<Countdown>();
    timer->StartTimer(2, [&] { calls.push_back("first"); });
    Run(1);
    timer->StartTimer(2, [&] { calls.push_back("second"); });
    engine::Time::SetTimeScale(0);  // real seconds: a stopped game clock does not hold it
    // The new timer is still 0.125 s short after this, while the replaced one, started a second
    // earlier, would have been due halfway through. An empty list rules out both.
    Run(1.875);
    EXPECT_TRUE(calls.empty());
    Run(0.25);
    EXPECT_THAT(calls, ElementsAre("second"));
    Run(3);  // once, and the replaced one never
    EXPECT_THAT(calls, ElementsAre("second"));

    timer->StartTimer(1, [&] { calls.push_back("dropped"); });
    timer->StopTimer();
    Run(2);
    EXPECT_THAT(calls, ElementsAre("second"));
}

TEST_F(ComponentToolsTest, PlatformHelperKeepsItsObjectAndSharesThroughTheDeviceServices) {
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    GameObject* oc = GameObject::Create("Platform_oc");
    PlatformHepler* helper = PlatformHepler::Instance();
    EXPECT_EQ(oc->scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(helper->gameObject()->name(), "PlatformHepler");

    engine::platform::ShareRequest share;
    share.linkUrl = "https://example.invalid/share";
    share.title = "Level 3";
    {
        // The services are registered for this block only; the same share after the closing brace
        // is expected to be dropped with an error.
        fwtest::RecordedDeviceServices services;
        helper->ShareContent(share);
        ASSERT_EQ(services->shares.size(), 1u);
        EXPECT_EQ(services->shares[0].linkUrl, share.linkUrl);
        EXPECT_EQ(services->shares[0].title, share.title);
    }
    // Never straight to the engine's bridge: that would skip the facade's share page and hook.
    testsupport::LogCapture log;
    helper->ShareContent(share);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "no device services are registered; the share is dropped"));
    // Covers both shares above, the delivered one and the dropped one.
    EXPECT_EQ(bridge->CountOf("Share"), 0u);

    helper->StartCoroutine(helper->DelayAction([&] { calls.push_back("later"); }, 0.5f));
    // Three ticks stay below the half second; the two after them reach 0.625 s.
    Run(0.375);
    EXPECT_TRUE(calls.empty());
    Run(0.25);
    EXPECT_THAT(calls, ElementsAre("later"));
}

TEST_F(ComponentToolsTest, AndroidTestButtonsCallTheNativeSide) {
    auto* t = GameObject::Create("test")->AddComponent<AndroidTest>();
    // Set before the click, because the label is filled from the answer during the call.
    bridge->nativeAnswer = "ok from native";
    t->OnClickShowDialog();
    EXPECT_EQ(t->label(), "ok from native");
    t->OnClickShowToast();
    t->OnClickCallBack();
    EXPECT_EQ(bridge->CountOf("CallNative:ShowDialog"), 1u);
    EXPECT_EQ(bridge->CountOf("CallNative:ShowToast"), 1u);
    ASSERT_EQ(bridge->CountOf("CallNative:CallBack"), 1u);
    // back() is the CallBack request only while that click comes last. Its second argument is the
    // name of the method called next, where the test plays the native side's reply.
    EXPECT_THAT(bridge->Calls().back().args,
                ElementsAre("ReceiveObject", "receiveMessage", "Message from the game"));
    t->receiveMessage("hello back");
    EXPECT_EQ(t->label(), "hello back");
}

}  // namespace
