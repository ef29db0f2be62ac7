/*
 * Shows one puzzle piece. Init copies the piece's mesh into shared lists, hands the same lists to
 * both image layers and ends with Show, which sets scale and place and is meant to be called again
 * whenever the piece changes. A touch down broadcasts the id kept by Init, and PlayAnimation
 * switches on the animator that Init switched off.
 */
#include "modes/block/jigsaw/JigsawBlock.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"

namespace {

engine::Vector2 V(jigsaw::Vec2 p) {
    return {p.x, p.y};
}

}  // namespace

void JigsawBlock::Init(const jigsaw::Piece& piece, engine::Color color,
                       std::shared_ptr<const engine::Texture2D> picture) {
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
    gameObject()->SetName(std::to_string(piece.id));
    // A fixed piece gets -1, which OnPointerDown does not broadcast, so pressing it starts no
    // drag.
    m_blockID = piece.fixed ? -1 : piece.id;
    m_color = color;
    auto vertexs = std::make_shared<CustomMeshImage::Points>();
    auto uvs = std::make_shared<CustomMeshImage::Points>();
    for (auto p : piece.mesh.vertexs) vertexs->push_back(V(p));
    for (auto p : piece.mesh.uvs) uvs->push_back(V(p));
    m_vertexs = std::move(vertexs);
    m_uvs = std::move(uvs);
    m_triangles = std::make_shared<CustomMeshImage::Triangles>(piece.mesh.triangles);
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->SetSizeDelta(V(piece.mesh.size));
    // The mesh first, then what makes the layers draw it anew.
    if (auto* block = _imageBlock.Get()) {
        block->SetMeshData(m_vertexs, m_uvs, m_triangles);
        block->SetColor(color);
        block->SetAllDirty();
    }
    if (auto* image = _imagePicture.Get()) {
        image->SetMeshData(m_vertexs, m_uvs, m_triangles);
        image->SetTexture(std::move(picture));
        image->SetAllDirty();
    }
    Show(piece);
}

void JigsawBlock::Show(const jigsaw::Piece& piece) {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return;
    // In the tray a piece has 0.7 of its scaleNum, so 0.5 gives 0.35; in the other states it has
    // full size.
    const float k =
        piece.state == jigsaw::JigsawBlockState::InDwonArea ? static_cast<float>(0.7 * piece.scaleNum) : 1.f;
    rt->SetLocalScale({k, k, k});
    rt->SetAnchoredPosition(V(piece.position));
    if (piece.state == jigsaw::JigsawBlockState::Moving) gameObject()->transform().SetAsLastSibling();
}

void JigsawBlock::PlayAnimation(float time) {
    StartCoroutine(Pass(time));
}

engine::Task JigsawBlock::Pass(float time) {
    // The caller goes on at once while this waits; the animator is looked up only afterwards, as
    // it may be gone by then.
    co_await engine::Seconds(time);
    if (auto* animator = _animator.Get()) animator->SetEnabled(true);
}

void JigsawBlock::OnPointerDown(engine::PointerEventData&) {
    engine::Log::Info("OnPointerDown ID:" + std::to_string(m_blockID));
    if (m_blockID >= 0) Messenger<int>::Broadcast<MessageDefines::OnPressJigsawBlcok>(m_blockID);
}
