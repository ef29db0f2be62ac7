#pragma once
// The lucky wheel's window (Discspinning_Page): a watched video starts the wheel, "stop" eases
// it to a slot drawn by weight, and the slot's gold is paid through the reward popup, whose
// confirm also closes this window. It cannot be closed while the wheel turns.
#include "ads/AdResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIWindow.h"
#include "rewards/wheel/DiscspinningController.h"

class DiscspinningWindow : public engine::Cloneable<DiscspinningWindow, BaseUIWindow> {
public:
    DiscspinningWindow() { AnswerBackKey(&DiscspinningWindow::OnClickClose); }
    DiscspinningWindow(const DiscspinningWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> videoButton;
    engine::Ref<engine::Button> stopButton;
    engine::Ref<DiscspinningController> controller;
    engine::Ref<engine::GameObject> decoration;

    engine::NotCopied<bool, true> canClose;

    void OnShow() override;
    void OnClickVideo();
    void OnClickStop();
    void OnClickClose();
    void OnVideoResult(AdResult result);
    // The wheel has rested on `itemId`.
    void OnWheelStopped(const std::string& itemId);

    template <class V>
    void Fields(V& v) {
        v("closeButton", closeButton);
        v("videoButton", videoButton);
        v("stopButton", stopButton);
        v("controller", controller);
        v("decoration", decoration);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(engine::Button* button, bool shown);
};
