/*
 * Draws a triangle mesh held in shared vertex, uv and index lists, and tests touches against those
 * same triangles. SetMeshData only swaps the lists; the new mesh appears once a dirty mark, from
 * SetTexture, OnEnable or a caller, leads to OnPopulateMesh. Drawing and touch test both skip
 * triangles with an index outside the vertex list.
 */
#include "modes/block/jigsaw/CustomMeshImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

void CustomMeshImage::SetTexture(std::shared_ptr<const engine::Texture2D> texture) {
    if (texture == m_Texture) return;
    m_Texture = std::move(texture);
    SetAllDirty();
}

void CustomMeshImage::SetMeshData(std::shared_ptr<const Points> v, std::shared_ptr<const Points> uv,
                                  std::shared_ptr<const Triangles> t) {
    vertexs = std::move(v);
    uvs = std::move(uv);
    triangles = std::move(t);
}

void CustomMeshImage::OnEnable() {
    Graphic::OnEnable();
    SetAllDirty();
}

void CustomMeshImage::OnPopulateMesh(engine::UIMesh& mesh) const {
    mesh.Clear();
    if (!vertexs || !uvs || !triangles) return;
    const engine::Color c = color();
    const size_t n = vertexs->size();
    for (size_t i = 0; i < n; ++i) {
        // A texture's uv space is the whole picture: the texel scale of an ordinary one is 1.
        const engine::Vector2 uv = i < uvs->size() ? (*uvs)[i] : engine::Vector2{};
        // A vertex past the end of a shorter uv list gets the default uv, so the triangle indices
        // still match.
        mesh.AddVertex((*vertexs)[i], c, uv);
    }
    for (const auto& t : *triangles) {
        bool inside = true;
        for (int k : t) inside = inside && k >= 0 && static_cast<size_t>(k) < n;
        if (inside) mesh.AddTriangle(t[0], t[1], t[2]);
    }
}

bool CustomMeshImage::IsRaycastLocationValid(engine::Vector2 screenPoint) const {
    if (!vertexs || !triangles) return false;
    engine::Vector2 p;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, p))
        return false;
    // Positive when q lies left of the line from a to b, negative when right, zero on it: a (0,0),
    // b (2,0), q (1,1) gives 2 * 1 - 0 * 1 = 2.
    auto side = [](engine::Vector2 a, engine::Vector2 b, engine::Vector2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    const size_t n = vertexs->size();
    for (const auto& t : *triangles) {
        if (t[0] < 0 || t[1] < 0 || t[2] < 0 || static_cast<size_t>(t[0]) >= n ||
            static_cast<size_t>(t[1]) >= n || static_cast<size_t>(t[2]) >= n)
            continue;
        const engine::Vector2 a = (*vertexs)[t[0]], b = (*vertexs)[t[1]], c = (*vertexs)[t[2]];
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // Only mixed signs mean outside, so either winding works and a point on an edge counts as
        // a hit.
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}
