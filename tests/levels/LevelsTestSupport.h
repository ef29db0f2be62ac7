#pragma once
// The catalogue under test: a headless engine with a window manager on the fixture assets of
// tests/fixtures/levels, an empty bus, fresh stand-ins, the named events the level flow reports
// caught, and a small level manager whose level files are one level a line ("throw" makes the
// parse fail there).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/http/NetworkManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "framework/events/AnalyticsEvents.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/catalogue/PlayRoads.h"
#include "levels/manager/BaseLevelIndexManager.h"
#include "tests/framework/ui/WindowTestSupport.h"
#include "tests/support/http/QuietTransport.h"

namespace levelstest {

inline std::string FixtureRoot() {
    return std::string(GAME_SOURCE_DIR) + "/tests/fixtures/levels";
}

// Holds the worker inside a parse until the test opens it.
class ParseGate {
public:
    void Close() {
        std::lock_guard lock(m_mutex);
        m_open = false;
        m_entered = 0;
    }
    void Open() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    // Called by a parse: counts itself in, then waits while the gate is closed.
    void Pass() {
        std::unique_lock lock(m_mutex);
        ++m_entered;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    // Waits until `n` parses have come to the gate; false when they have not within 20 s.
    bool AwaitEntered(int n) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_entered >= n; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = true;
    int m_entered = 0;
};

inline ParseGate& Gate() {
    static ParseGate gate;
    return gate;
}

class FixtureLevelManager : public BaseLevelIndexManager {
public:
    static constexpr const char* FOLDER = "LevelData/Test/";

    std::vector<std::string> levels;  // level n at n - 1
    std::thread::id parsedOn;
    bool parseDone = false;
    std::vector<int> started;
    std::vector<LevelStyle> currentStyleAtStart;  // the catalogue's current style as each start began
    std::vector<std::string> saves;               // "level best"
    // Parses under way in any manager, for tests that outlive the managers.
    static inline std::atomic<int> parsesRunning{0};

    void Init() override {
        if (auto text = LoadLevelText(FOLDER)) {
            QueueParse(FOLDER + levelFile, [this, text = *text] { Parse(text); });
        }
        LoadFinishedModel();
    }
    void StartPlayLevel(int index) override {
        BaseLevelIndexManager::StartPlayLevel(index);
        started.push_back(index);
        currentStyleAtStart.push_back(LevelStyleManager::Instance()->currentLevelStyle);
    }
    void SaveFinishedData(int level, int best) override {
        saves.push_back(std::to_string(level) + " " + std::to_string(best));
        SaveFirstSolve(level, best);
    }

private:
    void Parse(const std::string& text) {
        struct Running {
            Running() { ++parsesRunning; }
            ~Running() { --parsesRunning; }
        } running;
        parsedOn = std::this_thread::get_id();
        Gate().Pass();
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (line == "throw")
                throw std::runtime_error("level " + std::to_string(totalLevel + 1) + " is broken");
            levels.push_back(line);
            ++totalLevel;
        }
        parseDone = true;
    }
};

// A named event as the level flow reported it through AnalyticsEvents.
struct LoggedEvent {
    std::string eventName, key, value;
    bool extraAction = false;
    bool operator==(const LoggedEvent&) const = default;
};

inline std::vector<LoggedEvent>& RecordedEvents() {
    static std::vector<LoggedEvent> events;
    return events;
}

// The events caught so far as "name key value".
inline std::vector<std::string> EventLines() {
    std::vector<std::string> out;
    for (const auto& e : RecordedEvents()) out.push_back(e.eventName + " " + e.key + " " + e.value);
    return out;
}

inline bool Logged(const std::string& event, const std::string& key, const std::string& value) {
    for (const auto& e : RecordedEvents())
        if (e.eventName == event && e.key == key && e.value == value) return true;
    return false;
}

// Catches AnalyticsEvents into RecordedEvents while it lives, in place of the event logger the
// analytics would install; whatever was installed before comes back afterwards.
class EventRecorder {
public:
    EventRecorder() : m_saved(AnalyticsEvents::Installed()) {
        RecordedEvents().clear();
        AnalyticsEvents::Install(
            [](const std::string& eventName, const std::string& key, const std::string& value, bool extra) {
                RecordedEvents().push_back({eventName, key, value, extra});
            });
    }
    ~EventRecorder() {
        AnalyticsEvents::Install(m_saved);
        RecordedEvents().clear();
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

private:
    AnalyticsEvents::Sink m_saved;
};

// A road of the test's own while it lives; the road it replaced, or none, comes back afterwards.
class RoadOverride {
public:
    RoadOverride(PlayType type, PlayRoad road) : m_type(type) {
        if (const PlayRoad* before = PlayRoads::Find(type)) m_saved = *before;
        PlayRoads::Register(type, std::move(road));
    }
    ~RoadOverride() {
        if (m_saved)
            PlayRoads::Register(m_type, *m_saved);
        else
            PlayRoads::Unregister(m_type);
    }
    RoadOverride(const RoadOverride&) = delete;
    RoadOverride& operator=(const RoadOverride&) = delete;

private:
    PlayType m_type;
    std::optional<PlayRoad> m_saved;
};

// Keeps every request of the test off the network and answers none.
using QuietTransport = testsupport::QuietTransport;

class CatalogueEnv {
public:
    // On the fixture assets of tests/fixtures/levels unless a mode's test gives its own.
    explicit CatalogueEnv(std::string root = FixtureRoot()) : env(std::move(root)) {
        // The request layer is process-wide: this test's own, on the quiet transport.
        tarvolen::Network::NetworkConfig config;
        config.domain_personal = "http://127.0.0.1:9";
        config.type = 0;
        config.AndroidClientName = "levels_test";
        tarvolen::Network::NetworkManager::Install(config, transport);
        LevelStyleManager::UnregisterAllModes();
        Gate().Open();
    }
    ~CatalogueEnv() {
        // Everything goes before the window env empties the bus, so that each component takes
        // its own listeners off it.
        for (engine::Scene* scene :
             {engine::SceneManager::GetActiveScene(), engine::SceneManager::PersistentScene()})
            for (engine::GameObject* root : scene->GetRootGameObjects())
                engine::GameObject::DestroyImmediate(root);
        tarvolen::Network::NetworkManager::ResetInstance();
        Gate().Open();
        LevelStyleManager::UnregisterAllModes();
    }

    LevelStyleManager& catalogue() { return *LevelStyleManager::Instance(); }

    // Starts the catalogue's build and counts OnLoadAllLevelData.
    void StartLoading() {
        Messenger<>::AddListener(MessageDefines::OnLoadAllLevelData, Messenger<>::Callback::Bind([this] {
                                     ++loadedSignals;
                                     signalOnMainThread = std::this_thread::get_id() == mainThread;
                                 }));
        catalogue().StartCoroutine(catalogue().Load());
    }
    // Ticks frames until `done` holds; false when it still does not after `seconds` of real time.
    // The worker runs in real time while frames cost nothing, hence the clock.
    template <class F>
    bool FramesUntil(F done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            env.ui.Frame();
            std::this_thread::yield();
        }
        return true;
    }
    // Builds the catalogue and ticks until the signal came; answers the signals heard.
    int LoadAndWait() {
        StartLoading();
        FramesUntil([this] { return loadedSignals > 0; });
        return loadedSignals;
    }

    FixtureLevelManager* Manager(LevelStyle style) {
        return dynamic_cast<FixtureLevelManager*>(catalogue().GetLevelIndexManager(style));
    }
    FixtureLevelManager* Manager(int style) { return Manager(static_cast<LevelStyle>(style)); }

    std::shared_ptr<QuietTransport> transport = std::make_shared<QuietTransport>();
    EventRecorder events;
    uitest::WindowEnv env;
    std::thread::id mainThread = std::this_thread::get_id();
    int loadedSignals = 0;
    bool signalOnMainThread = false;
};

}  // namespace levelstest
