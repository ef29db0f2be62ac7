#pragma once
// Base of everything a canvas draws: a colour with alpha, whether it is a
// raycast target, and the triangles it fills (in its rectangle's local
// coordinates). A graphic is drawn and hit only under a Canvas.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;
struct Texture2D;

struct UIVertex {
    Vector2 position;  // local to the graphic's rectangle
    Color color;
    Vector2 uv;
};

// Triangles of one graphic.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int AddVertex(Vector2 position, Color color, Vector2 uv) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // A quad from its lower-left and upper-right corners, with a uv rectangle.
    void AddQuad(Vector2 min, Vector2 max, Color color, Rect uv = {0, 0, 1, 1});
};

class Graphic : public UIBehaviour {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    Color color() const { return m_color; }
    virtual void SetColor(Color c);
    float alpha() const { return m_color.a; }
    void SetAlpha(float a);

    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // The object's RectTransform; one is added when missing.
    RectTransform* rectTransform() const;
    // The nearest Canvas at or above the object, or null (then nothing is drawn).
    Canvas* canvas() const;

    // A tint applied on top of the colour, as selectables and toggles use it
    // for their states. Changes at once: the duration is not animated here.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color crossFadeColor() const { return m_tint; }
    // Colour times tint: what the graphic draws with before canvas groups.
    Color drawColor() const;

    // Its material: null until one is set (a layout's "material" lists its texture properties).
    // Each graphic has its own; copies of the object copy it.
    Material* material() { return m_material ? &*m_material : nullptr; }
    const Material* material() const { return m_material ? &*m_material : nullptr; }
    void SetMaterial(Material material);

    // The texture drawn on the triangles; null draws plain colour.
    virtual std::shared_ptr<const Texture2D> mainTexture() const { return nullptr; }
    // Fills the triangles in local coordinates. The default is the rectangle in the colour.
    virtual void OnPopulateMesh(UIMesh& mesh) const;
    // A further hit test after the rectangle contains the point (screen units).
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }

    // Marks the graphic as changed; a renderer that caches meshes compares versions.
    void SetAllDirty() { ++m_version; }
    void SetVerticesDirty() { ++m_version; }
    void SetMaterialDirty() { ++m_version; }
    void SetLayoutDirty() {}
    uint64_t version() const { return m_version; }

    // Draw index among all graphics at the last walk of the canvases; -1 when not drawn.
    int depth() const { return m_depth; }

    unsigned UIRoles() const override { return kGraphic; }

protected:
    void Awake() override;

private:
    friend class CanvasWalker;
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    Color m_tint = Color::White();
    uint64_t m_version = 0;
    mutable int m_depth = -1;
    std::optional<Material> m_material;
};

}  // namespace engine
