/*
 * Places root canvases over the screen and answers questions about canvas nesting by walking up
 * the object tree. No parent link is stored, so reparenting takes effect at the next query.
 * Enabling a canvas registers it with UISystem, and a root then sizes its rectangle at once
 * through UpdateRootRect, which SetScaleFactor also uses.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Starts at the object's parent, so a canvas never finds itself, and does not check whether the
// canvas found is enabled.
Canvas* Canvas::parentCanvas() const {
    GameObject* go = gameObject();
    for (GameObject* g = go ? go->parent() : nullptr; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return parentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

// A canvas without a parent counts as its own batch, so the climb stops before the parent pointer
// can be null. A nested canvas without override sorting under a root of order 5 returns 5.
int Canvas::renderOrder() const {
    const Canvas* c = this;
    while (!c->drawsOwnBatch()) c = c->parentCanvas();
    return c->m_sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->m_scaleFactor;
}

void Canvas::SetScaleFactor(float f) {
    // Written as a negated test so that NaN is turned away along with zero and negative factors.
    if (!(f > 0)) return;
    m_scaleFactor = f;
    if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

RectTransform* Canvas::rectTransform() const {
    GameObject* go = gameObject();
    return go ? go->GetOrAddComponent<RectTransform>() : nullptr;
}

void Canvas::ForceUpdateCanvases() {
    UISystem::Get().UpdateCanvases();
}

void Canvas::OnEnable() {
    UISystem::Get().RegisterCanvas(this);
    if (isRootCanvas()) UpdateRootRect();
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->UnregisterCanvas(this);
}

void Canvas::UpdateRootRect() {
    UISystem& ui = UISystem::Get();
    float w = static_cast<float>(ui.screenWidth()), h = static_cast<float>(ui.screenHeight());
    // An enabled scaler on the same object has the last word: its result replaces a factor stored
    // by SetScaleFactor.
    if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        m_scaleFactor = scaler->ComputeScaleFactor(w, h);
    float s = m_scaleFactor > 0 ? m_scaleFactor : 1;
    RectTransform* rt = rectTransform();
    // Skip the writes when nothing changed, so children are not disturbed every frame.
    Vector2 size{w / s, h / s};
    // With both anchors at the same point, the size delta below is the full size of the rectangle.
    // On a 1920 by 1080 screen with s = 2 it becomes 960 by 540, scaled by 2 and centred at (960,
    // 540).
    if (!(rt->anchorMin() == Vector2{0, 0}) || !(rt->anchorMax() == Vector2{0, 0}))
        rt->SetAnchors({0, 0}, {0, 0});
    if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
    Transform& t = gameObject()->transform();
    if (!(t.localScale() == Vector3{s, s, 1})) t.SetLocalScale({s, s, 1});
    if (t.localEulerZ() != 0) t.SetLocalEulerZ(0);
    Vector3 centre{w / 2, h / 2, 0};
    Vector3 p = t.position();
    if (p.x != centre.x || p.y != centre.y) t.SetPosition({centre.x, centre.y, p.z});
}

}  // namespace engine
