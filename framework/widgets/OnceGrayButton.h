#pragma once
// A button that can be greyed out: disabled, it takes no presses and shows its mask.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class OnceGrayButton : public engine::Cloneable<OnceGrayButton> {
public:
    using Listener = engine::UIEvent<>::Listener;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> mask;

    void Enable();
    void Disable();
    void AddButtonListener(const Listener& listener);
    void RemoveButtonListener(const Listener& listener);
    void RemoveButtonAllListener();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("mask", mask);
    }
};
