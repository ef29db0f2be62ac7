/*
 * Distance is measured straight from the anchor, so a finger that wanders back gives no swipe; a
 * move of (80, 70), length about 106, gives RIGHT.
 */
#include "modes/line/hitline/rules/HitLineSwipe.h"

#include <cmath>

namespace hitline {

std::optional<HitLineInputStatus> HitLineSwipe::Moved(Point p) {
    m_endPos = p;
    const float dx = m_endPos.x - m_startPos.x, dy = m_endPos.y - m_startPos.y;
    if (std::sqrt(dx * dx + dy * dy) <= DETECTION_DISTANCE) return std::nullopt;
    m_startPos = m_endPos = p;
    if (std::fabs(dy) > std::fabs(dx)) return dy > 0 ? HitLineInputStatus::UP : HitLineInputStatus::DOWN;
    return dx > 0 ? HitLineInputStatus::RIGHT : HitLineInputStatus::LEFT;
}

}  // namespace hitline
