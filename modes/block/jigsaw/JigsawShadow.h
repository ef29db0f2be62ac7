#pragma once
// The drop shadow: where the dragged piece would land, snapped to the grid, in the piece's shape
// and a faint copy of its colour. Whether it lands there (inside the board, on no placed piece) is
// the rules' answer at the drop (jigsaw::JigsawBoard).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "modes/block/jigsaw/CustomMeshImage.h"

class JigsawShadow : public engine::Cloneable<JigsawShadow> {
public:
    engine::Ref<CustomMeshImage> _image;

    template <class V>
    void Fields(V& v) {
        v("_image", _image);
    }

    JigsawShadow() = default;
    JigsawShadow(const JigsawShadow& other) : Cloneable(other), _image(other._image) {}

    // Shows a piece's shape: its mesh lists, the colour and its rect's size.
    void SetData(std::shared_ptr<const CustomMeshImage::Points> vertexs,
                 std::shared_ptr<const CustomMeshImage::Points> uvs,
                 std::shared_ptr<const CustomMeshImage::Triangles> triangles, engine::Color color,
                 engine::Vector2 size);
};
