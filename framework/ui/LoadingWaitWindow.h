#pragma once
// The network wait window (Loadingwait_Page), shown while a server request runs. It closes by
// itself when its wait animation ends, unless its owner closes it first. The owner may instead
// have it close after a stay time, or have the animation's end show the "Net_tip" toast:
//
//   auto* wait = UIManager::Instance()->ShowWindow<LoadingWaitWindow>(UIWindowType::Loadingwait_Page);
//   if (wait) wait->SetActionOnClose([this] { OnWaitingClose(); }, 5);
//
// The on-close action runs once at whichever close comes first; an owner whose request
// succeeded calls ClearOnCloseAction before closing the window.
#include <functional>

#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/widgets/OnAnimationEnd.h"

class LoadingWaitWindow : public engine::Cloneable<LoadingWaitWindow, BaseUIWindow> {
public:
    static constexpr const char* NET_TIP_TERM = "Net_tip";

    // The relay of the wait animation's end, on the animator's object; set with the layout.
    engine::Ref<OnAnimationEnd> animationEnd;
    // Set at run time; a copy starts without one.
    engine::NotCopied<std::function<void()>> endAction;

    // Keeps the action; stops the pending close; with a stay time above 0 closes after it.
    void SetActionOnClose(std::function<void()> action, float stayTime);
    // The end of the animation closes the window and shows the "Net_tip" toast.
    void SetNetOverTimeTip();
    void ClearOnCloseAction();
    // Goes up at every showing and every new close rule: an owner that noted it knows the
    // window it waits on is still its own.
    int Showing() const { return m_showing; }

    void OnShow() override;
    void OnClose() override;
    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("animationEnd", animationEnd);
    }

protected:
    void Awake() override;

private:
    engine::Task CloseAfter(float seconds);
    engine::NotCopied<int, 0> m_showing;
};
