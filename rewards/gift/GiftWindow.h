#pragma once
// The free gift's window (Gift_Page): a watched video pays one hint item through the reward
// popup, after this window has closed.
#include "ads/AdResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIWindow.h"

class GiftWindow : public engine::Cloneable<GiftWindow, BaseUIWindow> {
public:
    GiftWindow() { AnswerBackKey(&GiftWindow::OnClickClose); }
    GiftWindow(const GiftWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> watchAd;
    engine::Ref<engine::GameObject> decoration;

    void OnShow() override;
    void OnClickWatch();
    void OnClickClose();
    void OnVideoResult(AdResult result);

    template <class V>
    void Fields(V& v) {
        v("closeButton", closeButton);
        v("watchAd", watchAd);
        v("decoration", decoration);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
