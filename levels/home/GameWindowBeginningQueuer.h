#pragma once
// The start-up popup queue: holds touch input back from its creation until the home window has
// been on screen for one frame, then greets the player with the popups of the start queue one
// at a time (each waits until the one before has closed). In this game the only one is the
// continue popup, at most once per process. A second queue runs whenever the home window or a
// line-mode page comes to the front; it has nothing to show yet.
//
// The game controller sits above this library, so it hands the queue what it needs through
// Hooks() when it is created; an unset hook leaves input alone and reads as false.
#include <functional>
#include <vector>

#include "engine/core/Task.h"
#include "framework/singleton/MonoSingleton.h"
#include "framework/ui/UIWindowType.h"
#include "levels/types/GameType.h"

class GameWindowBeginningQueuer : public tarvolen::MonoSingleton<GameWindowBeginningQueuer> {
public:
    struct GameHooks {
        std::function<void(bool isOpen)> SwitchEventSystems;
        std::function<bool()> bShowGuidance;  // the tutorial is unfinished
        std::function<bool()> isFirstLogin;   // no stored record of the player at start
    };
    static GameHooks& Hooks();

    std::vector<BeginEvent> checkQueue = {BeginEvent::SignIn, BeginEvent::LastPlay};
    std::vector<BeginEvent> checkQueueForChangeWindow = {BeginEvent::SignIn};
    std::vector<BeginEvent> handedList;
    UIWindowType waitForClose = UIWindowType::None;
    bool isListenChangeWindow = false;

    void OnFirstWindowShow(UIWindowType type);
    void OnStartQueueWindowClose(UIWindowType type);
    void OnChangeWindowShow(UIWindowType type);
    void OnChangeWindowClose(UIWindowType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RunStartQueue();
    void RunChangeWindowQueue();
    void RunQueue(const std::vector<BeginEvent>& queue);
    void HandleEvent(BeginEvent event);
    bool AllHanded(const std::vector<BeginEvent>& queue) const;
    void StopStartQueue();
    void StopChangeWindowQueue();
    engine::Task AfterFirstShow();
    engine::Task AfterChangeWindow(UIWindowType type);

    bool m_listenStart = false;
};
