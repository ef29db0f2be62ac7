/*
 * Holds one gesture for the whole process; Set replaces the list that a reference from Points
 * sees.
 */
#include "levels/play/HintGesture.h"

namespace {
std::vector<engine::Vector2>& Current() {
    static std::vector<engine::Vector2> points;
    return points;
}
}  // namespace

void HintGesture::Set(std::vector<engine::Vector2> points) {
    Current() = std::move(points);
}

const std::vector<engine::Vector2>& HintGesture::Points() {
    return Current();
}
