/*
 * Leads the game from start-up to the running state. Awake installs the hooks through which lower
 * layers call back and then creates the managers in a fixed order; Init, spread over several
 * frames, starts the SDKs, and the ad reporter follows once device fetch, login and attribution
 * have all reported. The end of loading triggers StartPlay, which loads the main scene and opens
 * its first windows. Pause handling, the tutorial gate and feature unlocking serve the running
 * game, the last two from values in PlayerPrefs. Start-up work goes through Step, so a throwing
 * piece is logged and the next one still runs.
 */
#include "app/game/GameController.h"

#include <chrono>
#include <exception>

#include "ads/AdMediationManager.h"
#include "analytics/AdReportUtil.h"
#include "analytics/AppsFlyerPlugin.h"
#include "analytics/EventLogger.h"
#include "analytics/FacebookLogger.h"
#include "app/game/DebugSettings.h"
#include "app/game/LoadingProcessController.h"
#include "app/game/ShowDebugInPhone.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/social/HeadIconManager.h"
#include "backend/social/MyFaceBookManager.h"
#include "backend/sync/NetLinkManager.h"
#include "backend/sync/ServerGameData.h"
#include "contests/CashChallengeController.h"
#include "contests/RandomLevelActivityManager.h"
#include "contests/RankManager.h"
#include "contests/SuperPainterActivityManager.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUILayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/debug/Debugger.h"
#include "framework/debug/FpsDebug.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/resources/AppConfig.h"
#include "framework/storage/CommonDataManager.h"
#include "framework/storage/CustomPlayerPrefs.h"
#include "framework/ui/ConstDefine.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/ScenesManager.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/FunctionGates.h"
#include "levels/home/GameWindowBeginningQueuer.h"
#include "levels/home/StartWindow.h"
#include "levels/settlement/SettlementController.h"
#include "levels/settlement/TriggerController.h"
#include "levels/tutorial/GuidanceGates.h"
#include "levels/tutorial/GuidanceManager.h"
#include "levels/types/GameTypeInfo.h"
#include "levels/unlock/UnlockGameTypeController.h"
#include "online/TimeHelper.h"
#include "rewards/RewardItemsInfo.h"
#include "rewards/RewardWindow.h"
#include "rewards/mail/EmailManager.h"

using engine::PlayerPrefs;
using tarvolen::ServerGameData;

// These texts are part of the saved keys built by FuncKey. Renaming one would make the game forget
// that players had already clicked that feature.
std::string ToString(ENUM_FUNCTION_UNLOCK type) {
    switch (type) {
        case ENUM_FUNCTION_UNLOCK::EM_SIGN:
            return "EM_SIGN";
        case ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT:
            return "EM_ACHIEVEMENT";
        case ENUM_FUNCTION_UNLOCK::EM_RANK:
            return "EM_RANK";
        case ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY:
            return "EM_RANDOM_ACTIVITY";
        case ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER:
            return "EM_SUPER_PAINTER";
        case ENUM_FUNCTION_UNLOCK::CASH_CHALLENGE:
            return "CASH_CHALLENGE";
    }
    // Reached only by a value outside the enumerators, which is then written as its number.
    return std::to_string(static_cast<int>(type));
}

namespace {

std::string FuncKey(ENUM_FUNCTION_UNLOCK type) {
    // One saved entry per feature: an absent or empty value means not clicked yet, any other text
    // means clicked.
    return std::string(GameController::FUNC_UNLOCK) + ToString(type);
}

std::string Term(const std::string& key) {
    return LanguagesController::Instance()->GetTermTranslation(key);
}

// Wraps each manager's Instance in a function of the same plain type, so that all of them fit the
// ensure pointer of a ManagerStep. The returned pointer is dropped, as only the creation matters.
template <class T>
void Ensure() {
    T::Instance();
}

struct ManagerStep {
    const char* name;
    void (*ensure)();
};

// The order the managers come into existence in; later ones may rely on earlier ones.
const std::vector<ManagerStep>& ManagerSteps() {
    // The names serve twice, as the step labels in Awake ("ensure RankManager") and as the list
    // ManagerOrder gives out.
    static const std::vector<ManagerStep> steps = {
        {"TriggerController", &Ensure<TriggerController>},
        {"RewardItemsInfo", &Ensure<RewardItemsInfo>},
        {"ServerGameData", &Ensure<ServerGameData>},
        {"NetLinkManager", &Ensure<NetLinkManager>},
        {"GameWindowBeginningQueuer", &Ensure<GameWindowBeginningQueuer>},
        {"TimeHelper", &Ensure<TimeHelper>},
        {"HeadIconManager", &Ensure<HeadIconManager>},
        {"RankManager", &Ensure<RankManager>},
        {"EmailManager", &Ensure<EmailManager>},
        {"SuperPainterActivityManager", &Ensure<SuperPainterActivityManager>},
        {"RandomLevelActivityManager", &Ensure<RandomLevelActivityManager>},
        {"GuidanceManager", &Ensure<GuidanceManager>},
        {"UnlockGameTypeController", &Ensure<UnlockGameTypeController>},
        {"CashChallengeController", &Ensure<CashChallengeController>},
    };
    return steps;
}

std::string GroupChannel(int group) {
    // Groups 1 to 4 have a channel of their own, so 3 gives "group_3"; any other number, such as
    // 0, 5 or -1, gives "group_0".
    return group >= 1 && group <= 4 ? "group_" + std::to_string(group) : "group_0";
}

}  // namespace

// ---- statics ----

bool& GameController::mInit() {
    // Held for the process, not for one controller: after the first Init, another controller's
    // Init returns at once until ResetStatics is called.
    static bool value = false;
    return value;
}

int& GameController::InitGroupId() {
    // The group EventLogger was last started with; -9999 says it has not been started yet. Init
    // and the groupArrived hook both compare with it first.
    static int value = -9999;
    return value;
}

bool& GameController::isFirstLogin() {
    static bool value = false;
    return value;
}

std::shared_ptr<AppsFlyerPlugin>& GameController::appsflyerPlugin() {
    static std::shared_ptr<AppsFlyerPlugin> plugin;
    return plugin;
}

void GameController::ResetStatics() {
    mInit() = false;
    InitGroupId() = -9999;
    isFirstLogin() = false;
    appsflyerPlugin().reset();
    // These two hooks live in other classes but were set by Awake, so they are taken back together
    // with the statics.
    SettlementController::RankOpen() = nullptr;
    GameWindowBeginningQueuer::Hooks() = {};
}

std::function<void(std::string_view)>& GameController::StepProbe() {
    // Empty unless someone sets it; Step tests it before each call.
    static std::function<void(std::string_view)> probe;
    return probe;
}

const std::vector<const char*>& GameController::ManagerOrder() {
    // Derived from the table Awake runs through, so the two orders cannot drift apart.
    static const std::vector<const char*> names = [] {
        std::vector<const char*> out;
        for (const ManagerStep& s : ManagerSteps()) out.push_back(s.name);
        return out;
    }();
    return names;
}

// Runs one named piece of work and turns any exception into a log line and the answer false. The
// probe is called inside the same try, so a probe that throws fails the step before its body
// starts.
bool GameController::Step(std::string_view name, const std::function<void()>& body) {
    try {
        if (auto& probe = StepProbe()) probe(name);
        body();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("GameController: step \"" + std::string(name) + "\" failed: " + e.what());
    } catch (...) {
        engine::Log::Error("GameController: step \"" + std::string(name) + "\" failed");
    }
    return false;
}

// ---- creation ----

void GameController::Awake() {
    // The debug setting is the only way to keep the log, and with it the cheat panel, on.
    Step("debug log", [] { tarvolen::Debugger::SetIsLog(DebugSettings::Enabled()); });
    Step("listen GameDataGet", [this] {
        Messenger<>::AddListener<MessageDefines::GameDataGet>(this, &GameController::GameDataGet);
        // Set only after AddListener has returned, so OnDestroy takes off only a listener that was
        // really added.
        m_listensGameData = true;
    });
    // The popup queue sits below this layer and holds input from its own creation on, so its
    // hooks and the event systems it switches are in place before the managers are made.
    Step("popup queue hooks", [this] {
        if (_eventSystems.empty())
            if (engine::GameObject* es = EventSystemObject()) _eventSystems.emplace_back(es);
        auto& hooks = GameWindowBeginningQueuer::Hooks();
        // The hook can outlive this controller, so it holds a Ref and tests it at every call
        // rather than keeping a bare this.
        engine::Ref<GameController> self(this);
        hooks.SwitchEventSystems = [self](bool isOpen) {
            if (self) self->SwitchEventSystems(isOpen);
        };
        // The tutorial has steps 1 to 4, and a stored 5 means it is over. A missing value counts
        // as 1, so a new player gets the tutorial.
        hooks.bShowGuidance = [] { return PlayerPrefs::GetInt(GUIDANCE, 1) < 5; };
        hooks.isFirstLogin = [] { return isFirstLogin(); };
    });
    // The tutorial's windows ask for their steps through these.
    Step("tutorial gates", [this] {
        // Once the controller is gone, check answers false and the other two gates do nothing.
        engine::Ref<GameController> self(this);
        GuidanceGates::Install({
            .check = [self](int nStep, bool bFirst) { return self && self->bCheckGuidance(nStep, bFirst); },
            .block =
                [self](bool block) {
                    if (self) self->bIsBlockingUIClickEventWhileGuidance(block);
                },
            .afterStep =
                [self] {
                    if (self) self->AfterOneStepGuidance();
                },
        });
    });
    // The start-up sync stands below this layer and begins in its first frame.
    Step("check-in hooks", [] {
        // These hooks use only statics and singletons, so they need no Ref to this controller.
        auto& hooks = NetLinkManager::GetHooks();
        hooks.loadingOver = [] { return LoadingProcessController::LoadingOver(); };
        hooks.setFirstLogin = [](bool first) { isFirstLogin() = first; };
        hooks.groupArrived = [](int32_t group) {
            // The group may arrive before or after Init's analytics step. Both make this test, so
            // the same group does not start the logger twice, while a changed group starts it
            // again with the new channel.
            if (group == InitGroupId()) return;
            InitGroupId() = group;
            EventLogger::Instance().Init(GroupChannel(group));
        };
        hooks.startDayTimer = [] { TimeHelper::Instance()->StartCallNextDay(); };
    });
    // Each manager is a step of its own: one that throws is logged and the later ones are still
    // made.
    for (const ManagerStep& s : ManagerSteps()) Step(std::string("ensure ") + s.name, s.ensure);
    Step("GameTypeInfo", [] { GameTypeInfo::Init(); });
    // The leaderboard's gate is the feature check; it asks nothing of this instance.
    Step("leaderboard gate", [] {
        // The false keeps the lock toast from opening when the gate is merely asked.
        SettlementController::RankOpen() = [] { return FunctionOpen(ENUM_FUNCTION_UNLOCK::EM_RANK, false); };
    });
    // The level flow's windows ask for their feature buttons through these.
    Step("feature gates", [] {
        FunctionGates::Install({
            .isOpen = [](ENUM_FUNCTION_UNLOCK f, bool showTip) { return FunctionOpen(f, showTip); },
            .recordClicked =
                [](engine::GameObject* button, ENUM_FUNCTION_UNLOCK f) {
                    GameController::Instance()->SetRecordFuncClicked(button, f);
                },
            .checkMarks =
                [](engine::GameObject* button, ENUM_FUNCTION_UNLOCK f) {
                    GameController::Instance()->CheckFunctionOpenAndFirstOpen(button, f);
                },
        });
    });
    // Decided by the log switch set at the top of Awake. Without the viewer, SwitchDebugViewer has
    // nothing to show and returns.
    if (tarvolen::Debugger::IsLog()) Step("debug viewer", [this] { MakeDebugViewer(); });
}

void GameController::OnDestroy() {
    // The gates ask this controller; without it the windows read every feature as open again.
    FunctionGates::Reset();
    GuidanceGates::Reset();
    if (m_listensGameData) StopListening<MessageDefines::GameDataGet>(this, &GameController::GameDataGet);
}

void GameController::MakeDebugViewer() {
    UIManager* ui = UIManager::Instance();
    engine::GameObject* canvas = ui->canvas ? ui->canvas->gameObject() : nullptr;
    // The upper part of the screen, over the windows, letting every touch through.
    engine::GameObject* go = engine::GameObject::Create("DebugViewer", canvas);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Anchored from 42% of the canvas height to its top, with zero offsets to fill that area
    // exactly: on a canvas 1920 high it starts at 806.4 and is 1113.6 tall.
    rect->SetAnchors({0, 0.42f}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    // Its own canvas above the deepest window, so no window ever covers it.
    auto* layer = go->AddComponent<engine::Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(ConstDefine::MAX_UIDEPTH + 1);
    auto* shade = go->AddComponent<engine::Image>();
    shade->SetColor(engine::Color(0, 0, 0, 0.72f));
    shade->SetRaycastTarget(false);

    engine::GameObject* fpsGo = engine::GameObject::Create("Fps", go);
    auto* fpsRect = fpsGo->AddComponent<engine::RectTransform>();
    // Anchor and pivot both sit at the top left corner, so the position counts from there and a
    // negative y leads downwards.
    fpsRect->SetAnchors({0, 1}, {0, 1});
    fpsRect->SetPivot({0, 1});
    fpsRect->SetSizeDelta({220, 64});
    fpsRect->SetAnchoredPosition({24, -16});
    auto* text = fpsGo->AddComponent<engine::Text>();
    text->SetFontSize(48);
    text->SetColor(engine::Color(1, 0.2f, 0.2f, 1));
    text->SetRaycastTarget(false);
    fpsGo->AddComponent<tarvolen::FpsDebug>()->fps = text;

    engine::GameObject* linesGo = engine::GameObject::Create("Lines", go);
    auto* linesRect = linesGo->AddComponent<engine::RectTransform>();
    linesRect->SetAnchors({0, 0}, {1, 1});
    linesRect->SetOffsetMin({24, 16});
    // The counter ends 16 + 64 = 80 below the top edge, so an inset of 88 leaves a gap of 8
    // between it and the lines.
    linesRect->SetOffsetMax({-24, -88});
    auto* viewer = go->AddComponent<ShowDebugInPhone>();
    viewer->area = linesGo->AddComponent<engine::GUILayoutArea>();
    // Built complete but hidden; the cheat panel's debug button shows it through
    // SwitchDebugViewer.
    go->SetActive(false);
    m_debugViewer = go;
}

void GameController::SwitchDebugViewer() {
    // Null when Awake made no viewer or the object has since been destroyed.
    engine::GameObject* viewer = m_debugViewer.Get();
    if (!viewer) return;
    viewer->SetActive(!viewer->activeSelf());
}

// ---- initialisation ----

engine::Task GameController::Init() {
    if (mInit()) co_return;
    // Set before the first wait, so a second call that comes while this one is suspended also
    // returns at once.
    mInit() = true;
    Step("init 1: never sleep", [] { engine::platform::DeviceSettings::Instance().neverSleep = true; });
    Step("init 1: analytics", [] {
        const int group = ServerGameData::Instance()->user().group;
        // If the check-in has already delivered this group through groupArrived, the logger is
        // running and is left alone.
        if (group == InitGroupId()) return;
        InitGroupId() = group;
        EventLogger::Instance().Init(GroupChannel(group));
    });
    Step("init 1: Facebook", [] { MyFaceBookManager::InitFBSDK(); });
    Step("init 1: attribution", [this] {
        appsflyerPlugin() = std::make_shared<AppsFlyerPlugin>();
        engine::Ref<GameController> self(this);
        appsflyerPlugin()->Init(AppConfig::AppsFlyer(), AppConfig::AppId(),
                                [self](const std::optional<std::string>& data) {
                                    if (self) self->ConversionData(data);
                                });
    });
    Step("init 1: crash reporter",
         [] { engine::platform::DeviceSettings::Instance().crashHandlerOn = true; });
    Step("init 1: ads", [] { AdMediationManager::Instance()->Preload(); });
    // Each wait gives the frame back to the engine, so the start-up work is spread out instead of
    // holding up a single frame.
    co_await engine::EndOfFrame();

    co_await engine::EndOfFrame();
    co_await engine::Seconds(0.2);

    Step("init 3: custom events", [] { AdReportUtil::InitQuonCustomEvent(); });
    co_await engine::EndOfFrame();

    Step("init 4: listen OnLoadingFinish", [this] {
        // StartPlay answers the end of loading only from this point of the sequence on.
        Messenger<>::AddListener<MessageDefines::OnLoadingFinish>(this, &GameController::StartPlay);
    });
    co_await engine::EndOfFrame();

    Step("init 5: device fetch", [this] { strartFetch(); });
    Step("init 5: stored flags", [this] {
        // Values stored by an earlier run count as signals already received, so the ad reporter
        // need not wait for fresh answers from the login, the attribution or the device fetch.
        CommonDataManager& common = CommonDataManager::Instance();
        if (!common.AppflyerInfo().empty()) appsFlyerSuccess = true;
        if (!common.UserID().empty()) loginSuccess = true;
        if (!common.AdvertiseId().empty()) fetchSuccess = true;
    });
    co_await engine::EndOfFrame();

    // The stored flags were set without a check, so this call starts the reporter when all three
    // came from storage.
    Step("init 6: ad reporter", [this] { checkInitReporter(); });
    Step("init 6: game_open",
         [] { EventLogger::Instance().LogEventTotal("game_open", "action", "Open", false); });
    Step("init 6: frame rate", [] { engine::platform::DeviceSettings::Instance().targetFrameRate = 60; });
    Step("init 6: launch report", [] { FacebookLogger::Launch("open"); });
}

void GameController::strartFetch() {
    engine::Ref<GameController> self(this);
    // The bool result is ignored: a fetch that brought no id still counts as finished, since
    // otherwise the ad reporter would wait for it without end.
    tarvolen::QuonDeviceCommonInfoFetcher::StartFetch([self](bool) {
        if (!self) return;
        CommonDataManager& common = CommonDataManager::Instance();
        // An id already stored is kept; a fetched one is saved only if it exists and is not empty.
        if (common.AdvertiseId().empty())
            if (auto id = tarvolen::QuonDeviceCommonInfoFetcher::AdvertiseId(); id && !id->empty())
                common.SetAdvertiseId(*id);
        self->fetchSuccess = true;
        self->checkInitReporter();
    });
}

void GameController::GameDataGet() {
    // The message stands for a completed login, one of the three signals checkInitReporter waits
    // for.
    loginSuccess = true;
    checkInitReporter();
}

void GameController::ConversionData(const std::optional<std::string>& /*data*/) {
    engine::Log::Info("AppsFlyer  GameController:ConversionData  ");
    // Any answer counts, even an empty one; the data itself is not used.
    appsFlyerSuccess = true;
    checkInitReporter();
}

void GameController::checkInitReporter() {
    // The signals may come in any order, and whichever is last gets past this test. For example,
    // with fetch and login done, ConversionData starts the reporter.
    if (!fetchSuccess || !loginSuccess || !appsFlyerSuccess || mInitAdReporter) return;
    AdReportUtil::InitQuonRillTrack();
    // Set after the call, so if that throws, the next signal tries again; once set, later signals
    // change nothing.
    mInitAdReporter = true;
}

// ---- the switch to "Main" ----

void GameController::StartPlay() {
    engine::Ref<GameController> self(this);
    // The windows wait for the callback, which comes from the scene load; a controller destroyed
    // by then skips them.
    ScenesManager::Instance()->LoadMainScene([self] {
        if (self) self->StartPlayCallBack();
    });
}

void GameController::StartPlayCallBack() {
    UIManager* ui = UIManager::Instance();
    // Three separate steps, so a window that fails to open does not stop the next, and the flags
    // below are set in either case.
    Step("show BackGround_Page", [ui] { ui->ShowWindow(UIWindowType::BackGround_Page); });
    Step("show CashPanel_Page", [ui] { ui->ShowWindow(UIWindowType::CashPanel_Page); });
    Step("show Home_Page", [ui] { ui->ShowWindow(UIWindowType::Home_Page); });
    // Cleared only after the home page was shown, so that page still sees the earlier value while
    // it opens.
    StartWindow::isFirstShow() = false;
    // The value ReachedHome reports.
    m_mainWindowsShown = true;
    Step("main_window",
         [] { EventLogger::Instance().LogEventTotal("main_window", "action", "start", false); });
}

// ---- pause and resume ----

void GameController::OnApplicationPause(bool isPause) {
    if (!isPause) {
        Step("rating reward", [] {
            TriggerController* trigger = TriggerController::Instance();
            // Leaves this step only; the flush and the notifications below still run.
            if (!trigger->goto_RateApp) return;
            // Cleared first: the reward is paid once, however often the app comes back.
            trigger->goto_RateApp = false;
            if (auto* popup = UIManager::Instance()->ShowWindow<RewardWindow>(UIWindowType::Reward_Page))
                popup->HandleShow("hit_1");
            trigger->SetRatedAppSymbol(false);
        });
    }
    // Written on leaving as well as on coming back, since a mobile system may end a paused app
    // without further notice.
    Step("flush preferences", [] { CustomPlayerPrefs::Instance().SaveToDisk(true); });
    Step("local notifications", [this, isPause] { RegisterLocalNotifaction(isPause); });
}

// Leaving the app schedules two reminders; coming back cancels those still waiting and clears
// those already shown.
void GameController::RegisterLocalNotifaction(bool bPause) {
    auto& service = engine::platform::LocalNotifications::Instance();
    if (!bPause) {
        // The ids are the ones given to make below, and a change has to be made in both places or
        // a reminder would survive the return.
        service.Cancel(1);
        service.Cancel(2);
        service.ClearShown();
        return;
    }
    auto make = [](int id, int64_t delayMs, const std::string& term) {
        engine::platform::LocalNotification n;
        n.id = id;
        n.delayMs = delayMs;
        n.title = NOTIFICATION_TITLE;
        n.text = Term(term);
        n.color[0] = 255;
        n.color[1] = 68;
        n.color[2] = 68;
        n.color[3] = 255;
        return n;
    };
    service.Schedule(make(1, ENERGY_NOTIFICATION_DELAY_MS, "Notification_Energy"));
    // Whole seconds, then milliseconds; never negative, even with a clock past the day's end.
    const auto left =
        std::chrono::duration_cast<std::chrono::seconds>(TimeHelper::GetTodayLeftTimeForDelay());
    // The cast above drops the fraction of a second, so 90.7 seconds left become 90 and the delay
    // 90000 ms.
    service.Schedule(make(2, static_cast<int64_t>(left.count()) * 1000, "Notification_Daily"));
}

// ---- tutorial gate ----

bool GameController::bShowGuidance() const {
    return PlayerPrefs::GetInt(GUIDANCE, 1) < 5;
}

bool GameController::bCheckGuidance(int nStep, bool bFirst) {
    // Past the first counted settlement the tutorial is never offered, and the event system is
    // left as it is.
    if (SettlementController::Instance()->GetCount() > 1) return false;
    int step = PlayerPrefs::GetInt(GUIDANCE, 1);
    // A first call sends an unfinished tutorial back to its beginning, while a finished one (5)
    // stays finished. With 3 stored, (1, true) saves 1, matches and returns true; (2, false) keeps
    // 3 and returns false.
    if (step <= 4 && bFirst) {
        PlayerPrefs::SetInt(GUIDANCE, 1);
        PlayerPrefs::Save();
        step = 1;
    }
    if (nStep == step) {
        // Input is switched off as the step begins and stays off until AfterOneStepGuidance, or a
        // later check that does not match, turns it on.
        bIsBlockingUIClickEventWhileGuidance(true);
        return true;
    }
    bIsBlockingUIClickEventWhileGuidance(false);
    return false;
}

engine::GameObject* GameController::EventSystemObject() {
    // Looked up once and kept; if the object has gone, the next call searches again. With a parent
    // the EventSystem is sought among its children, otherwise among this object's own.
    if (!m_EventSystem) {
        engine::GameObject* parent = gameObject()->parent();
        m_EventSystem = parent ? parent->FindChild("EventSystem") : gameObject()->FindChild("EventSystem");
    }
    return m_EventSystem.Get();
}

void GameController::bIsBlockingUIClickEventWhileGuidance(bool bBlock) {
    // Blocking means switching off the whole event system object, hence the reversed value.
    if (engine::GameObject* es = EventSystemObject()) es->SetActive(!bBlock);
}

void GameController::AfterOneStepGuidance() {
    // Going from 4 to 5 ends the tutorial, as the tests ask for less than 5. Saved at once, so a
    // step done is not repeated after a restart.
    PlayerPrefs::SetInt(GUIDANCE, PlayerPrefs::GetInt(GUIDANCE, 1) + 1);
    PlayerPrefs::Save();
    bIsBlockingUIClickEventWhileGuidance(false);
}

void GameController::SwitchEventSystems(bool isOpen) {
    // An event system destroyed in the meantime is skipped.
    for (auto& es : _eventSystems)
        if (es) es->SetActive(isOpen);
}

// ---- feature unlocking ----

bool GameController::bIsFuncUnClicked(ENUM_FUNCTION_UNLOCK enumType) const {
    return PlayerPrefs::GetString(FuncKey(enumType), "").empty();
}

bool GameController::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK emType, bool bShowTip) {
    return FunctionOpen(emType, bShowTip);
}

bool GameController::FunctionOpen(ENUM_FUNCTION_UNLOCK emType, bool bShowTip) {
    // A feature clicked once stays open, even if its threshold is raised later. The tip is not
    // reached either.
    if (!PlayerPrefs::GetString(FuncKey(emType), "").empty()) return true;
    const Game_Data& data = ServerGameData::Instance()->data();
    // A value no case handles keeps -1, which every count from 0 up meets, so it reads as open.
    int threshold = -1;
    switch (emType) {
        case ENUM_FUNCTION_UNLOCK::EM_SIGN:
            threshold = data.m_nUnlockSign;
            break;
        case ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY:
            threshold = data.m_nUnlcokActivity;
            break;
        case ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER:
            threshold = data.m_nUnlockSuperPainter;
            break;
        case ENUM_FUNCTION_UNLOCK::CASH_CHALLENGE:
            threshold = data.m_nUnlockCashChallenge;
            break;
        case ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT:
        case ENUM_FUNCTION_UNLOCK::EM_RANK:
            // These two have no threshold in the game data; a count of 0 is already enough.
            threshold = 0;
            break;
    }
    const int count = SettlementController::Instance()->GetCount();
    // With a threshold of 5, a count of 3 shows the toast naming 5 and returns false, while a
    // count of 5 shows nothing and returns true.
    if (bShowTip && count < threshold)
        if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
            toast->UpdateWindow(
                tarvolen::Debugger::Format(Term("PassCondition"), {std::to_string(threshold)}));
    return count >= threshold;
}

void GameController::SetRecordFuncClicked(engine::GameObject* trans, ENUM_FUNCTION_UNLOCK enumType) {
    // Only the first click is written; later ones leave here without another save. Without a
    // button nothing is recorded.
    if (!trans || !bIsFuncUnClicked(enumType)) return;
    PlayerPrefs::SetString(FuncKey(enumType), CLICKED);
    PlayerPrefs::Save();
    // Hidden directly, so the mark goes at the click and need not wait for the next
    // CheckFunctionOpenAndFirstOpen.
    if (engine::GameObject* light = trans->Find("Panel/light")) light->SetActive(false);
}

void GameController::CheckFunctionOpenAndFirstOpen(engine::GameObject* trans, ENUM_FUNCTION_UNLOCK enumType) {
    if (!trans) return;
    // Asked without the tip, because refreshing a button must not open a toast.
    const bool open = bIsFunctionOpen(enumType, false);
    if (engine::GameObject* lock = trans->Find("Panel/LockImage")) lock->SetActive(!open);
    // The light marks a feature that is open but not yet clicked, so lock and light are never on
    // together. A button lacking either child is simply left without it.
    if (engine::GameObject* light = trans->Find("Panel/light"))
        light->SetActive(open && bIsFuncUnClicked(enumType));
}
