/*
 * Builds a graphic's default quad and keeps its colour, tint and material, raising the version on
 * changes so that cached meshes can be seen as stale. Colour and tint are stored apart and
 * multiplied in drawColor, so a state tint never overwrites the set colour. Setting an equal
 * colour or tint leaves the version alone; setting a material always raises it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIMesh::AddQuad(Vector2 min, Vector2 max, Color color, Rect uv) {
    int a = AddVertex({min.x, min.y}, color, {uv.xMin(), uv.yMin()});
    int b = AddVertex({min.x, max.y}, color, {uv.xMin(), uv.yMax()});
    int c = AddVertex({max.x, max.y}, color, {uv.xMax(), uv.yMax()});
    int d = AddVertex({max.x, min.y}, color, {uv.xMax(), uv.yMin()});
    AddTriangle(a, b, c);
    AddTriangle(c, d, a);
}

void Graphic::SetColor(Color c) {
    if (c == m_color) return;
    m_color = c;
    SetVerticesDirty();
}

void Graphic::SetMaterial(Material material) {
    m_material = std::move(material);
    SetMaterialDirty();
}

void Graphic::SetAlpha(float a) {
    Color c = m_color;
    c.a = a;
    // Goes through the virtual SetColor, so a subclass override also sees alpha changes.
    SetColor(c);
}

RectTransform* Graphic::rectTransform() const {
    GameObject* go = gameObject();
    if (!go) return nullptr;
    return go->GetOrAddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    GameObject* go = gameObject();
    return go ? go->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::CrossFadeColor(Color target, float /*duration*/, bool /*ignoreTimeScale*/, bool useAlpha) {
    Color t = target;
    // Without useAlpha the tint keeps its present alpha, so an earlier CrossFadeAlpha survives.
    if (!useAlpha) t.a = m_tint.a;
    if (t == m_tint) return;
    m_tint = t;
    SetVerticesDirty();
}

void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) {
    if (alpha == m_tint.a) return;
    m_tint.a = alpha;
    SetVerticesDirty();
}

Color Graphic::drawColor() const {
    return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a};
}

void Graphic::OnPopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, m_color);
}

void Graphic::Awake() {
    // Called for its side effect: it adds the RectTransform when the object has none.
    rectTransform();
}

}  // namespace engine
