/*
 * Passes a touch on the tile to the message bus and turns the tile's current transform into the
 * ball's path points.
 */
#include "modes/block/rollball/RollBallBlock.h"

#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "modes/block/rollball/rules/BallRun.h"

void RollBallBlock::OnPointerDown(engine::PointerEventData&) {
    // A tile shown without its board has nobody to tell.
    if (Messenger<int>::CheckListener(MessageDefines::OnRollBallBlockDown))
        Messenger<int>::Broadcast<MessageDefines::OnRollBallBlockDown>(id);
}

std::vector<engine::Vector3> RollBallBlock::GetBezierLocalPoints() const {
    const engine::Transform& t = gameObject()->transform();
    const engine::Vector3 c = t.localPosition(), s = t.localScale();
    const engine::Image* track = passWay.Get();
    // The turn is read from the track image, not from the tile, which itself stays unturned;
    // without a track image it counts as 0.
    const float rotation = track ? track->gameObject()->transform().localEulerZ() : 0;
    std::vector<engine::Vector3> points;
    for (const rollball::Vec2 p : rollball::TilePoints(state, {c.x, c.y}, {s.x, s.y}, rotation, width))
        points.push_back({p.x, p.y, c.z});
    return points;
}
