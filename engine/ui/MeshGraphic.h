#pragma once
// A graphic whose triangles, vertex colours and uvs are filled by code, in
// the rectangle's local coordinates, optionally textured. The vertex colours
// are multiplied by the graphic's colour. Subclasses may instead override
// OnPopulateMesh and mainTexture of Graphic.
#include <memory>

#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MeshGraphic : public Cloneable<MeshGraphic, Graphic> {
public:
    MeshGraphic() = default;
    MeshGraphic(const MeshGraphic&) = default;

    const UIMesh& mesh() const { return m_mesh; }
    // Indices that point past the vertices are dropped with their triangle.
    void SetMesh(UIMesh mesh);
    void ClearMesh();

    std::shared_ptr<const Texture2D> texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<const Texture2D> t);

    std::shared_ptr<const Texture2D> mainTexture() const override { return m_texture; }
    void OnPopulateMesh(UIMesh& mesh) const override;

private:
    UIMesh m_mesh;
    std::shared_ptr<const Texture2D> m_texture;
};

}  // namespace engine
