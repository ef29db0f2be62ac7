#include "modes/line/hitline/rules/HitLineSwipe.h"

#include <cmath>

namespace hitline {

std::optional<HitLineInputStatus> HitLineSwipe::Moved(Point p) {
    endPos_ = p;
    const float dx = endPos_.x - startPos_.x, dy = endPos_.y - startPos_.y;
    if (std::sqrt(dx * dx + dy * dy) <= DETECTION_DISTANCE) return std::nullopt;
    startPos_ = endPos_ = p;
    if (std::fabs(dy) > std::fabs(dx)) return dy > 0 ? HitLineInputStatus::UP : HitLineInputStatus::DOWN;
    return dx > 0 ? HitLineInputStatus::RIGHT : HitLineInputStatus::LEFT;
}

}  // namespace hitline
