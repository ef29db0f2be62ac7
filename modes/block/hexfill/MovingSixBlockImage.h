#pragma once
// One hexagon of the dragged piece: its image, in the piece's colour. The object also carries the
// collider the board's cells detect.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class MovingSixBlockImage : public engine::Cloneable<MovingSixBlockImage> {
public:
    template <class V>
    void Fields(V& v) {
        v("_content", _content);
    }
    void SetContentColor(engine::Color color) {
        if (auto* c = _content.Get()) c->SetColor(color);
    }

    engine::Ref<engine::Image> _content;
};
