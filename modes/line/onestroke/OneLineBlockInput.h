#pragma once
// The one-stroke page's touch relay: the line boards' relay with a move event. While a touch
// that began on a point goes on, every frame in which it moved sends OnInputEnter, which drives
// the drag drawing; the marker takes the board's stroke colour at each level start.
#include "modes/line/blocks/SquareBlockInput.h"

class OneLineBlockInput : public engine::Cloneable<OneLineBlockInput, SquareBlockInput> {
public:
    template <class V>
    void Fields(V& v) {
        SquareBlockInput::Fields(v);
    }

    void OnInputEnter();
    void SetColor(engine::Color color);

protected:
    void Update() override;
};
