#pragma once
// Fixture of the online framework tests: the backend's loopback fixture (engine on a stopped
// hand-set clock, own preference store, request layer pointed at 127.0.0.1), plus steps that
// move the clocks and game time together, and a bus listener for OnNextDay.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "backend/http/NetworkManager.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Time.h"
#include "framework/events/Messenger.h"
#include "tests/backend/BackendTest.h"

namespace onlinetest {

// 2026-01-01 00:00:00 UTC, where the fixture's clock starts.
constexpr int64_t kJan1 = 1767225600000;
constexpr int64_t kDayMs = 86400000;
constexpr int64_t kLead = tarvolen::ServerGameData::kServerTimeLead;

struct DayCounter {
    int heard = 0;
    void Hear() { ++heard; }
};

class OnlineFixture : public betest::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        tarvolen::User_Data u;
        u.UserID = "u-9";
        tarvolen::ServerGameData::Instance()->SetUser(u);
    }
    void TearDown() override {
        // Nothing of this test may still be on its way into the next one.
        Pump([] { return InFlight() == 0; });
        BackendFixture::TearDown();
    }

    // Device clocks and game time move on together, in frames of at most 0.25 s.
    void Step(double seconds) {
        while (seconds > 1e-9) {
            const double dt = std::min(0.25, seconds);
            clock->Advance(dt);
            engine.Tick(dt);
            seconds -= dt;
        }
    }
    // A long stretch of device time in one frame (game time does not follow).
    void Jump(double seconds) {
        clock->Advance(seconds);
        engine.Tick(0);
    }
    // Frames in which no time passes, until `done` (for the network).
    bool Pump(const std::function<bool()>& done, double limit = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine.Tick(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Requests sent and not yet answered (a send is counted in the frame that makes it).
    static size_t InFlight() { return tarvolen::Network::NetworkManager::Instance().InFlightCount(); }
    bool AwaitReply() {
        return Pump([] { return InFlight() == 0; });
    }

    // Stores a server time the way the sign-in replies do (the store adds its lead).
    static void StoreServerTime(int64_t received) {
        tarvolen::ServerGameData::Instance()->SetServerTime(received);
    }
    int64_t DeviceNow() const { return clock->UtcMillis(); }
};

}  // namespace onlinetest
