#pragma once
// The boot singleton on the persistent "Game_Singleton" object. At creation it makes sure every
// subsystem's managers exist; its initialisation (run once by the start-up sequence) starts the
// outside services one step a frame and arms the switch to "Main", where it opens the
// background, the currency panel and the home window. It saves and schedules the two local
// notifications on pause, and holds the tutorial gate and the feature-unlock check.
//
// Every step of the creation and of the initialisation runs in its own catch: a manager or an
// SDK start that throws is logged and the next step runs, so loading always reaches its end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/singleton/MonoSingleton.h"
#include "levels/types/FunctionUnlock.h"

class AppsFlyerPlugin;

// The member name ("EM_SIGN"); the decimal text for any other value.
std::string ToString(ENUM_FUNCTION_UNLOCK type);

class GameController : public tarvolen::MonoSingleton<GameController> {
public:
    static constexpr const char* GUIDANCE = "Guidance";
    static constexpr const char* FUNC_UNLOCK = "FuncUnlock";
    static constexpr const char* CLICKED = "Clicked";
    static constexpr const char* NOTIFICATION_TITLE = "Brenvika";
    static constexpr int64_t ENERGY_NOTIFICATION_DELAY_MS = 21'600'000;

    // Set with the scene: the input event systems SwitchEventSystems turns on and off.
    std::vector<engine::Ref<engine::GameObject>> _eventSystems;

    bool loginSuccess = false;
    bool fetchSuccess = false;
    bool appsFlyerSuccess = false;
    bool mInitAdReporter = false;

    // Per process, not per controller: a new controller (a test's, or after a reload) finds them as the
    // last one left them. ResetStatics puts them back for a new test.
    static bool& mInit();
    static int& InitGroupId();
    static bool& isFirstLogin();
    static std::shared_ptr<AppsFlyerPlugin>& appsflyerPlugin();
    static void ResetStatics();

    // Tests: called with each step's name before it runs ("ensure TimeHelper", "init 3"...); a
    // probe that throws makes that step fail as a real one would.
    static std::function<void(std::string_view step)>& StepProbe();
    // The managers ensured at creation, in order.
    static const std::vector<const char*>& ManagerOrder();

    // True once "Main" has opened its first windows.
    bool MainWindowsShown() const { return m_mainWindowsShown; }

    engine::Task Init();
    void StartPlay();
    void StartPlayCallBack();
    void GameDataGet();
    void ConversionData(const std::optional<std::string>& data);
    void checkInitReporter();
    void strartFetch();
    void RegisterLocalNotifaction(bool bPause);

    bool bShowGuidance() const;
    bool bCheckGuidance(int nStep, bool bFirst);
    void bIsBlockingUIClickEventWhileGuidance(bool bBlock);
    void AfterOneStepGuidance();
    void SwitchEventSystems(bool isOpen);

    bool bIsFunctionOpen(ENUM_FUNCTION_UNLOCK emType, bool bShowTip);
    bool bIsFuncUnClicked(ENUM_FUNCTION_UNLOCK enumType) const;
    void SetRecordFuncClicked(engine::GameObject* trans, ENUM_FUNCTION_UNLOCK enumType);
    void CheckFunctionOpenAndFirstOpen(engine::GameObject* trans, ENUM_FUNCTION_UNLOCK enumType);

    // The on-screen debug viewer the cheat panel toggles: the frame rate and the log lines
    // (ShowDebugInPhone); made at creation only while the debug log is on. Null without it.
    engine::GameObject* DebugViewer() const { return m_debugViewer.Get(); }
    void SwitchDebugViewer();

    // The object named "EventSystem" beside the controller; found on first use and kept.
    engine::GameObject* EventSystemObject();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool isPause) override;

private:
    static bool FunctionOpen(ENUM_FUNCTION_UNLOCK emType, bool bShowTip);
    // Runs one step in its own catch; false when it threw (logged).
    static bool Step(std::string_view name, const std::function<void()>& body);

    void MakeDebugViewer();

    engine::Ref<engine::GameObject> m_EventSystem;
    engine::Ref<engine::GameObject> m_debugViewer;
    bool m_listensGameData = false;
    bool m_mainWindowsShown = false;
};
