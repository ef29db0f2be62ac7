/*
 * Holds input off until home has been on screen for a frame, then walks a list of start-up events
 * and opens their popups one by one. Window messages drive it: showing home starts the walk, an
 * opened popup puts its type in waitForClose and stops the walk, and the close message for that
 * type resumes it. The start queue and the change-window queue share handedList and waitForClose,
 * so an event handed out by one is skipped by the other.
 */
#include "levels/home/GameWindowBeginningQueuer.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/storage/CommonDataManager.h"
#include "framework/ui/UIManager.h"
#include "levels/home/LastPlayWindow.h"

namespace {

using Q = GameWindowBeginningQueuer;

bool Contains(const std::vector<BeginEvent>& list, BeginEvent e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}

bool TutorialUnfinished() {
    auto& hook = Q::Hooks().bShowGuidance;
    return hook && hook();
}

}  // namespace

Q::GameHooks& Q::Hooks() {
    static GameHooks hooks;
    return hooks;
}

// Input goes off here and comes back in AfterFirstShow, so its return depends on a Home_Page show
// message arriving later.
void Q::Awake() {
    if (auto& hook = Hooks().SwitchEventSystems) hook(false);
    Messenger<UIWindowType>::AddListener<MessageDefines::OnWindowShow>(this, &Q::OnFirstWindowShow);
    Messenger<UIWindowType>::AddListener<MessageDefines::OnWindowClose>(this, &Q::OnStartQueueWindowClose);
    m_listenStart = true;
}

void Q::OnDestroy() {
    StopStartQueue();
    StopChangeWindowQueue();
}

// Runs at each showing of home while the start listeners are registered. isListenChangeWindow
// keeps a repeated showing from registering the second pair twice.
void Q::OnFirstWindowShow(UIWindowType type) {
    if (type != UIWindowType::Home_Page) return;
    StartCoroutine(AfterFirstShow());
    if (!isListenChangeWindow) {
        isListenChangeWindow = true;
        Messenger<UIWindowType>::AddListener<MessageDefines::OnWindowShow>(this, &Q::OnChangeWindowShow);
        Messenger<UIWindowType>::AddListener<MessageDefines::OnWindowClose>(this, &Q::OnChangeWindowClose);
    }
}

engine::Task Q::AfterFirstShow() {
    co_await engine::EndOfFrame();
    if (auto& hook = Hooks().SwitchEventSystems) hook(true);
    if (!UIManager::Instance()->GetWindowIsCovered(UIWindowType::Home_Page)) RunStartQueue();
}

// The waitForClose test matters because HandleEvent resets that field: a second walk begun under
// an open popup would lose track of the window it waits for.
void Q::RunStartQueue() {
    if (TutorialUnfinished() || waitForClose != UIWindowType::None) return;
    RunQueue(checkQueue);
}

void Q::RunChangeWindowQueue() {
    if (TutorialUnfinished()) return;
    RunQueue(checkQueueForChangeWindow);
}

void Q::RunQueue(const std::vector<BeginEvent>& queue) {
    // A copy: an opened popup may close (and change the lists) before the walk ends.
    for (BeginEvent event : std::vector<BeginEvent>(queue)) {
        if (Contains(handedList, event)) continue;
        HandleEvent(event);
        if (waitForClose != UIWindowType::None) break;
    }
}

void Q::HandleEvent(BeginEvent event) {
    waitForClose = UIWindowType::None;
    switch (event) {
        case BeginEvent::SignIn:
            // The sign-in window opens from its own button; this stays open for good.
            break;
        case BeginEvent::LastPlay: {
            // No record leaves the event unhanded, so a later walk can still offer the popup once
            // a record exists.
            if (CommonDataManager::Instance().LastPlayInfo().empty()) break;
            const bool firstLogin = Hooks().isFirstLogin && Hooks().isFirstLogin();
            // Marked before the window is tried: a first login, a refused record or a failed
            // opening also uses up the one offer.
            handedList.push_back(event);
            // A record that cannot start a level offers nothing (the target logs why).
            if (!firstLogin && LastPlayWindow::ContinueTarget() &&
                UIManager::Instance()->ShowWindow(UIWindowType::LastPlay_Page))
                waitForClose = UIWindowType::LastPlay_Page;
            break;
        }
    }
}

bool Q::AllHanded(const std::vector<BeginEvent>& queue) const {
    return std::all_of(queue.begin(), queue.end(), [this](BeginEvent e) { return Contains(handedList, e); });
}

// Closing home ends the start queue whatever is left in it. HandleEvent does not hand SignIn, so
// with the default list it is this branch, not AllHanded, that removes the listeners.
void Q::OnStartQueueWindowClose(UIWindowType type) {
    if (type == UIWindowType::Home_Page) {
        StopStartQueue();
        return;
    }
    if (type != waitForClose) return;
    waitForClose = UIWindowType::None;
    RunStartQueue();
    if (AllHanded(checkQueue)) StopStartQueue();
}

void Q::OnChangeWindowShow(UIWindowType type) {
    StartCoroutine(AfterChangeWindow(type));
}

// Waits for the end of the frame and then asks the UI again, since the window may have been closed
// or covered in the meantime.
engine::Task Q::AfterChangeWindow(UIWindowType type) {
    co_await engine::EndOfFrame();
    static constexpr UIWindowType kFronts[] = {UIWindowType::Home_Page, UIWindowType::SquareBlock_Play_Page,
                                               UIWindowType::FillBlock_Play_Page, UIWindowType::HitLine_Page,
                                               UIWindowType::OneLine_Page};
    if (std::find(std::begin(kFronts), std::end(kFronts), type) == std::end(kFronts)) co_return;
    auto* ui = UIManager::Instance();
    if (ui->GetWindowIsOpen(type) && !ui->GetWindowIsCovered(type) && !TutorialUnfinished())
        RunChangeWindowQueue();
}

void Q::OnChangeWindowClose(UIWindowType type) {
    if (type != waitForClose) return;
    waitForClose = UIWindowType::None;
    RunChangeWindowQueue();
    if (AllHanded(checkQueueForChangeWindow)) StopChangeWindowQueue();
}

// Does nothing once stopped, so the close handler and OnDestroy can both call it.
void Q::StopStartQueue() {
    if (!m_listenStart) return;
    m_listenStart = false;
    StopListening<MessageDefines::OnWindowShow, UIWindowType>(this, &Q::OnFirstWindowShow);
    StopListening<MessageDefines::OnWindowClose, UIWindowType>(this, &Q::OnStartQueueWindowClose);
}

void Q::StopChangeWindowQueue() {
    if (!isListenChangeWindow) return;
    isListenChangeWindow = false;
    StopListening<MessageDefines::OnWindowShow, UIWindowType>(this, &Q::OnChangeWindowShow);
    StopListening<MessageDefines::OnWindowClose, UIWindowType>(this, &Q::OnChangeWindowClose);
}
