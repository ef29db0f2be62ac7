#pragma once
// The tip window (Tip_Page): all its content is in the layout; the close button and, while the
// window is uncovered, the back key close it with its closing animation.
#include "engine/core/Object.h"
#include "framework/ui/BaseUIWindow.h"

namespace engine {
class Button;
}

class TipWindow : public engine::Cloneable<TipWindow, BaseUIWindow> {
public:
    TipWindow() = default;
    TipWindow(const TipWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> _closeBtn;

    void OnClickCloseButton();

    void OnCover() override;
    void OnRecover() override;
    void RemapReferences(const engine::ObjectMap& map) override;

protected:
    void Awake() override;
};
