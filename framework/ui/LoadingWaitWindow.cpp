/*
 * Closes the wait window at the first of its rules to fire: the end of the animation, a stay time
 * or a call from outside. OnShow puts the plain close back into the relay, so SetNetOverTimeTip
 * has to come after the showing. SetActionOnClose leaves the relay alone: with a stay time of 5,
 * an animation ending after 3 seconds still closes at 3.
 */
#include "framework/ui/LoadingWaitWindow.h"

#include <utility>

#include "engine/core/Log.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/OnAnimationEnd.h"

void LoadingWaitWindow::Awake() {
    BaseUIWindow::Awake();
    if (!animationEnd)
        engine::Log::Error(
            "LoadingWaitWindow: the layout names no animationEnd relay; the window closes only when told");
}

void LoadingWaitWindow::OnShow() {
    BaseUIWindow::OnShow();
    m_showing = m_showing + 1;
    if (auto* relay = animationEnd.Get()) relay->action = [this] { CloseSelf(); };
}

void LoadingWaitWindow::SetActionOnClose(std::function<void()> action, float stayTime) {
    endAction = std::move(action);
    m_showing = m_showing + 1;
    // An earlier stay time would otherwise close the window too soon.
    StopAllCoroutines();
    if (stayTime > 0) StartCoroutine(CloseAfter(stayTime));
}

engine::Task LoadingWaitWindow::CloseAfter(float seconds) {
    co_await engine::Seconds(seconds);
    CloseSelf();
}

void LoadingWaitWindow::SetNetOverTimeTip() {
    m_showing = m_showing + 1;
    auto* relay = animationEnd.Get();
    if (!relay) return;
    relay->action = [this] {
        CloseSelf();
        const std::string tip = LanguagesController::Instance()->GetTermTranslation(NET_TIP_TERM);
        if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
            toast->UpdateWindow(tip);
    };
}

void LoadingWaitWindow::ClearOnCloseAction() {
    endAction = nullptr;
}

void LoadingWaitWindow::OnClose() {
    BaseUIWindow::OnClose();
    StopAllCoroutines();
    // Emptied before the call, so that a close made by the action cannot run it twice.
    if (auto action = std::exchange(endAction, nullptr)) action();
}
