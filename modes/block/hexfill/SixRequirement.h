#pragma once
// One hexagon of a tray piece: its image and the piece it stands for while the piece is
// available (0 while it shows empty). A touch on it asks to lift the piece.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

class SixRequirement : public engine::Cloneable<SixRequirement>, public engine::IPointerDownHandler {
public:
    template <class V>
    void Fields(V& v) {
        v("_content", _content);
    }

    void Init(const engine::SpritePtr& sprite, engine::Color color, int index_);
    void SetContent(const engine::SpritePtr& sprite, engine::Color color);
    void SetIndex(int index_) { index = index_; }
    int GetIndex() const { return index; }
    void OnPointerDown(engine::PointerEventData& e) override;

    engine::Ref<engine::Image> _content;

private:
    int index = 0;
};
