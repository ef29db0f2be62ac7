/*
 * Keeps three flags (pointer down, pointer inside, has selection) and derives the visible state
 * from them and from interactability on demand. Subclasses that override a pointer, selection,
 * enable or disable handler need to call the base version, or the flags and the tint fall behind.
 */
#pragma once
// Base of the widgets the player presses: interactable flag (combined with
// the canvas groups above), a target graphic tinted by state, and selection
// on press.
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// The tint for each state. Highlighted and selected share a default, so an untouched block shows
// no difference between a hovered widget and a selected one.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Cloneable<Selectable, UIBehaviour>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    // The widget's own flag alone. The visible state and the press handler go by IsInteractable,
    // which can be false while this is true.
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // Interactable, and allowed by every canvas group above.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return m_transition; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& c);

    SelectionState currentSelectionState() const;
    // Needs both flags: sliding off a held widget ends the pressed state and sliding back restores
    // it, since leaving clears only m_pointerInside.
    bool IsPressed() const { return m_pointerDown && m_pointerInside; }
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    template <class V>
    void Fields(V& v) {
        v("targetGraphic", m_targetGraphic);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Not virtual: a subclass method of the same name, as in Slider, hides it, and the handlers
    // here still run this one.
    void UpdateVisuals();

private:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    // The pointer's state over this widget; a copy has seen no pointer.
    NotCopied<bool> m_pointerDown;
    NotCopied<bool> m_pointerInside;
    NotCopied<bool> m_hasSelection;
};

}  // namespace engine
