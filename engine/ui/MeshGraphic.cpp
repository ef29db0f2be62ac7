/*
 * Holds a triangle mesh given by code and hands out a tinted copy when the graphic is filled.
 * Indices are checked once in SetMesh, so the stored mesh has whole triangles with valid vertices,
 * and each change marks the graphic dirty.
 */
#include "engine/ui/MeshGraphic.h"

#include "engine/core/Log.h"

namespace engine {

void MeshGraphic::SetMesh(UIMesh mesh) {
    size_t n = mesh.vertices.size();
    std::vector<int> kept;
    kept.reserve(mesh.indices.size());
    size_t dropped = 0;
    // One or two indices left over at the end form no triangle and are not kept.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        auto ok = [n](int k) { return k >= 0 && static_cast<size_t>(k) < n; };
        if (ok(a) && ok(b) && ok(c))
            kept.insert(kept.end(), {a, b, c});
        else
            ++dropped;
    }
    if (dropped || mesh.indices.size() % 3)
        Log::Warning("MeshGraphic on '" + (gameObject() ? name() : std::string("?")) +
                     "': " + std::to_string(dropped) + " triangle(s) with bad indices dropped.");
    mesh.indices = std::move(kept);
    m_mesh = std::move(mesh);
    SetVerticesDirty();
}

void MeshGraphic::ClearMesh() {
    m_mesh.Clear();
    SetVerticesDirty();
}

void MeshGraphic::SetTexture(std::shared_ptr<const Texture2D> t) {
    if (t == m_texture) return;
    m_texture = std::move(t);
    SetAllDirty();
}

void MeshGraphic::OnPopulateMesh(UIMesh& out) const {
    // The tint goes on the copy; tinting m_mesh itself would multiply the colour in again at each
    // fill.
    out = m_mesh;
    Color c = color();
    for (auto& v : out.vertices)
        v.color = {v.color.r * c.r, v.color.g * c.g, v.color.b * c.b, v.color.a * c.a};
}

}  // namespace engine
