#pragma once
// One tile of the roll-ball board: its background and track images, which the board sets by the
// tile's code, and the pointer down on it, reported with its id (OnRollBallBlockDown, 84). It holds
// no rule; a touch on a tile that cannot move is reported too, and the board ignores it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

class RollBallBlock : public engine::Cloneable<RollBallBlock>, public engine::IPointerDownHandler {
public:
    float width = 0;  // the template's design size
    float height = 0;
    engine::Ref<engine::Image> passWay;  // the track, turned by the code
    engine::Ref<engine::Image> bg;

    int id = -1;     // the cell it starts on
    int state = -1;  // its code
    int pos = -1;    // the cell it stands on now

    template <class V>
    void Fields(V& v) {
        v("width", width);
        v("height", height);
        v("passWay", passWay);
        v("bg", bg);
    }

    void OnPointerDown(engine::PointerEventData& e) override;

    // The points the ball follows through the tile, in its parent's space, from its place, scale
    // and the turn of its track image.
    std::vector<engine::Vector3> GetBezierLocalPoints() const;
};
