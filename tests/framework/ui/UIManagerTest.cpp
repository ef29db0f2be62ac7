/*
 * Checks the window manager's rules for showing, covering, recovering and closing against a
 * fixture configuration whose windows record their own hooks. When the manager calls a hook, the
 * window appends "Type.Hook" to the list behind g_events, and a test takes that list to compare
 * the exact order with the one it expects. The recording class must be registered and loading must
 * have ended before a test shows windows, apart from the two tests about loading itself. The last
 * tests leave that fixture aside and build their own environments over a faulty, an empty and the
 * shipped configuration.
 */
#include "framework/ui/UIManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/SureWindow.h"
#include "tests/framework/ui/WindowTestSupport.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using uitest::WindowEnv;
using T = UIWindowType;
using S = UIWindowStyle;

// Every hook the manager calls, as "Type.Hook", in the order called.
std::vector<std::string>* g_events = nullptr;

// A window that records its hooks and, like the shared windows, answers the back key.
class RecordingWindow : public engine::Cloneable<RecordingWindow, BaseUIWindow> {
public:
    // The handler is named as a member function and not bound to this object, which lets a copied
    // window answer on its own counter.
    RecordingWindow() { AnswerBackKey(&RecordingWindow::OnBack); }
    // The counter and the flag are copied as they stand, so a copy made after a press would begin
    // with the original's count.
    RecordingWindow(const RecordingWindow&) = default;

    int backKeys = 0;
    // Closes itself on the back key, as most windows that answer it do.
    bool closeOnBack = false;

    // Here and in the three hooks below the note comes before the base call, so that anything the
    // base sets off in turn is listed after it.
    void OnShow() override {
        Note("OnShow");
        BaseUIWindow::OnShow();
    }
    void OnClose() override {
        Note("OnClose");
        BaseUIWindow::OnClose();
    }
    void OnCover() override {
        Note("OnCover");
        BaseUIWindow::OnCover();
    }
    void OnRecover() override {
        Note("OnRecover");
        BaseUIWindow::OnRecover();
    }
    // Presses are counted and not put in the event list, so back-key tests don't disturb the hook
    // order. The count goes up before the close, which can cover this window and recover the next
    // one while the press is still being sent.
    void OnBack() {
        ++backKeys;
        if (closeOnBack) CloseSelf();
    }

private:
    void Note(const char* hook) {
        // Does nothing without a list, so a hook called after the fixture has let go of its list
        // is ignored.
        if (g_events) g_events->push_back(ToString(windowType) + "." + hook);
    }
};

// The registry is shared by the whole process while every fixture calls this, so the static flag
// lets only the first call through.
void RegisterRecordingWindow() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry::Register<RecordingWindow>("RecordingWindow", {}, "BaseUIWindow");
}

class UIManagerTest : public ::testing::Test {
protected:
    // The environment is built before this body runs. The registration is still in time, because
    // windows are loaded only when a test asks for it.
    UIManagerTest() : env(uitest::FixtureRoot("windows")) {
        RegisterRecordingWindow();
        g_events = &events;
    }
    // Runs before the members are destroyed, so a window that calls a hook during teardown finds
    // no list to write to.
    ~UIManagerTest() override { g_events = nullptr; }

    UIManager& ui() { return *env.manager; }
    // A failed ASSERT in a helper leaves only the helper, not the calling test; the test would go
    // on and fail at its next steps.
    void Loaded() { ASSERT_EQ(env.LoadAndWait(), 1); }
    // Null both when the window was never made and when it is of another class.
    RecordingWindow* W(T type) { return dynamic_cast<RecordingWindow*>(ui().FindWindow(type)); }
    // Hands over the hooks recorded since the last call and leaves the list empty, so each
    // comparison sees only the newest action.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    // Keeps the queue's order and its duplicates; the last entry of the pop-up queue is the top
    // one.
    std::vector<T> Types(S style) {
        std::vector<T> out;
        for (auto* w : ui().Queue(style)) out.push_back(w->windowType);
        return out;
    }
    // "Type.Hook" lines of one window only.
    std::vector<std::string> HooksOf(T type) const {
        // Reads the collected list and not the current one, so events must have been moved into it
        // first.
        std::vector<std::string> out;
        // The dot belongs to the prefix, so a type whose name merely begins with this one does not
        // match. "Home_Page.OnShow" gives "OnShow".
        const std::string prefix = ToString(type) + ".";
        for (auto& e : all)
            if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }
    void Keep() {
        all.insert(all.end(), events.begin(), events.end());
        events.clear();
    }

    std::vector<std::string> events;
    std::vector<std::string> all;
    // Declared last and therefore destroyed first, while the event lists still exist.
    WindowEnv env;
};

using Events = std::vector<std::string>;

TEST_F(UIManagerTest, LoadingReadsModelsPreloadsThreeWindowsAndAnnouncesItOnce) {
    int heard = 0;
    bool loadedWhenHeard = false;
    // Added before Load, so that the announcement cannot be missed. The callback also reads the
    // loaded flag, which has to be set before listeners are told, because they may ask for windows
    // at once.
    Messenger<>::AddListener(MessageDefines::OnInitedWindows, Messenger<>::Callback::Bind([&] {
                                 ++heard;
                                 loadedWhenHeard = ui().IsLoaded();
                             }));
    ui().Load();
    EXPECT_FALSE(ui().IsLoaded());
    // The preloads are asynchronous: nothing is made in the call itself.
    EXPECT_EQ(ui().FindWindow(T::Sign_Page), nullptr);
    // The configuration is read within the Load call itself, so the models can be used while the
    // preloads are still under way.
    ASSERT_NE(ui().GetModel(T::Home_Page), nullptr);
    EXPECT_EQ(ui().GetModel(T::Home_Page)->windowPath, "Window/Recording");
    EXPECT_EQ(ui().GetModel(T::CashPanel_Page)->windowStyle, S::AlwaysFrontWindow);

    // An allowance for the asynchronous preloads, more than they need; the count of one also shows
    // that no later frame repeats the announcement.
    for (int i = 0; i < 30; ++i) env.ui.Frame();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(loadedWhenHeard);
    for (T t : {T::Sign_Page, T::LastPlay_Page, T::Settlement_Page}) {
        BaseUIWindow* w = ui().FindWindow(t);
        ASSERT_NE(w, nullptr) << ToString(t);
        EXPECT_EQ(w->windowType, t);
        EXPECT_EQ(w->windowStyle, S::PopUpWindow);
        EXPECT_FALSE(ui().GetWindowIsOpen(t));
        // Covered is the resting state of a window that is not shown. It turns false only through
        // a recover.
        EXPECT_TRUE(ui().GetWindowIsCovered(t));
        EXPECT_EQ(w->gameObject()->parent(), ui()._Window_Cached_Root.Get());
    }
    // Preloading shows nothing and calls no hook.
    EXPECT_TRUE(events.empty());
    // A layout listed without a file is reported once, at load.
    EXPECT_TRUE(env.log.Contains(LogLevel::Warning, "no layout yet for Rank_Page"));
    EXPECT_EQ(env.log.Count(LogLevel::Error), 0u);
}

TEST_F(UIManagerTest, AWindowMadeOnDemandDuringItsPreloadIsTheOnlyOne) {
    int heard = 0;
    Messenger<>::AddListener(MessageDefines::OnInitedWindows, Messenger<>::Callback::Bind([&] { ++heard; }));
    ui().Load();
    // One frame sets the preloads going without finishing them, so the showing below overtakes the
    // one for the same type.
    env.ui.Frame();
    BaseUIWindow* early = ui().ShowWindow(T::Settlement_Page);
    ASSERT_NE(early, nullptr);
    for (int i = 0; i < 30; ++i) env.ui.Frame();
    ASSERT_EQ(heard, 1);
    // The preload that ends later must give way to the window already in use. Replacing it would
    // leave callers holding a pointer the manager no longer knows.
    EXPECT_EQ(ui().FindWindow(T::Settlement_Page), early);
    EXPECT_TRUE(ui().GetWindowIsOpen(T::Settlement_Page));
    int copies = 0;
    // Passing true includes inactive objects, so a surplus copy hidden under the cache root would
    // be counted as well.
    for (auto* w : GameObject::FindObjectsOfType<RecordingWindow>(true))
        if (w->windowType == T::Settlement_Page) ++copies;
    EXPECT_EQ(copies, 1);
}

// The rules of showing, covering, recovering and closing, step by step: each step's hooks in order,
// then the depth of every open window and which ones are covered.
struct Step {
    const char* what;
    std::function<void(UIManager&)> act;
    Events hooks;
    // Checked only for the windows named here, and each of those must also be open. The two lists
    // below work the same way: a window left out is simply not checked in that step.
    std::map<T, int> depths;
    std::vector<T> covered;
    std::vector<T> uncovered;
};

TEST_F(UIManagerTest, ScriptedShowsCoversRecoversAndCloses) {
    Loaded();
    // The type is captured by value, because the step runs long after this helper has returned.
    auto show = [](T t) { return [t](UIManager& m) { m.ShowWindow(t); }; };
    auto close = [](T t) { return [t](UIManager& m) { m.CloseWindow(t); }; };

    // State carries over from step to step, so inserting or moving one changes what the later ones
    // must expect. A pop-up's depth is ten times a counter that is raised first: from 3, the first
    // gets 40 and the second 50. Closing B leaves the counter at 5, so B comes back at 60, then A
    // at 70. Only closing all pop-ups resets it. A showing covers the old top before it recovers
    // and shows the new window; a close runs OnClose, then OnCover, then recovers the next top.
    const std::vector<Step> script = {
        {"background keeps its own orders",
         show(T::BackGround_Page),
         {"BackGround_Page.OnRecover", "BackGround_Page.OnShow"},
         {{T::BackGround_Page, 0}},
         {},
         {T::BackGround_Page}},
        {"currency panel at 20",
         show(T::CashPanel_Page),
         {"CashPanel_Page.OnRecover", "CashPanel_Page.OnShow"},
         {{T::CashPanel_Page, 20}},
         {},
         {T::CashPanel_Page}},
        {"home at 10",
         show(T::Home_Page),
         {"Home_Page.OnRecover", "Home_Page.OnShow"},
         {{T::Home_Page, 10}},
         {},
         {T::Home_Page}},
        {"pop-up A covers home, always windows untouched",
         show(T::Setting_Page),
         {"Home_Page.OnCover", "Setting_Page.OnRecover", "Setting_Page.OnShow"},
         {{T::Setting_Page, 40}},
         {T::Home_Page},
         {T::Setting_Page, T::CashPanel_Page, T::BackGround_Page}},
        {"pop-up B above A",
         show(T::Mall_Page),
         {"Setting_Page.OnCover", "Mall_Page.OnRecover", "Mall_Page.OnShow"},
         {{T::Setting_Page, 40}, {T::Mall_Page, 50}},
         {T::Setting_Page},
         {T::Mall_Page}},
        {"closing B recovers A only",
         close(T::Mall_Page),
         {"Mall_Page.OnClose", "Mall_Page.OnCover", "Setting_Page.OnRecover"},
         {{T::Setting_Page, 40}},
         {T::Home_Page, T::Mall_Page},
         {T::Setting_Page}},
        {"the counter is not lowered by a close",
         show(T::Mall_Page),
         {"Setting_Page.OnCover", "Mall_Page.OnRecover", "Mall_Page.OnShow"},
         {{T::Mall_Page, 60}},
         {T::Setting_Page},
         {T::Mall_Page}},
        {"showing A again lifts it above B without closing it",
         show(T::Setting_Page),
         {"Mall_Page.OnCover", "Setting_Page.OnRecover", "Setting_Page.OnShow"},
         {{T::Setting_Page, 70}, {T::Mall_Page, 60}},
         {T::Mall_Page},
         {T::Setting_Page}},
        {"a normal window under pop-ups replaces home and stays covered",
         show(T::LevelStyle_Page),
         {"Home_Page.OnClose", "LevelStyle_Page.OnShow"},
         {{T::LevelStyle_Page, 10}},
         {T::LevelStyle_Page, T::Home_Page},
         {T::Setting_Page}},
        {"closing the top pop-up recovers the next pop-up",
         close(T::Setting_Page),
         {"Setting_Page.OnClose", "Setting_Page.OnCover", "Mall_Page.OnRecover"},
         {{T::Mall_Page, 60}},
         {T::LevelStyle_Page},
         {T::Mall_Page}},
        {"closing the last pop-up recovers the normal window",
         close(T::Mall_Page),
         {"Mall_Page.OnClose", "Mall_Page.OnCover", "LevelStyle_Page.OnRecover"},
         {{T::LevelStyle_Page, 10}},
         {},
         {T::LevelStyle_Page}},
        {"a normal window shown again is closed and shown",
         show(T::LevelStyle_Page),
         {"LevelStyle_Page.OnClose", "LevelStyle_Page.OnCover", "LevelStyle_Page.OnRecover",
          "LevelStyle_Page.OnShow"},
         {{T::LevelStyle_Page, 10}},
         {},
         {T::LevelStyle_Page}},
        {"two pop-ups again",
         [](UIManager& m) { m.ShowWindow(T::Setting_Page), m.ShowWindow(T::Gift_Page); },
         {"LevelStyle_Page.OnCover", "Setting_Page.OnRecover", "Setting_Page.OnShow", "Setting_Page.OnCover",
          "Gift_Page.OnRecover", "Gift_Page.OnShow"},
         {{T::Setting_Page, 80}, {T::Gift_Page, 90}},
         {T::LevelStyle_Page, T::Setting_Page},
         {T::Gift_Page}},
        {"closing all pop-ups recovers nothing",
         [](UIManager& m) { m.CloseAllPopUpWindow(); },
         {"Setting_Page.OnClose", "Gift_Page.OnClose", "Gift_Page.OnCover"},
         {{T::LevelStyle_Page, 10}},
         {T::LevelStyle_Page, T::Setting_Page, T::Gift_Page},
         {}},
        {"closing a window that is not open still recovers the top",
         close(T::Gift_Page),
         {"LevelStyle_Page.OnRecover"},
         {},
         {},
         {T::LevelStyle_Page}},
        {"the counter starts again at 40",
         show(T::Gift_Page),
         {"LevelStyle_Page.OnCover", "Gift_Page.OnRecover", "Gift_Page.OnShow"},
         {{T::Gift_Page, 40}},
         {T::LevelStyle_Page},
         {T::Gift_Page}},
        {"closing all but the always windows",
         [](UIManager& m) { m.CloseAllWindow(false); },
         {"LevelStyle_Page.OnClose", "Gift_Page.OnClose", "Gift_Page.OnCover"},
         {},
         {},
         {T::CashPanel_Page}},
        {"closing everything",
         [](UIManager& m) { m.CloseAllWindow(true); },
         {"CashPanel_Page.OnClose", "CashPanel_Page.OnCover", "BackGround_Page.OnClose",
          "BackGround_Page.OnCover"},
         {},
         {T::CashPanel_Page, T::BackGround_Page},
         {}},
    };

    for (const Step& step : script) {
        SCOPED_TRACE(step.what);
        step.act(ui());
        const Events got = Take();
        EXPECT_EQ(got, step.hooks);
        // Take() has emptied the list, so each step's hooks are kept here for the check of the
        // alternation after the script.
        all.insert(all.end(), got.begin(), got.end());
        for (auto [type, depth] : step.depths) {
            // Stops the test here, because the depth and canvas lookups below need a window that
            // exists and is shown.
            ASSERT_TRUE(ui().GetWindowIsOpen(type)) << ToString(type);
            EXPECT_EQ(env.DepthOf(type), depth) << ToString(type);
            // The inactive inner canvas follows at its recorded offset.
            EXPECT_EQ(ui().FindWindow(type)->canvass.back()->sortingOrder(), depth + 5) << ToString(type);
        }
        for (T t : step.covered) EXPECT_TRUE(ui().GetWindowIsCovered(t)) << ToString(t);
        for (T t : step.uncovered) EXPECT_FALSE(ui().GetWindowIsCovered(t)) << ToString(t);
    }
    EXPECT_TRUE(Types(S::NormalWindow).empty());
    EXPECT_TRUE(Types(S::PopUpWindow).empty());
    // Back at the starting value, so the next pop-up would get (3 + 1) * 10 = 40.
    EXPECT_EQ(ui().PopLayer(), 3);

    // Cover and recover strictly alternate for every window, starting with recover.
    for (T t : {T::Home_Page, T::LevelStyle_Page, T::Setting_Page, T::Mall_Page, T::Gift_Page,
                T::CashPanel_Page, T::BackGround_Page}) {
        SCOPED_TRACE(ToString(t));
        // A window begins covered, and hooks other than cover and recover don't change that.
        // LevelStyle_Page is first shown under pop-ups, so its list opens with a plain OnShow and
        // its first OnRecover comes only when the last pop-up closes.
        bool covered = true;
        for (const std::string& hook : HooksOf(t)) {
            if (hook == "OnRecover") {
                EXPECT_TRUE(covered);
                covered = false;
            } else if (hook == "OnCover") {
                EXPECT_FALSE(covered);
                covered = true;
            }
        }
    }
    // Every closed window is parked hidden under the cache root.
    for (auto* w : GameObject::FindObjectsOfType<RecordingWindow>(true)) {
        // Finding objects with true is what brings the hidden windows into this loop, and also the
        // preloaded ones that the script never showed.
        EXPECT_FALSE(w->IsOpen());
        EXPECT_EQ(w->gameObject()->parent(), ui()._Window_Cached_Root.Get());
    }
}

TEST_F(UIManagerTest, ShownWindowsSitUnderTheirLayerRootAndFillIt) {
    Loaded();
    struct Case {
        T type;
        // A reference to the manager's own root, so the comparison uses the live object of each
        // layer.
        const engine::Ref<GameObject>& root;
    };
    for (const Case& c :
         {Case{T::Home_Page, ui()._NORMAL_WINDOW_ROOT}, Case{T::Setting_Page, ui()._POPUP_WINDOW_ROOT},
          Case{T::CashPanel_Page, ui()._ALWAYS_FRONT_WINDOW_ROOT},
          Case{T::BackGround_Page, ui()._ALWAYS_LAST_WINDOW_ROOT}}) {
        BaseUIWindow* w = ui().ShowWindow(c.type);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->gameObject()->parent(), c.root.Get()) << ToString(c.type);
        auto* rt = engine::RectTransform::Of(w->gameObject());
        // For a stretched rectangle a zero sizeDelta means the same size as its parent, and the
        // scale of 1 rules out a size changed by moving it under the root.
        EXPECT_EQ(rt->sizeDelta(), engine::Vector2(0, 0));
        EXPECT_EQ(rt->localScale(), engine::Vector3(1, 1, 1));
    }
    // A pop-up shown again becomes the last child of its root, above the others.
    ui().ShowWindow(T::Mall_Page);
    // Setting_Page was made first and Mall_Page after it, so without being moved it would not be
    // the last child.
    ui().ShowWindow(T::Setting_Page);
    GameObject* popRoot = ui()._POPUP_WINDOW_ROOT.Get();
    EXPECT_EQ(popRoot->GetChild(popRoot->ChildCount() - 1), ui().FindWindow(T::Setting_Page)->gameObject());
}

TEST_F(UIManagerTest, OnlyTheUncoveredWindowsHearTheBackKey) {
    Loaded();
    ui().ShowWindow(T::Home_Page);
    ui().ShowWindow(T::Setting_Page);
    ui().ShowWindow(T::Mall_Page);
    // Three windows are open in two layers, but only the latest pop-up is uncovered, so one press
    // raises one counter.
    Messenger<>::Broadcast(MessageDefines::OnClickSystemEscape);
    EXPECT_EQ(W(T::Mall_Page)->backKeys, 1);
    EXPECT_EQ(W(T::Setting_Page)->backKeys, 0);
    EXPECT_EQ(W(T::Home_Page)->backKeys, 0);

    ui().CloseWindow(T::Mall_Page);
    Messenger<>::Broadcast(MessageDefines::OnClickSystemEscape);
    EXPECT_EQ(W(T::Setting_Page)->backKeys, 1);
    // Still 1 after the second press: closing took the window off the message bus, though the
    // object lives on in the cache.
    EXPECT_EQ(W(T::Mall_Page)->backKeys, 1);

    ui().CloseWindow(T::Setting_Page);
    Messenger<>::Broadcast(MessageDefines::OnClickSystemEscape);
    EXPECT_EQ(W(T::Home_Page)->backKeys, 1);
}

// The base window's back-key hook: heard from recover to cover, once per press, by the windows
// uncovered when the press began.
TEST_F(UIManagerTest, TheBackKeyHookFollowsCoverAndRecover) {
    Loaded();
    auto press = [] {
        // The bus raises an error without a listener, so the press is sent only when somebody
        // hears it. The last press of this test relies on that.
        if (Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape))
            Messenger<>::Broadcast(MessageDefines::OnClickSystemEscape);
    };
    ui().ShowWindow(T::Home_Page);
    ui().ShowWindow(T::Setting_Page);
    RecordingWindow* home = W(T::Home_Page);
    RecordingWindow* setting = W(T::Setting_Page);
    EXPECT_FALSE(home->HearsBackKey());
    // Showing the pop-up covered home, which moved the one listener from home to the pop-up.
    EXPECT_TRUE(setting->HearsBackKey());

    // A pop-up that closes itself on the press recovers home during it: home hears the next one.
    setting->closeOnBack = true;
    press();
    EXPECT_EQ(setting->backKeys, 1);
    // Home was recovered in the middle of this press and must not count it. Otherwise a single
    // press could close a whole stack of windows one after another.
    EXPECT_EQ(home->backKeys, 0);
    EXPECT_FALSE(ui().GetWindowIsOpen(T::Setting_Page));
    EXPECT_TRUE(home->HearsBackKey());
    press();
    EXPECT_EQ(home->backKeys, 1);
    EXPECT_EQ(setting->backKeys, 1) << "a closed window does not hear it";

    // Recovered twice, it still hears each press once, and a cover ends it.
    home->OnRecover();
    press();
    EXPECT_EQ(home->backKeys, 2);
    home->OnCover();
    EXPECT_FALSE(home->HearsBackKey());
    // Asks the bus itself, so a flag that says "not listening" while the callback is still
    // registered would be noticed.
    EXPECT_FALSE(Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape));
    // Brings home back to uncovered, the state from which the close below has to end its
    // listening.
    home->OnRecover();

    // Closed while uncovered, and destroyed while uncovered: neither hears it again.
    ui().CloseWindow(T::Home_Page);
    EXPECT_FALSE(Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape));
    ui().ShowWindow(T::Mall_Page);
    RecordingWindow* mall = W(T::Mall_Page);
    ASSERT_TRUE(mall->HearsBackKey());
    // Destroying goes around the manager, so no close or cover is asked for. The window's own
    // destruction has to take its callback off the bus, or the next press would call into a dead
    // object.
    GameObject::DestroyImmediate(mall->gameObject());
    EXPECT_FALSE(Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape));
    press();
    EXPECT_EQ(home->backKeys, 2);
}

TEST_F(UIManagerTest, AWindowThatNamesNoHandlerNeverHearsTheBackKey) {
    Loaded();
    GameObject* go = GameObject::Create("Plain");
    // The plain base class, added without a layout. The manager doesn't know this window, so its
    // hooks are called by hand.
    auto* plain = go->AddComponent<BaseUIWindow>();
    plain->OnRecover();
    EXPECT_FALSE(plain->IsCovered());
    // Recovered and still silent: being uncovered is not enough, the class must also have named a
    // handler.
    EXPECT_FALSE(plain->HearsBackKey());
    EXPECT_FALSE(Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape));
    plain->OnCover();
}

TEST_F(UIManagerTest, ACopyOfAnUncoveredWindowStartsCoveredAndAnswersOnceRecovered) {
    Loaded();
    ui().ShowWindow(T::Setting_Page);
    RecordingWindow* original = W(T::Setting_Page);
    // Copies the object without going through the manager, so the copy has no place in a queue and
    // nobody recovers it on its behalf.
    GameObject* copyObject = GameObject::Instantiate(original->gameObject(), ui()._POPUP_WINDOW_ROOT.Get());
    auto* copy = copyObject->GetComponent<RecordingWindow>();
    ASSERT_NE(copy, nullptr);
    // Neither the uncovered state nor the place on the bus is copied. If they were, one press
    // would reach two windows although only one was ever shown.
    EXPECT_TRUE(copy->IsCovered());
    EXPECT_FALSE(copy->HearsBackKey());
    Messenger<>::Broadcast(MessageDefines::OnClickSystemEscape);
    EXPECT_EQ(original->backKeys, 1);
    EXPECT_EQ(copy->backKeys, 0);

    copy->OnRecover();
    Messenger<>::Broadcast(MessageDefines::OnClickSystemEscape);
    // Both are uncovered now and each has its own registration, so this press raises both counters
    // by one.
    EXPECT_EQ(original->backKeys, 2);
    EXPECT_EQ(copy->backKeys, 1) << "the copy answers with the handler its class named";
    copy->OnCover();
}

TEST_F(UIManagerTest, AnAlwaysFrontWindowShownTwiceIsQueuedTwiceAndClosedOnce) {
    Loaded();
    ui().ShowWindow(T::CashPanel_Page);
    // The window is already open and uncovered, so this adds a queue entry and one more OnShow,
    // with no close and no second recover.
    ui().ShowWindow(T::CashPanel_Page);
    EXPECT_EQ(Types(S::AlwaysFrontWindow), (std::vector<T>{T::CashPanel_Page, T::CashPanel_Page}));
    EXPECT_EQ(Take(), (Events{"CashPanel_Page.OnRecover", "CashPanel_Page.OnShow", "CashPanel_Page.OnShow"}));
    ui().CloseWindow(T::CashPanel_Page);
    // A single close has to remove both entries; one left behind would stand for a window that is
    // no longer open.
    EXPECT_TRUE(Types(S::AlwaysFrontWindow).empty());
    EXPECT_EQ(Take(), (Events{"CashPanel_Page.OnClose", "CashPanel_Page.OnCover"}));

    // Closing a whole layer meets the second entry without effect.
    ui().ShowWindow(T::CashPanel_Page);
    ui().ShowWindow(T::CashPanel_Page);
    Take();
    // Goes through the queue itself, where the second entry names a window that the first has just
    // closed, so the hooks must not run twice.
    ui().CloseAllAlwaysFrontWindow();
    EXPECT_EQ(Take(), (Events{"CashPanel_Page.OnClose", "CashPanel_Page.OnCover"}));
    EXPECT_TRUE(Types(S::AlwaysFrontWindow).empty());
}

TEST_F(UIManagerTest, TopWindowLiftsAWindowWithoutShowingIt) {
    Loaded();
    ui().ShowWindow(T::Setting_Page);
    ui().ShowWindow(T::Mall_Page);
    Take();
    // The pop-ups have taken 40 and 50, so the lifted window gets 60. It trades cover and recover
    // with the old top, but OnShow is not called.
    ui().TopWindow(T::Setting_Page);
    EXPECT_EQ(Take(), (Events{"Mall_Page.OnCover", "Setting_Page.OnRecover"}));
    EXPECT_EQ(env.DepthOf(T::Setting_Page), 60);
    // The lifted window moves to the end of the queue, which is where the manager looks for the
    // top when one closes.
    EXPECT_EQ(Types(S::PopUpWindow), (std::vector<T>{T::Mall_Page, T::Setting_Page}));
    // A type never made: nothing.
    ui().TopWindow(T::Gift_Page);
    // Lifting does not make a window on demand, unlike showing or getting one.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ui().FindWindow(T::Gift_Page), nullptr);
}

TEST_F(UIManagerTest, ThePopUpCounterIsRenumberedWhenItReachesTheTop) {
    Loaded();
    // These two take the counter to 4 and 5. The loop then lifts Mall_Page alone, one count at a
    // time, until the counter stands at MAX_UIDEPTH; ten times that is beyond the limit, hence the
    // cap.
    ui().ShowWindow(T::Setting_Page);
    ui().ShowWindow(T::Mall_Page);
    while (ui().PopLayer() < ConstDefine::MAX_UIDEPTH) ui().TopWindow(T::Mall_Page);
    EXPECT_EQ(env.DepthOf(T::Mall_Page), ConstDefine::MAX_UIDEPTH);  // capped
    ui().ShowWindow(T::Gift_Page);
    // With the counter at its limit, the new showing first renumbers the open pop-ups in queue
    // order from 40 and only then places itself: 40, 50 and 60, which leaves the counter at 6.
    // Their order on screen stays as it was.
    EXPECT_EQ(env.DepthOf(T::Setting_Page), 40);
    EXPECT_EQ(env.DepthOf(T::Mall_Page), 50);
    EXPECT_EQ(env.DepthOf(T::Gift_Page), 60);
    EXPECT_EQ(ui().PopLayer(), 6);
}

TEST_F(UIManagerTest, ShowingAndClosingAreBroadcastOnlyToListeners) {
    Loaded();
    // Without a listener nothing is sent (the bus would raise).
    EXPECT_NE(ui().ShowWindow(T::Setting_Page), nullptr);
    // Neither this close nor the showing before it is in the list below, since the listeners come
    // later.
    ui().CloseWindow(T::Setting_Page);

    std::vector<std::pair<std::string, T>> heard;
    auto onShow = Messenger<UIWindowType>::Callback::Bind([&](UIWindowType t) {
        heard.push_back({"show", t});
    });
    auto onClose = Messenger<UIWindowType>::Callback::Bind([&](UIWindowType t) {
        heard.push_back({"close", t});
    });
    Messenger<UIWindowType>::AddListener(MessageDefines::OnWindowShow, onShow);
    Messenger<UIWindowType>::AddListener(MessageDefines::OnWindowClose, onClose);
    ui().ShowWindow(T::Home_Page);
    ui().ShowWindow(T::Setting_Page);
    ui().CloseWindow(T::Setting_Page);
    ui().CloseWindow(T::Setting_Page);  // not open: no second close
    // Replaces home in the normal layer, so home's close is sent before this window's showing.
    ui().ShowWindow(T::LevelStyle_Page);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, T>>{{"show", T::Home_Page},
                                                             {"show", T::Setting_Page},
                                                             {"close", T::Setting_Page},
                                                             {"close", T::Home_Page},
                                                             {"show", T::LevelStyle_Page}}));
}

TEST_F(UIManagerTest, ConfigurationErrorsShowNothingAndChangeNothing) {
    ASSERT_EQ(env.LoadAndWait(), 1);
    ui().ShowWindow(T::Home_Page);
    ui().ShowWindow(T::Setting_Page);
    Take();
    // Loading has already logged messages about this configuration, and the counts below must
    // start from zero.
    env.log.Clear();

    struct Case {
        T type;
        const char* logged;
    };
    // Three ways to fail, each later than the one before: no entry in the configuration, an entry
    // whose layout has no file, and a layout that loads but carries no window.
    for (const Case& c : {Case{T::Tip_Page, "Tip_Page has no model"},
                          Case{T::Rank_Page, "layout \"Window/Missing\" of Rank_Page cannot be loaded"},
                          Case{T::Email_Page, "has no window component on its root"}}) {
        SCOPED_TRACE(ToString(c.type));
        EXPECT_EQ(ui().ShowWindow(c.type), nullptr);
        // A failure is not remembered, so this second try goes to the loader again.
        EXPECT_EQ(ui().GetUIWindow(c.type), nullptr);
        EXPECT_TRUE(env.log.Contains(LogLevel::Error, c.logged));
        EXPECT_FALSE(ui().GetWindowIsOpen(c.type));
        // True also for a window that doesn't exist, so this answer alone doesn't show that a
        // window was made.
        EXPECT_TRUE(ui().GetWindowIsCovered(c.type));
        ui().CloseWindow(c.type);  // never made: nothing
    }
    // The loader names the missing file too, once for each of the two tries above.
    EXPECT_EQ(env.log.Count(LogLevel::Error, "Layout 'Window/Missing' could not be loaded"), 2u);
    // The new window must exist before anything else is touched. Covering the current top first
    // would leave Setting_Page covered by a window that never came.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Types(S::NormalWindow), (std::vector<T>{T::Home_Page}));
    EXPECT_EQ(Types(S::PopUpWindow), (std::vector<T>{T::Setting_Page}));
    EXPECT_FALSE(ui().GetWindowIsCovered(T::Setting_Page));
    // The layout without a window left nothing behind.
    EXPECT_EQ(GameObject::FindByName("NoWindow(Clone)"), nullptr);

    // A window of another class than asked for: logged and null, the window itself is shown.
    EXPECT_EQ(ui().ShowWindow<SureWindow>(T::Sure_Page), nullptr);
    EXPECT_TRUE(env.log.Contains(LogLevel::Error, "Sure_Page is a"));
    EXPECT_TRUE(ui().GetWindowIsOpen(T::Sure_Page));
}

TEST_F(UIManagerTest, GetUIWindowMakesAHiddenCoveredWindowOnce) {
    Loaded();
    BaseUIWindow* w = ui().GetUIWindow(T::Gift_Page);
    ASSERT_NE(w, nullptr);
    // Getting a window makes it and leaves it closed and covered; showing it later recovers it
    // like any other.
    EXPECT_FALSE(ui().GetWindowIsOpen(T::Gift_Page));
    EXPECT_TRUE(ui().GetWindowIsCovered(T::Gift_Page));
    EXPECT_EQ(ui().GetUIWindow<RecordingWindow>(T::Gift_Page), w);
    EXPECT_EQ(ui().ShowWindow(T::Gift_Page), w);
    // One recover and one show are all there is, so making the window and getting it twice called
    // no hook.
    EXPECT_TRUE(Take() == (Events{"Gift_Page.OnRecover", "Gift_Page.OnShow"}));

    // Forgotten, the next request makes a new one; the old object stays where it is.
    ui().RemoveWindow(T::Gift_Page);
    EXPECT_EQ(ui().FindWindow(T::Gift_Page), nullptr);
    BaseUIWindow* again = ui().GetUIWindow(T::Gift_Page);
    EXPECT_NE(again, w);
    EXPECT_TRUE(w->IsOpen());
}

TEST(UIManagerConfigTest, BadEntriesAndDuplicatesAreLoggedAndLoadingStillEnds) {
    WindowEnv env(uitest::FixtureRoot("bad_config"));
    // Loading must come to its end even though none of the three preloads has a model to work
    // with; a wait for windows that can't be made would never finish.
    EXPECT_EQ(env.LoadAndWait(), 1);
    EXPECT_TRUE(env.manager->IsLoaded());
    for (const char* fragment :
         {"Home_Page is listed twice; the first entry (\"Window/First\") is kept",
          "\"Sleep_Page\" names no window type", "Mall_Page: \"windowPath\" is missing",
          "Gift_Page: \"windowStyle\" \"SideWindow\" names no window style", "entry 5: not an object",
          "Sign_Page has no model", "LastPlay_Page has no model", "Settlement_Page has no model"})
        EXPECT_TRUE(env.log.Contains(LogLevel::Error, fragment)) << fragment;
    // Of two entries for one type the first one counts, so the style below is read from that
    // entry.
    ASSERT_NE(env.manager->GetModel(T::Home_Page), nullptr);
    EXPECT_EQ(env.manager->GetModel(T::Home_Page)->windowStyle, S::NormalWindow);
    EXPECT_NE(env.manager->GetModel(T::Tip_Page), nullptr);  // good entries after bad ones still count
    // An entry without its path is dropped as a whole and leaves no half-filled model behind.
    EXPECT_EQ(env.manager->GetModel(T::Mall_Page), nullptr);
}

TEST(UIManagerConfigTest, AMissingConfigurationIsAnErrorAndNoWindowShows) {
    // Declared before the environment so that the folder outlives it.
    testsupport::TempDir empty;
    WindowEnv env(empty.Path());
    EXPECT_EQ(env.LoadAndWait(), 1);
    EXPECT_TRUE(
        env.log.Contains(LogLevel::Error, "Config/UIWindowConfig: the window configuration cannot be read"));
    // Loading still ends; each of the three preloads says why it made nothing.
    EXPECT_EQ(env.log.Count(LogLevel::Error, "has no model in Config/UIWindowConfig; it is not preloaded"),
              3u);
    // Without a configuration a showing ends in null and a logged reason, the same way as for a
    // single type that has no entry.
    EXPECT_EQ(env.manager->ShowWindow(T::Home_Page), nullptr);
    EXPECT_TRUE(
        env.log.Contains(LogLevel::Error, "UIManager: Home_Page has no model in Config/UIWindowConfig"));
}

TEST(UIManagerConfigTest, TheShippedConfigurationListsEveryTypeOnce) {
    WindowEnv env;
    EXPECT_EQ(env.LoadAndWait(), 1);
    // Duplicate entries are logged as errors while loading, so this is the "once" half of the
    // check. The loop below is the other half, that no type is left out.
    EXPECT_FALSE(env.log.Contains(LogLevel::Error, "UIManager: Config/UIWindowConfig"));
    for (const auto& e : kUIWindowTypeTable) {
        // None is a value of the enum and no window, so it has no entry to look for.
        if (e.value == T::None) continue;
        const UIWindowModel* m = env.manager->GetModel(e.value);
        ASSERT_NE(m, nullptr) << e.name;
        // The path follows from the enum name, so Sure_Page must be listed with
        // "Window/Sure_Page". A type renamed in only one of the two places fails here.
        EXPECT_EQ(m->windowPath, "Window/" + std::string(e.name));
    }
    struct Styled {
        T type;
        S style;
    };
    // Samples that touch each of the four layers at least once; the styles of the other types are
    // not checked here.
    for (auto [type, style] :
         {Styled{T::Lock_Page, S::PopUpWindow}, Styled{T::Home_Page, S::NormalWindow},
          Styled{T::SquareBlock_Play_Page, S::NormalWindow}, Styled{T::CashPanel_Page, S::AlwaysFrontWindow},
          Styled{T::BackGround_Page, S::AlwaysLastWindow}})
        EXPECT_EQ(env.manager->GetModel(type)->windowStyle, style) << ToString(type);
}

}  // namespace
