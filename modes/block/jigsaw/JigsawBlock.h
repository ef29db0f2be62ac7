#pragma once
// One jigsaw piece on the page: a copy of the piece template under the pieces' panel, its picture
// layer (the level's picture on the piece's mesh) under its coloured layer, shown where the rules
// (jigsaw::JigsawBoard) put it: in the tray at its tray scale, on the board or under the finger,
// drawn above the others while it moves. A touch down on it sends OnPressJigsawBlcok (67).
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "modes/block/jigsaw/CustomMeshImage.h"
#include "modes/block/jigsaw/rules/JigsawBoard.h"

class JigsawBlock : public engine::Cloneable<JigsawBlock>, public engine::IPointerDownHandler {
public:
    engine::Ref<CustomMeshImage> _imagePicture;
    engine::Ref<CustomMeshImage> _imageBlock;
    engine::Ref<engine::Animator> _animator;

    template <class V>
    void Fields(V& v) {
        v("_imagePicture", _imagePicture);
        v("_imageBlock", _imageBlock);
        v("_animator", _animator);
    }

    JigsawBlock() = default;
    JigsawBlock(const JigsawBlock& other)
        : Cloneable(other),
          _imagePicture(other._imagePicture),
          _imageBlock(other._imageBlock),
          _animator(other._animator) {}

    // Sets the piece up for a level: its mesh on both layers, its colour and the level's picture.
    void Init(const jigsaw::Piece& piece, engine::Color color,
              std::shared_ptr<const engine::Texture2D> picture);
    // Shows the piece where the rules have it.
    void Show(const jigsaw::Piece& piece);
    // The pass animation after a win, `time` seconds from now.
    void PlayAnimation(float time);

    int blockID() const { return m_blockID; }
    engine::Color color() const { return m_color; }
    const std::shared_ptr<const CustomMeshImage::Points>& Vertexs() const { return m_vertexs; }
    const std::shared_ptr<const CustomMeshImage::Points>& Uvs() const { return m_uvs; }
    const std::shared_ptr<const CustomMeshImage::Triangles>& Triangles() const { return m_triangles; }

    void OnPointerDown(engine::PointerEventData&) override;

private:
    engine::Task Pass(float time);

    int m_blockID = -1;
    engine::Color m_color;
    std::shared_ptr<const CustomMeshImage::Points> m_vertexs;
    std::shared_ptr<const CustomMeshImage::Points> m_uvs;
    std::shared_ptr<const CustomMeshImage::Triangles> m_triangles;
};
