#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging
// (the content follows the finger), optionally gliding on with inertia and
// springing back (Elastic) or held (Clamped) at its edges. The normalised
// position is 0 at the left / bottom and 1 at the right / top. Value-changed
// fires in the frame's late update whenever the content or the bounds moved.
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ScrollRect : public Cloneable<ScrollRect, UIBehaviour>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return m_content.Get(); }
    void SetContent(RectTransform* r) { m_content = r; }
    // The viewport; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* r) { m_viewport = r; }
    RectTransform* viewRect() const;

    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    MovementType movementType() const { return m_movementType; }
    void SetMovementType(MovementType t) { m_movementType = t; }
    float elasticity() const { return m_elasticity; }
    void SetElasticity(float e) { m_elasticity = e; }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float r) { m_decelerationRate = r; }
    float scrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float s) { m_scrollSensitivity = s; }

    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool dragging() const { return m_dragging; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    UIEvent<Vector2>& onValueChanged() { return m_onValueChanged; }

    // Handlers; subclasses that extend them call these.
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        v("content", m_content);
        v("viewport", m_viewport);
        v("onValueChanged", m_onValueChanged);
    }

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetContentAnchoredPosition(Vector2 position);

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1;
    UIEvent<Vector2> m_onValueChanged;

    // The motion under way and the bounds last measured; a copy starts at rest and measures its own.
    NotCopied<Vector2> m_velocity;
    NotCopied<bool> m_dragging;
    NotCopied<bool> m_scrolling;
    NotCopied<Vector2> m_pointerStartLocalCursor;
    NotCopied<Vector2> m_contentStartPosition;
    mutable NotCopied<Bounds> m_viewBounds, m_contentBounds;
    NotCopied<Bounds> m_prevViewBounds, m_prevContentBounds;
    NotCopied<Vector2> m_prevPosition;
    NotCopied<bool> m_hasPrev;
};

}  // namespace engine
