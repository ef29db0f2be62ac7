#pragma once
// A pressable button: its click event fires when a press and release happen
// over it while it is interactable.
#include "engine/ui/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    UIEvent<>& onClick() { return m_onClick; }
    const UIEvent<>& onClick() const { return m_onClick; }

    void OnPointerClick(PointerEventData& e) override;
    // What a click does: the listeners run, if the button is active and interactable.
    void Press();
    template <class V>
    void Fields(V& v) {
        v("onClick", m_onClick);
    }

private:
    UIEvent<> m_onClick;
};

}  // namespace engine
