/*
 * Gives the shadow a piece's shape by handing shared, read-only mesh lists to the image and
 * resizing the object's own rect; each half is skipped when its component is not there, so either
 * works without the other.
 */
#include "modes/block/jigsaw/JigsawShadow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void JigsawShadow::SetData(std::shared_ptr<const CustomMeshImage::Points> vertexs,
                           std::shared_ptr<const CustomMeshImage::Points> uvs,
                           std::shared_ptr<const CustomMeshImage::Triangles> triangles, engine::Color color,
                           engine::Vector2 size) {
    if (auto* image = _image.Get()) {
        image->SetMeshData(std::move(vertexs), std::move(uvs), std::move(triangles));
        image->SetColor(color);
        image->SetAllDirty();
    }
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->SetSizeDelta(size);
}
