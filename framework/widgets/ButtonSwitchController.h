#pragma once
// An on/off button that shows one of two pictures (the settings window's switches).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class ButtonSwitchController : public engine::Cloneable<ButtonSwitchController> {
public:
    using Listener = engine::UIEvent<>::Listener;

    engine::Ref<engine::Image> openImage;
    engine::Ref<engine::Image> closeImage;
    engine::Ref<engine::Button> button;

    void Switch(bool isOpen);
    void AddOnClickListener(const Listener& listener);
    void RemoveOnClickListener(const Listener& listener);
    void RemoveAllOnClickListeners();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("openImage", openImage);
        v("closeImage", closeImage);
        v("button", button);
    }

protected:
    void Awake() override;

private:
    engine::Button* Button();
};
