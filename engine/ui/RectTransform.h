#pragma once
// The rectangle of a UI object: anchors in the parent's rectangle, a pivot,
// a size relative to the anchors (sizeDelta) and a position of the pivot
// relative to the anchors (anchoredPosition).
//
// The object's Transform stays the truth for position, z rotation and scale:
// anchoredPosition is read from and written to transform().localPosition, so
// code (and tweens) may move either one. When the parent's rectangle changes,
// children keep their anchoredPosition and sizeDelta and their local
// positions follow, as the engine's do. After a reparent the local position
// is kept (the object is re-anchored in its new parent); Instantiate keeps the
// copy's anchoredPosition instead.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform : public Cloneable<RectTransform, UIBehaviour> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    // The object's RectTransform, or null.
    static RectTransform* Of(const GameObject* go);
    static RectTransform* Of(const Component* c) { return c ? Of(c->gameObject()) : nullptr; }

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    // Lower-left and upper-right corner relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local coordinates (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` in from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // Axis-aligned bounds of the world corners (screen units on an overlay canvas).
    Rect worldRect() const;
    // The world position of the rectangle's centre (not of the pivot).
    Vector3 worldCenter() const;

    // The Transform's values, here for convenience.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 localScale() const;
    void SetLocalScale(Vector3 s);
    float localEulerZ() const;
    void SetLocalEulerZ(float degrees);

    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;
    // Brings the cached rectangle up to date with the parent (after a
    // reparent); getters do this by themselves.
    void ForceUpdateRectTransforms() const { Validate(); }

    void RemapReferences(const ObjectMap& map) override;
    unsigned UIRoles() const override { return kRectTransform; }

    // Where the pivot sits, in the parent's local coordinates, when
    // anchoredPosition is zero.
    static Vector2 AnchorReference(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 pivot);
    static Rect ComputeRect(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 sizeDelta);

protected:
    void OnEnable() override { Validate(); }

private:
    friend class UISystem;
    friend class CanvasWalker;
    // Assumes the parent is valid (top-down walks).
    void ValidateShallow(const RectTransform* parentRt) const;
    void Validate() const;
    const Rect& cachedRect() const { return m_rect; }
    void Apply(Vector2 anchored) const;
    void OnParentRectChanged(const Rect& oldParent, const Rect& newParent) const;
    Vector2 AnchoredFor(const Rect& parentRect) const;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};

    // Caches, kept in step with the parent.
    mutable Rect m_rect{-50, -50, 100, 100};
    mutable Rect m_parentRect{};
    mutable Ref<GameObject> m_parent;
    mutable bool m_valid = false;
    // Set on a copy's root: its anchoredPosition to keep under the new parent.
    mutable bool m_keepAnchored = false;
    mutable Vector2 m_keptAnchored{};
};

}  // namespace engine
