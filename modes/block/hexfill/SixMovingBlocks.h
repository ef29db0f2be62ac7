#pragma once
// The dragged piece: a copy of a piece at board size that follows the finger, one hexagon image
// (with its collider) per cell, growing from the scale it was lifted at towards full size.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "modes/block/hexfill/MovingSixBlockImage.h"
#include "modes/block/hexfill/rules/SixPieces.h"

class SixMovingBlocks : public engine::Cloneable<SixMovingBlocks> {
public:
    template <class V>
    void Fields(V& v) {
        v("_panel", _panel);
        v("_six", _six);
        v("_parentRectTransform", _parentRectTransform);
    }

    void SetBlocks(int index, const std::vector<hexfill::Cell>& sixs, const std::array<int, 4>& maxMinData,
                   engine::Color color);
    void SetLocalPosition(float offsetNum, engine::Vector2 mouseLocalPos);
    int GetMovingIndex() const { return index; }
    engine::RectTransform* GetParentRectTransform() const { return _parentRectTransform.Get(); }
    // The hexagon of the piece's first cell, null while none is shown.
    engine::GameObject* FirstHexagon() const;

    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<MovingSixBlockImage> _six;
    engine::Ref<engine::RectTransform> _parentRectTransform;

private:
    int index = 0;
};
