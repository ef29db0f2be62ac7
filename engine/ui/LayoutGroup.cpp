/*
 * Gives layout groups their shared parts: collecting children, storing measured totals and turning
 * alignment into positions. The horizontal measuring step fills the child list that later steps of
 * the pass read, so it has to run first. Totals are kept per axis, 0 for x and 1 for y.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    return gameObject() ? gameObject()->GetOrAddComponent<RectTransform>() : nullptr;
}

void LayoutGroup::OnEnable() {
    UISystem::Get().AddLayoutController(1);
}

void LayoutGroup::OnDisable() {
    // Find may return null, in which case there is no count left to lower.
    if (UISystem* ui = UISystem::Find()) ui->AddLayoutController(-1);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    GameObject* go = gameObject();
    int n = go->ChildCount();
    for (int i = 0; i < n; ++i) {
        GameObject* ch = go->GetChild(i);
        if (!ch->activeInHierarchy()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        bool ignore = false;
        for (auto& c : ch->Components()) {
            auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get());
            // One active ignorer among the child's components is enough to leave it out.
            if (ig && c->isActiveAndEnabled() && ig->ignoreLayout()) ignore = true;
        }
        if (!ignore) m_rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    m_totalMin[axis] = min;
    m_totalPreferred[axis] = preferred;
    m_totalFlexible[axis] = flexible;
}

// Reads the anchor as a cell of a three-column grid and returns 0, 0.5 or 1. Value 5 gives 5 % 3 =
// 2, so 1 along x, and 5 / 3 = 1, so 0.5 along y; the integer division is intended.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(m_childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    // Width 200, padding 10 on both sides and content 100 leave 80; centred, the start is 10 + 40
    // = 50. Content too large makes this negative, and centred content then spills over both
    // sides.
    float surplus = available - required;
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    if (!child) return;
    float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size, scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor) {
    if (!child) return;
    // With both anchors on one point, sizeDelta is the size itself and positions count from the
    // parent's top-left corner.
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child->sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    child->SetSizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    Vector2 pivot = child->pivot();
    // Moves from the child's edge to its pivot. For pos 10, size 40 and a pivot of 0.5, x is 30
    // and y is -30, since y points up while pos counts down. The scale affects only this offset,
    // not the stored size.
    if (axis == 0)
        ap.x = pos + size * pivot.x * scaleFactor;
    else
        ap.y = -pos - size * (1 - pivot.y) * scaleFactor;
    child->SetAnchoredPosition(ap);
}

}  // namespace engine
