#pragma once
// The whole game booted headless on a hand-set clock, with the shipped assets and network
// configuration. Requests go to a transport that keeps them and never answers (as the shipped
// ".invalid" servers never do), so no test reaches a network. Preferences live in a folder of
// the test's own; local notifications go to a recording stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AdReportUtil.h"
#include "analytics/EventLogger.h"
#include "app/game/Boot.h"
#include "app/game/DebugSettings.h"
#include "app/game/GameController.h"
#include "app/game/LoadingProcessController.h"
#include "backend/http/NetworkManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/framework/ui/WindowTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/http/QuietTransport.h"

namespace startuptest {

using NeverAnswers = testsupport::QuietTransport;

class StartupEnv {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit StartupEnv(int64_t utcMillis = 1767225600000 /* 2026-01-01 00:00 UTC */) {
        if (const char* v = std::getenv(DebugSettings::ENV)) m_savedDebugEnv = v;
        unsetenv(DebugSettings::ENV);
        DebugSettings::Reset();
        GameController::ResetStatics();
        GameController::StepProbe() = nullptr;
        AdReportUtil::ResetForTest();
        EventLogger::Instance().ClearRecorded();
        fwtest::ClearBus();
        engine::net::HttpClient::SetInstance(net);
        tarvolen::Network::NetworkManager::ResetInstance();
        engine::PlayerPrefs::Bind(store.get());
        // Past the tutorial, which would otherwise take the first taps of every test; the
        // tutorial's own tests start from a fresh install (FreshInstall).
        engine::PlayerPrefs::SetInt(GameController::GUIDANCE, 5);
        m_savedLanguage = LanguagesController::SystemLanguage();
        LanguagesController::SystemLanguage() = [] { return std::string("English"); };
        engine::platform::LocalNotifications::SetInstance(notifications);
        clock = std::make_shared<engine::ManualClock>(utcMillis);
        eng = std::make_unique<engine::Engine>(clock);
        engine::Screen::SetResolution(1080, 1920);
    }
    ~StartupEnv() {
        if (::testing::Test::HasFailure())
            for (const auto& line : log.Lines()) std::cerr << "  log: " << line.text << "\n";
        // The engine goes first: its objects may still save into the store while they end.
        eng.reset();
        fwtest::ClearBus();
        GameController::StepProbe() = nullptr;
        GameController::ResetStatics();
        DebugSettings::Reset();
        if (m_savedDebugEnv) setenv(DebugSettings::ENV, m_savedDebugEnv->c_str(), 1);
        engine::platform::LocalNotifications::SetInstance(nullptr);
        LanguagesController::SystemLanguage() = m_savedLanguage;
        tarvolen::Network::NetworkManager::ResetInstance();
        engine::net::HttpClient::SetInstance(nullptr);
        engine::PlayerPrefs::Bind(nullptr);
    }

    // A store as a fresh install has it: the tutorial not begun.
    void FreshInstall() { engine::PlayerPrefs::DeleteKey(GameController::GUIDANCE); }

    void Frame(double dt = kFrame) { eng->Tick(dt); }
    // Ticks until `done` holds; false when it did not within `maxFrames`. The catalogue parses on a
    // worker thread, so a loaded machine needs more frames; the cap only stops a hang.
    static constexpr int kPatience = 200'000;
    bool RunUntil(const std::function<bool()>& done, int maxFrames = kPatience, double dt = kFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame(dt);
        }
        return done();
    }

    static bool InMain() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == "Main" &&
               UIManager::Instance()->GetWindowIsOpen(UIWindowType::CashPanel_Page);
    }

    // Boots and ticks until "Main" holds its first windows; asserts the shipped layouts that are
    // not made yet (their lines are expected).
    bool LaunchToMain() {
        game::Boot();
        bool reached = RunUntil(InMain);
        ExpectMissingLayoutsLogged();
        return reached;
    }

    void ExpectMissingLayoutsLogged() {
        UIManager* ui = UIManager::Instance();
        uitest::ExpectUnmadePreloadsLogged(*ui, log);
        if (const UIWindowModel* home = ui->GetModel(UIWindowType::Home_Page);
            home && !engine::Resources::Exists(home->windowPath)) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, home->windowPath));
        }
    }

    // Presses and releases the pointer on the object's centre (reference units).
    void Tap(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        engine::UISystem::Get().UpdateCanvases();  // layouts a change has marked, as a frame applies them
        engine::Vector3 c[4];
        engine::RectTransform::Of(go)->GetWorldCorners(c);
        engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        engine::InputBackend::PointerDown(0, at);
        Frame();
        engine::InputBackend::PointerUp(0, at);
        Frame();
    }

    testsupport::LogCapture log;
    testsupport::TempDir prefsDir;
    std::unique_ptr<engine::PrefStore> store = std::make_unique<engine::PrefStore>(prefsDir.Path());
    std::shared_ptr<NeverAnswers> net = std::make_shared<NeverAnswers>();
    std::shared_ptr<engine::platform::DesktopLocalNotifications> notifications =
        std::make_shared<engine::platform::DesktopLocalNotifications>();
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::Engine> eng;

private:
    std::optional<std::string> m_savedDebugEnv;
    std::function<std::string()> m_savedLanguage;
};

// The object at `path` in the open window of `type`; null when either is missing.
inline engine::GameObject* WindowChild(UIWindowType type, const std::string& path) {
    BaseUIWindow* w = UIManager::Instance()->FindWindow(type);
    return w ? w->gameObject()->Find(path) : nullptr;
}

}  // namespace startuptest
