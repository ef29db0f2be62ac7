/*
 * Works out a UI object's rectangle from its anchors, pivot and size, and keeps the object's local
 * position in step with the parent's rectangle. The cached rectangle, parent rectangle and parent
 * are mutable state: Validate brings them up to date from the topmost rectangle down, and Apply
 * passes a changed rectangle on to the children. Setters for anchors, pivot and size first
 * validate and read the anchored position, then change the field and call Apply. RemapReferences
 * prepares the same caches on a copy.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::Of(const GameObject* go) {
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

// The pivot picks a point between the two anchors: in a parent starting at -540 with width 1080,
// anchors 0 and 0.5 and pivot 0.5 give -540 + 1080 * 0.25 = -270.
Vector2 RectTransform::AnchorReference(const Rect& pr, Vector2 amin, Vector2 amax, Vector2 pivot) {
    return {pr.x + pr.width * (amin.x + (amax.x - amin.x) * pivot.x),
            pr.y + pr.height * (amin.y + (amax.y - amin.y) * pivot.y)};
}

// The size is the span between the anchors plus sizeDelta, so a negative delta shrinks a stretched
// rectangle: parent width 1080, anchors 0 to 1 and delta -40 give 1040, starting at -520 for pivot
// 0.5.
Rect RectTransform::ComputeRect(const Rect& pr, Vector2 amin, Vector2 amax, Vector2 pivot,
                                Vector2 sizeDelta) {
    float w = pr.width * (amax.x - amin.x) + sizeDelta.x;
    float h = pr.height * (amax.y - amin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::AnchoredFor(const Rect& parentRect) const {
    Vector3 lp = gameObject()->transform().localPosition();
    Vector2 ref = AnchorReference(parentRect, m_anchorMin, m_anchorMax, m_pivot);
    return {lp.x - ref.x, lp.y - ref.y};
}

// Parents go first because ValidateShallow takes the parent's cached rectangle as it stands.
void RectTransform::Validate() const {
    if (!gameObject()) return;
    RectTransform* prt = parentRect();
    if (prt) prt->Validate();
    ValidateShallow(prt);
}

void RectTransform::ValidateShallow(const RectTransform* prt) const {
    GameObject* p = gameObject()->parent();
    Rect pr = prt ? prt->m_rect : Rect{};
    if (!m_valid || p != m_parent.Get()) {
        // New parent (or first use): re-anchor where the object stands, unless
        // this is a copy's root, which keeps its anchored position.
        Vector2 ap = m_keepAnchored ? m_keptAnchored : AnchoredFor(pr);
        m_keepAnchored = false;
        m_parent = p;
        m_parentRect = pr;
        m_valid = true;
        Apply(ap);
    } else if (!(pr == m_parentRect)) {
        Rect old = m_parentRect;
        OnParentRectChanged(old, pr);
    }
}

// The anchored position must be measured against the old rectangle, the one the local position was
// set for. With both anchors at 1, a child at x 40 in a parent from -50 to 50 has -10; when the
// parent grows to -100 to 100, it moves to 90.
void RectTransform::OnParentRectChanged(const Rect& oldParent, const Rect& newParent) const {
    Vector2 ap = AnchoredFor(oldParent);
    m_parentRect = newParent;
    Apply(ap);
}

void RectTransform::Apply(Vector2 ap) const {
    GameObject* go = gameObject();
    Rect old = m_rect;
    m_rect = ComputeRect(m_parentRect, m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta);
    Vector2 ref = AnchorReference(m_parentRect, m_anchorMin, m_anchorMax, m_pivot);
    Transform& t = go->transform();
    Vector3 lp = t.localPosition();
    t.SetLocalPosition({ref.x + ap.x, ref.y + ap.y, lp.z});
    // An unchanged rectangle ends the walk, since the children's anchors have not moved.
    if (old == m_rect) return;
    // Children keep their anchored positions against our new rectangle.
    int n = go->ChildCount();
    for (int i = 0; i < n; ++i) {
        GameObject* ch = go->GetChild(i);
        auto* crt = ch->GetComponent<RectTransform>();
        // A child that is not valid, or was last anchored under another parent, is left for its
        // own Validate to re-anchor.
        if (!crt || !crt->m_valid || crt->m_parent.Get() != go) continue;
        crt->OnParentRectChanged(old, m_rect);
    }
}

// ---- setters: keep anchoredPosition, change one thing, re-apply ----

void RectTransform::SetAnchorMin(Vector2 v) {
    Validate();
    // Read before the anchor changes: AnchoredFor uses the current anchors and pivot, so
    // afterwards the same local position would give another value.
    Vector2 ap = AnchoredFor(m_parentRect);
    m_anchorMin = v;
    Apply(ap);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Validate();
    Vector2 ap = AnchoredFor(m_parentRect);
    m_anchorMax = v;
    Apply(ap);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Validate();
    Vector2 ap = AnchoredFor(m_parentRect);
    m_anchorMin = min;
    m_anchorMax = max;
    Apply(ap);
}

void RectTransform::SetPivot(Vector2 v) {
    Validate();
    Vector2 ap = AnchoredFor(m_parentRect);
    m_pivot = v;
    Apply(ap);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Validate();
    Vector2 ap = AnchoredFor(m_parentRect);
    m_sizeDelta = v;
    Apply(ap);
}

Vector2 RectTransform::anchoredPosition() const {
    Validate();
    return AnchoredFor(m_parentRect);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Validate();
    Apply(v);
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 ap = anchoredPosition();
    return {ap.x, ap.y, gameObject()->transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Validate();
    Transform& t = gameObject()->transform();
    Vector3 lp = t.localPosition();
    // Only z changes here, because Apply writes x and y and keeps the z it finds.
    t.SetLocalPosition({lp.x, lp.y, v.z});
    Apply({v.x, v.y});
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - m_sizeDelta.x * m_pivot.x, ap.y - m_sizeDelta.y * m_pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + m_sizeDelta.x * (1 - m_pivot.x), ap.y + m_sizeDelta.y * (1 - m_pivot.y)};
}

// Moves the lower-left corner and leaves the upper-right one in place. With sizeDelta 100, pivot
// 0.5 and anchored position 0, going from -50 to -30 makes the delta 80 and the position 10, so
// the other corner stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    Vector2 ap = anchoredPosition();
    m_sizeDelta -= offset;
    Apply({ap.x + offset.x * (1 - m_pivot.x), ap.y + offset.y * (1 - m_pivot.y)});
}

// The mirror case: the lower-left corner stays, so the pivot moves by its own share of the change.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Vector2 ap = anchoredPosition();
    m_sizeDelta += offset;
    Apply({ap.x + offset.x * m_pivot.x, ap.y + offset.y * m_pivot.y});
}

Rect RectTransform::rect() const {
    Validate();
    return m_rect;
}

// Takes the anchor span off the wanted size: 1000 in a parent 1080 wide with anchors 0 to 1 needs
// a delta of -80.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Validate();
    Vector2 sd = m_sizeDelta;
    if (axis == Axis::Horizontal)
        sd.x = size - m_parentRect.width * (m_anchorMax.x - m_anchorMin.x);
    else
        sd.y = size - m_parentRect.height * (m_anchorMax.y - m_anchorMin.y);
    SetSizeDelta(sd);
}

// Both anchors of one axis go to the edge, so sizeDelta is the full size there; the other axis is
// untouched. For Right with inset 10, size 100 and pivot 0.5 the position is -60, which puts the
// right side at -10.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Validate();
    Vector2 ap = AnchoredFor(m_parentRect);
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.f : 0.f;
    if (vertical) {
        m_anchorMin.y = m_anchorMax.y = anchor;
        m_sizeDelta.y = size;
        ap.y = end ? -inset - size * (1 - m_pivot.y) : inset + size * m_pivot.y;
    } else {
        m_anchorMin.x = m_anchorMax.x = anchor;
        m_sizeDelta.x = size;
        ap.x = end ? -inset - size * (1 - m_pivot.x) : inset + size * m_pivot.x;
    }
    Apply(ap);
}

void RectTransform::GetLocalCorners(Vector3 (&c)[4]) const {
    Rect r = rect();
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 (&c)[4]) const {
    GetLocalCorners(c);
    const Transform& t = gameObject()->transform();
    for (auto& p : c) p = t.TransformPoint(p);
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // All four corners are compared because a rotation or negative scale can make any of them the
    // outermost.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector3 RectTransform::worldCenter() const {
    Rect r = rect();
    return gameObject()->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
}

Vector3 RectTransform::localPosition() const {
    Validate();
    return gameObject()->transform().localPosition();
}
void RectTransform::SetLocalPosition(Vector3 p) {
    // Settles a pending parent change first; left for later, it would shift the position set here.
    Validate();
    gameObject()->transform().SetLocalPosition(p);
}
Vector3 RectTransform::position() const {
    Validate();
    return gameObject()->transform().position();
}
void RectTransform::SetPosition(Vector3 p) {
    Validate();
    gameObject()->transform().SetPosition(p);
}
Vector3 RectTransform::localScale() const {
    return gameObject()->transform().localScale();
}
void RectTransform::SetLocalScale(Vector3 s) {
    gameObject()->transform().SetLocalScale(s);
}
float RectTransform::localEulerZ() const {
    return gameObject()->transform().localEulerZ();
}
void RectTransform::SetLocalEulerZ(float d) {
    gameObject()->transform().SetLocalEulerZ(d);
}

namespace {
// The original a copied object was made from (the map goes the other way).
const GameObject* FindOriginal(const ObjectMap& map, const GameObject* copy) {
    static thread_local const ObjectMap* last = nullptr;
    static thread_local std::unordered_map<const GameObject*, const GameObject*> reverse;
    auto lookup = [&]() -> const GameObject* {
        auto it = reverse.find(copy);
        if (it == reverse.end()) return nullptr;
        auto f = map.find(it->second);
        return f != map.end() && f->second == copy ? it->second : nullptr;
    };
    if (last == &map)
        if (const GameObject* o = lookup()) return o;
    reverse.clear();
    for (auto& [o, c] : map) reverse[c] = o;
    last = &map;
    return lookup();
}
}  // namespace

void RectTransform::RemapReferences(const ObjectMap& map) {
    const GameObject* orig = FindOriginal(map, gameObject());
    const RectTransform* ort = orig ? orig->GetComponent<RectTransform>() : nullptr;
    if (!ort) {
        m_valid = false;
        m_parent.Reset();
        return;
    }
    // Take the original's state brought up to date, not what it cached last.
    ort->Validate();
    m_rect = ort->m_rect;
    m_parentRect = ort->m_parentRect;
    GameObject* origParent = orig->parent();
    auto it = origParent ? map.find(origParent) : map.end();
    // The parent was copied too, so the caches hold under its copy. The local position is taken
    // again because Validate may have just moved the original.
    if (it != map.end()) {
        m_parent = it->second;
        m_valid = true;
        gameObject()->transform().SetLocalPosition(orig->transform().localPosition());
        return;
    }
    // The root of a copy: keep its anchored position under whatever parent it gets.
    m_keptAnchored = ort->AnchoredFor(ort->m_parentRect);
    m_keepAnchored = true;
    m_valid = false;
    m_parent.Reset();
}

}  // namespace engine
