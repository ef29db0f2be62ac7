// The start-up sequence end to end: the loading scene, its three completion signals in every
// order, the switch to "Main" and its first windows, and a failing start-up step.
#include <algorithm>
#include <string>
#include <vector>

#include "analytics/EventLogger.h"
#include "contests/CashChallengeController.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/ui/Input.h"
#include "framework/ui/UIManager.h"
#include "online/TimeHelper.h"
#include "tests/app/StartupTestSupport.h"

using startuptest::StartupEnv;

namespace {

// The three completions that loading waits for. Levels and Windows are bus messages a test can
// hold back; Sequence is the controller's own timed run, which a test lets finish by passing game
// time.
enum class Signal { Levels, Windows, Sequence };

const char* Name(Signal s) {
    switch (s) {
        case Signal::Levels:
            return "Levels";
        case Signal::Windows:
            return "Windows";
        case Signal::Sequence:
            return "Sequence";
    }
    return "?";
}

// Holds one of the two bus signals back from the loading controller: while held, the real
// broadcast reaches only this stand-in; releasing delivers it as the controller's listener would.
class HeldSignal {
public:
    // The controller must already be listening for the key, so this is made after Boot and before
    // the first frame that could broadcast. It keeps a plain pointer to the controller, which has
    // to outlive the release.
    HeldSignal(MessageDefines key, LoadingProcessController* controller)
        : m_key(key), m_controller(controller) {
        Messenger<>::RemoveListener(key, controller, &LoadingProcessController::CheckLoadOver);
        Messenger<>::AddListener(key, this, &HeldSignal::Arrive);
    }
    void Arrive() { ++arrived; }
    // Calls the controller directly instead of broadcasting again, so it counts once however many
    // times the message arrived. The controller's own listener is not put back, so later
    // broadcasts of the key do not reach it through that listener. The object leaves the messenger
    // here, so this has to run before it goes out of scope.
    void Release() {
        Messenger<>::RemoveListener(m_key, this, &HeldSignal::Arrive);
        m_controller->CheckLoadOver();
    }
    int arrived = 0;

private:
    MessageDefines m_key;
    LoadingProcessController* m_controller;
};

// Keeps the order and any repeats of the three windows, so a window shown twice makes the
// comparison with the expected list fail.
std::vector<UIWindowType> FirstWindows(const std::vector<UIWindowType>& shown) {
    std::vector<UIWindowType> out;
    for (UIWindowType t : shown)
        if (t == UIWindowType::BackGround_Page || t == UIWindowType::CashPanel_Page ||
            t == UIWindowType::Home_Page)
            out.push_back(t);
    return out;
}

class StartupOrderTest : public ::testing::TestWithParam<std::vector<Signal>> {};

// Holds both bus signals while everything else loads, then lets the three signals through in the
// order given by the parameter, checking that loading ends on the last and not before.
TEST_P(StartupOrderTest, LoadingEndsOnTheLastSignalAndMainOpensItsWindowsInOrder) {
    StartupEnv env;
    LoadingProcessController* controller = game::Boot();
    ASSERT_NE(controller, nullptr);
    HeldSignal levels(MessageDefines::OnLoadAllLevelData, controller);
    HeldSignal windows(MessageDefines::OnInitedWindows, controller);

    int finished = 0;
    // Read inside the listener, since a check after the broadcast could not tell which came first.
    bool overWhenBroadcast = false;
    Messenger<>::AddListener(MessageDefines::OnLoadingFinish, Messenger<>::Callback::Bind([&] {
                                 ++finished;
                                 overWhenBroadcast = LoadingProcessController::LoadingOver();
                             }));
    std::vector<UIWindowType> shown;
    Messenger<UIWindowType>::AddListener(
        MessageDefines::OnWindowShow,
        Messenger<UIWindowType>::Callback::Bind([&](UIWindowType t) { shown.push_back(t); }));

    // Frames without game time: everything loads, but the sequence waits in its 0.2 s pause.
    ASSERT_TRUE(env.RunUntil([&] { return levels.arrived && windows.arrived; }, StartupEnv::kPatience, 0.0));
    for (int i = 0; i < 10; ++i) env.Frame(0.0);
    ASSERT_EQ(controller->onceFunc, 3) << "no signal counted while all are held";

    const std::vector<Signal>& order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(std::string("releasing ") + Name(order[i]));
        EXPECT_FALSE(LoadingProcessController::LoadingOver());
        EXPECT_EQ(finished, 0);
        switch (order[i]) {
            case Signal::Levels:
                levels.Release();
                break;
            case Signal::Windows:
                windows.Release();
                break;
            case Signal::Sequence: {
                // The sequence cannot be released by hand: frames with game time run until the
                // controller's count falls. When it is first in the order, before is 3, as
                // asserted above.
                const int before = controller->onceFunc;
                ASSERT_TRUE(env.RunUntil([&] { return controller->onceFunc < before; }));
                break;
            }
        }
        // After all but the last release, frames pass to catch an early end. They carry no game
        // time, or the sequence could finish here and count out of turn.
        if (i + 1 < order.size()) {
            for (int f = 0; f < 3; ++f) env.Frame(0.0);
            EXPECT_EQ(finished, 0);
            EXPECT_FALSE(LoadingProcessController::LoadingOver());
        }
    }
    // When the last signal is Levels or Windows, no frame runs between its release and this check,
    // so the finish must be broadcast from within CheckLoadOver itself.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(overWhenBroadcast) << "LoadingOver flips before the broadcast is heard";

    ASSERT_TRUE(env.RunUntil(StartupEnv::InMain));
    env.ExpectMissingLayoutsLogged();
    for (int f = 0; f < 30; ++f) env.Frame();
    EXPECT_EQ(finished, 1) << "a late or repeated signal ends loading only once";
    EXPECT_TRUE(LoadingProcessController::LoadingOver()) << "still readable after the loading scene is gone";
    EXPECT_EQ(LoadingProcessController::Instance(), nullptr);

    std::vector<UIWindowType> expected = {UIWindowType::BackGround_Page, UIWindowType::CashPanel_Page};
    // The home window is expected just when one was made; the other two are required.
    if (UIManager::Instance()->FindWindow(UIWindowType::Home_Page))
        expected.push_back(UIWindowType::Home_Page);
    EXPECT_EQ(FirstWindows(shown), expected);
}

// All 3! = 6 release orders of the three signals.
INSTANTIATE_TEST_SUITE_P(
    EveryOrder, StartupOrderTest,
    ::testing::Values(std::vector<Signal>{Signal::Levels, Signal::Windows, Signal::Sequence},
                      std::vector<Signal>{Signal::Windows, Signal::Levels, Signal::Sequence},
                      std::vector<Signal>{Signal::Sequence, Signal::Levels, Signal::Windows},
                      std::vector<Signal>{Signal::Sequence, Signal::Windows, Signal::Levels},
                      std::vector<Signal>{Signal::Levels, Signal::Sequence, Signal::Windows},
                      std::vector<Signal>{Signal::Windows, Signal::Sequence, Signal::Levels}),
    [](const auto& info) {
        // Gives names such as LevelsThenWindowsThenSequence; GoogleTest accepts letters, digits
        // and underscores here, so no separator signs are used.
        std::string name;
        for (Signal s : info.param) name += std::string(name.empty() ? "" : "Then") + Name(s);
        return name;
    });

TEST(StartupTest, AHeadlessLaunchWithTheShippedNetworkReachesMainWithinTheStartUpWaits) {
    StartupEnv env;
    game::Boot();
    // Found, not asked for: asking would make one.
    ASSERT_TRUE(
        env.RunUntil([] { return engine::GameObject::FindObjectOfType<GameController>() != nullptr; }));
    engine::GameObject* input = engine::GameObject::FindObjectOfType<GameController>()->EventSystemObject();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->activeSelf()) << "the popup queue holds input back during start-up";
    ASSERT_TRUE(env.RunUntil(StartupEnv::InMain));
    env.ExpectMissingLayoutsLogged();
    for (int i = 0; i < 3; ++i) env.Frame();
    EXPECT_TRUE(input->activeSelf()) << "and gives it back once the home window was on screen";
    EXPECT_FALSE(env.net->sent.empty()) << "the public-record request went out and was never answered";

    UIManager* ui = UIManager::Instance();
    EXPECT_TRUE(ui->GetWindowIsOpen(UIWindowType::BackGround_Page));
    EXPECT_TRUE(ui->GetWindowIsOpen(UIWindowType::CashPanel_Page));
    const auto& events = EventLogger::Instance().Recorded();
    auto logged = [&](const char* name) {
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.eventName == name; });
    };
    EXPECT_TRUE(logged("game_open"));
    EXPECT_TRUE(logged("main_window"));
    EXPECT_EQ(GameController::InitGroupId(), 0) << "analytics started with the player's group";
}

TEST(StartupTest, AnExistingGameSingletonIsUsedAndNoSecondIsMade) {
    StartupEnv env;
    // Made before the launch and kept across scene loads, so it is there when start-up looks for
    // the object and still there in Main.
    engine::GameObject* own = engine::GameObject::Create("Game_Singleton");
    engine::GameObject::DontDestroyOnLoad(own);
    ASSERT_TRUE(env.LaunchToMain());
    EXPECT_EQ(engine::GameObject::FindByName("Game_Singleton"), own);
    EXPECT_EQ(UIManager::Instance()->gameObject(), own);
    EXPECT_EQ(GameController::Instance()->gameObject(), own);
    int count = 0;
    // FindByName returns one object and would not reveal a second, so the persistent roots are
    // counted; each match adds 1.
    for (engine::GameObject* root : engine::SceneManager::PersistentScene()->GetRootGameObjects())
        count += root->name() == "Game_Singleton";
    EXPECT_EQ(count, 1);
}

TEST(StartupTest, AStartUpStepThatThrowsIsLoggedAndLoadingStillReachesMain) {
    StartupEnv env;
    std::vector<std::string> steps;
    // The probe gets the name of a step, and its exception stands in for a failure of that step.
    // The name is stored before the throw, so failed steps appear in the list as well. The names
    // must match the controller's exactly, or nothing is thrown.
    GameController::StepProbe() = [&](std::string_view step) {
        steps.emplace_back(step);
        if (step == "ensure TimeHelper" || step == "init 1: Facebook" || step == "init 3: custom events")
            throw std::runtime_error("planted");
    };
    ASSERT_TRUE(env.LaunchToMain());
    for (const char* step : {"ensure TimeHelper", "init 1: Facebook", "init 3: custom events"})
        EXPECT_TRUE(env.log.Contains(engine::LogLevel::Error,
                                     std::string("GameController: step \"") + step + "\" failed: planted"))
            << step;

    // The managers come in start-up order, the later ones after a failed one too.
    std::vector<std::string> ensured;
    // rfind from position 0 is a prefix test, and 7 is the length of "ensure ": "ensure
    // TimeHelper" gives "TimeHelper".
    for (const std::string& s : steps)
        if (s.rfind("ensure ", 0) == 0) ensured.push_back(s.substr(7));
    // The comparison is by order and content, so a manager added to start-up or moved in it needs
    // the same change here. TimeHelper is listed although its step failed.
    EXPECT_EQ(ensured, (std::vector<std::string>{
                           "TriggerController", "RewardItemsInfo", "ServerGameData", "NetLinkManager",
                           "GameWindowBeginningQueuer", "TimeHelper", "HeadIconManager", "RankManager",
                           "EmailManager", "SuperPainterActivityManager", "RandomLevelActivityManager",
                           "GuidanceManager", "UnlockGameTypeController", "CashChallengeController"}));
    EXPECT_NE(engine::GameObject::FindObjectOfType<CashChallengeController>(), nullptr);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "init 6: launch report"), steps.end())
        << "the initialisation ran on to its last step";
}

TEST(StartupTest, WithoutGameSingletonOrItsTemplateLoadingStopsAtThatStep) {
    StartupEnv env;
    testsupport::TempDir assets;
    // A copy of the loading scene alone: no "Prefab/Game_Singleton".
    std::filesystem::create_directories(assets.Path() + "/Prefab");
    std::filesystem::copy_file(std::string(GAME_SOURCE_DIR) + "/assets/Prefab/LoadingScene.json",
                               assets.Path() + "/Prefab/LoadingScene.json");
    std::filesystem::create_directories(assets.Path() + "/Sprites/Common");
    std::filesystem::copy_file(std::string(GAME_SOURCE_DIR) + "/assets/Sprites/Common/sprites.json",
                               assets.Path() + "/Sprites/Common/sprites.json");
    // Has to come before Boot, so that the loading scene and the template are looked up in the
    // reduced folder.
    engine::Resources::SetRoot(assets.Path());
    game::Boot();
    for (int i = 0; i < 120; ++i) env.Frame();
    EXPECT_TRUE(
        env.log.Contains(engine::LogLevel::Error, "Layout 'Prefab/Game_Singleton' could not be loaded"));
    EXPECT_TRUE(env.log.Contains(engine::LogLevel::Error, "no \"Game_Singleton\" object and no template"));
    EXPECT_FALSE(LoadingProcessController::LoadingOver());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Loading");
    // The engine goes first, while the folder still exists and the root still points at it: assets
    // is declared after env and so is destroyed before it. The root is static and would otherwise
    // carry over into later tests.
    env.eng.reset();
    engine::Resources::SetRoot("");
}

TEST(StartupTest, TheBarFillsTowardsItsEndAndNeverPassesIt) {
    StartupEnv env;
    LoadingProcessController* controller = game::Boot();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->slider.Get(), nullptr);
    ProcessSlider* bar = controller->slider.Get();
    // Held in the loading scene: without the windows' signal loading cannot end.
    HeldSignal windows(MessageDefines::OnInitedWindows, controller);
    env.Frame();
    // One frame in, the bar has barely moved; after 46 frames, about 0.77 s, it is near the
    // middle; after 166 frames, about 2.8 s, it stands at BAR_END.
    EXPECT_LT(bar->value, 0.05f);
    for (int i = 0; i < 45; ++i) env.Frame();
    EXPECT_GT(bar->value, 0.3f);
    EXPECT_LT(bar->value, 0.7f);
    for (int i = 0; i < 120; ++i) env.Frame();
    EXPECT_FLOAT_EQ(bar->value, LoadingProcessController::BAR_END);
    windows.Release();
    ASSERT_TRUE(env.RunUntil(StartupEnv::InMain));
    env.ExpectMissingLayoutsLogged();
}

TEST(StartupTest, TheBackKeyIsHeardOnlyWhenSomeoneListens) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    // Down and up each get a frame of their own, so the press is seen as two changes.
    auto press = [&] {
        engine::InputBackend::KeyDown(engine::KeyCode::Escape);
        env.Frame();
        engine::InputBackend::KeyUp(engine::KeyCode::Escape);
        env.Frame();
    };
    // Until the home window exists nothing in Main listens: the press does nothing.
    if (!Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape)) press();
    int heard = 0;
    auto listener = Messenger<>::Callback::Bind([&] { ++heard; });
    Messenger<>::AddListener(MessageDefines::OnClickSystemEscape, listener);
    press();
    EXPECT_EQ(heard, 1);
    // The callback refers to the local counter, so it must leave the messenger before the counter
    // goes out of scope.
    Messenger<>::RemoveListener(MessageDefines::OnClickSystemEscape, listener);
}

TEST(StartupTest, TheBackKeyOnHomeAsksToQuitAndQuittingEndsTheApp) {
    StartupEnv env;
    auto bridge = std::make_shared<engine::platform::RecordingDeviceBridge>();
    // Installed before the launch. The bridge records calls, so Quit can be counted without ending
    // the test process.
    engine::platform::DeviceBridge::SetInstance(bridge);
    ASSERT_TRUE(env.LaunchToMain());
    for (int i = 0; i < 3; ++i) env.Frame();
    LanguagesController::Instance();  // its first reading saves the store by itself
    // Written after the save just mentioned: written earlier, it could reach the files with that
    // save and prove nothing about the back key.
    engine::PlayerPrefs::SetString("probe", "kept");

    engine::InputBackend::KeyDown(engine::KeyCode::Escape);
    env.Frame();
    engine::InputBackend::KeyUp(engine::KeyCode::Escape);
    env.Frame();
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui->GetWindowIsOpen(UIWindowType::Sure_Page))
        << "no pop-up was open: the back key asks to quit";
    {
        // A second store reads the files themselves, so the value is not just found in the running
        // game's memory.
        engine::PrefStore reread(env.prefsDir.Path());
        EXPECT_EQ(reread.GetString("probe", ""), "kept") << "saved before the question";
    }
    env.Tap(ui->FindWindow(UIWindowType::Sure_Page)->gameObject()->Find("Panel/YesButton"));
    EXPECT_EQ(bridge->CountOf("Quit"), 1u);
    // The instance is static, so the recording bridge would stay in place for later tests.
    engine::platform::DeviceBridge::SetInstance(nullptr);
}

}  // namespace
