#pragma once
// The cheat panel's window (GM_Page): a close button; the cheats are GMHelper's.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIWindow.h"

class GMWindow : public engine::Cloneable<GMWindow, BaseUIWindow> {
public:
    GMWindow() = default;
    GMWindow(const GMWindow&) = default;

    engine::Ref<engine::Button> closeButton;

    template <class V>
    void Fields(V& v) {
        v("closeButton", closeButton);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
