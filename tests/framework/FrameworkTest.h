#pragma once
// Shared fixture pieces of the framework tests.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/resources/Paths.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "framework/debug/Debugger.h"
#include "framework/events/Messenger.h"
#include "framework/utils/DeviceServices.h"
#include "tests/support/LogCapture.h"

namespace fwtest {

// The bus is process-wide: every test starts and ends with all keys empty.
inline void ClearBus() {
    for (const auto& key : kMessageDefinesTable) MessengerInternal::RemoveAllListener(key.value);
}

// A headless engine on a hand-set clock, a preference store and a data folder of its own.
class EngineFixture {
public:
    EngineFixture() {
        engine::Paths::SetDataDir(dataDir.Path());
        engine::PlayerPrefs::Bind(store.get());
    }
    ~EngineFixture() {
        engine::PlayerPrefs::Bind(nullptr);
        engine::Paths::SetDataDir("");
    }

    // Ticks in steps of 1/8 s (exact in binary) until game time reaches `t`.
    void AdvanceTo(double t) {
        while (engine::Time::time() < t) engine.Tick(std::min(0.125, t - engine::Time::time()));
    }

    testsupport::TempDir prefsDir;
    testsupport::TempDir dataDir;
    std::unique_ptr<engine::PrefStore> store = std::make_unique<engine::PrefStore>(prefsDir.Path());
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine engine{clock};
};

// Device services that record what they were asked, in place for the fixture's life.
class RecordedDeviceServices {
public:
    struct Recorder : tarvolen::IDeviceServices {
        void ShareContent(const engine::platform::ShareRequest& content) override {
            shares.push_back(content);
        }
        void Vibrate(int64_t milliseconds, int32_t max) override {
            vibrations.emplace_back(milliseconds, max);
        }
        std::vector<engine::platform::ShareRequest> shares;
        std::vector<std::pair<int64_t, int32_t>> vibrations;
    };
    RecordedDeviceServices() { tarvolen::DeviceServices::Set(recorder); }
    ~RecordedDeviceServices() { tarvolen::DeviceServices::Set(nullptr); }
    Recorder* operator->() const { return recorder.get(); }

private:
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Turns the debug log on for a scope.
class DebugLogOn {
public:
    DebugLogOn() : m_was(tarvolen::Debugger::IsLog()) { tarvolen::Debugger::SetIsLog(true); }
    ~DebugLogOn() { tarvolen::Debugger::SetIsLog(m_was); }

private:
    bool m_was;
};

}  // namespace fwtest
