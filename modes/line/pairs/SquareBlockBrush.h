#pragma once
// The terminal sprites of the pairs cells, by colour index.
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/Sprite.h"

class SquareBlockBrush : public engine::Cloneable<SquareBlockBrush> {
public:
    std::vector<engine::SpritePtr> brush;

    template <class V>
    void Fields(V& v) {
        v("brush", brush);
    }

    // Null for an index the list does not hold.
    engine::SpritePtr GetBrushSprite(int index) const {
        return index >= 0 && index < static_cast<int>(brush.size()) ? brush[index] : nullptr;
    }
};
