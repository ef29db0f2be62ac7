// The attribution SDK stand-in: conversion data only when told, always on a later frame, to
// the receiver of the last start.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppsFlyerSdk.h"

namespace {

using engine::platform::ConversionReceiver;
using engine::platform::DesktopAppsFlyerSdk;

// Collects what a receiver is handed. The callbacks capture this object's address, so it must
// neither move nor be destroyed before the last Tick that can still deliver to it.
struct Received {
    std::vector<std::optional<std::string>> data;
    std::vector<std::string> errors;
    ConversionReceiver Receiver() {
        ConversionReceiver r;
        r.didReceiveConversionData = [this](const std::optional<std::string>& d) { data.push_back(d); };
        r.didReceiveConversionDataWithError = [this](const std::string& e) { errors.push_back(e); };
        return r;
    }
};

TEST(DesktopAppsFlyerSdkTest, DeliversWhatItIsToldOnTheNextFrame) {
    engine::Engine eng{std::make_shared<engine::ManualClock>()};
    DesktopAppsFlyerSdk sdk;
    EXPECT_FALSE(sdk.Deliver(std::string("{}"))) << "before a start there is no receiver";

    Received first;
    sdk.conversionData = R"({"af_status":"Organic"})";
    sdk.Start("key", "app", first.Receiver());
    EXPECT_TRUE(first.data.empty()) << "never inside the call";
    eng.Tick(1.0 / 60);
    ASSERT_EQ(first.data.size(), 1u);
    EXPECT_EQ(first.data[0], R"({"af_status":"Organic"})");

    // Both calls are queued while first is the current receiver, but the Tick that runs them comes
    // after the second Start. The checks below therefore show that the receiver is fixed when a
    // delivery is posted, not when it arrives.
    EXPECT_TRUE(sdk.Deliver(std::nullopt));
    EXPECT_TRUE(sdk.DeliverError("timeout"));
    Received second;
    // With the configured data cleared the second Start posts nothing, so an entry in second could
    // only be one of the two deliveries meant for first.
    sdk.conversionData.reset();
    sdk.Start("key", "app", second.Receiver());
    eng.Tick(1.0 / 60);
    EXPECT_EQ(first.data.size(), 2u) << "posted before the new start: its own receiver";
    EXPECT_FALSE(first.data[1].has_value());
    EXPECT_EQ(first.errors, std::vector<std::string>{"timeout"});
    EXPECT_TRUE(second.data.empty()) << "nothing configured, nothing delivered";
    EXPECT_EQ(sdk.CountOf("Start"), 2u);
    EXPECT_EQ(sdk.Calls().front().Param("appId"), "app");
}

}  // namespace
