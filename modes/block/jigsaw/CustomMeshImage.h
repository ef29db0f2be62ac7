#pragma once
// The UI graphic of a jigsaw piece, its drop shadow and its hint: a textured triangle mesh whose
// lists are shared with whoever handed them over (a piece, its shadow and its hint all draw from
// the piece's own lists). Setting the mesh asks for no redraw; a change of texture, colour or size
// or an activation does, so callers set the mesh first and then one of those.
//
// A touch counts only inside the mesh's triangles, so a piece's empty corners do not take the
// touch from its neighbour.
#include <array>
#include <memory>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

class CustomMeshImage : public engine::Cloneable<CustomMeshImage, engine::Graphic> {
public:
    using Points = std::vector<engine::Vector2>;
    using Triangles = std::vector<std::array<int, 3>>;

    CustomMeshImage() = default;
    CustomMeshImage(const CustomMeshImage&) = default;

    // m_Texture when set, otherwise none: the graphic draws in plain colour.
    std::shared_ptr<const engine::Texture2D> mainTexture() const override { return m_Texture; }
    const std::shared_ptr<const engine::Texture2D>& texture() const { return m_Texture; }
    // A different texture is stored and the graphic redrawn; the same one changes nothing.
    void SetTexture(std::shared_ptr<const engine::Texture2D> texture);

    void SetMeshData(std::shared_ptr<const Points> vertexs, std::shared_ptr<const Points> uvs,
                     std::shared_ptr<const Triangles> triangles);
    const std::shared_ptr<const Points>& Vertexs() const { return vertexs; }
    const std::shared_ptr<const Triangles>& TriangleList() const { return triangles; }

    void OnPopulateMesh(engine::UIMesh& mesh) const override;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override;

protected:
    void OnEnable() override;

private:
    std::shared_ptr<const engine::Texture2D> m_Texture;
    std::shared_ptr<const Points> vertexs;
    std::shared_ptr<const Points> uvs;
    std::shared_ptr<const Triangles> triangles;
};
