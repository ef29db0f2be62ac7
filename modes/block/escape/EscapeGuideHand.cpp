/*
 * Moves the tutorial hand along the path that belongs to the animator's current state, after the
 * animation has updated.
 */
#include "modes/block/escape/EscapeGuideHand.h"

#include <algorithm>
#include <cmath>

engine::Vector2 EscapeGuideHand::PathAt(engine::Vector2 a, engine::Vector2 b, float t) {
    // Pressed for the first fifth, dragged until three quarters, held to the end.
    const float u = std::clamp((t - 0.2f) / 0.55f, 0.f, 1.f);
    // Smooth start and stop: t = 0.3375 gives u = 0.25 and eased = 0.15625, so the hand has
    // covered about a sixth of the way.
    const float eased = u * u * (3 - 2 * u);
    return {a.x + (b.x - a.x) * eased, a.y + (b.y - a.y) * eased};
}

void EscapeGuideHand::LateUpdate() {
    engine::Animator* anim = animator.Get();
    engine::RectTransform* rt = hand.Get();
    if (!anim || !rt) return;
    const std::string state = anim->CurrentStateName();
    // Bounded by the shortest list, so a state lacking either end point is ignored.
    for (size_t i = 0; i < states.size() && i < from.size() && i < to.size(); ++i) {
        if (states[i] != state) continue;
        const float t = anim->CurrentNormalizedTime();
        // The whole part counts finished loops: 2.3 becomes 0.3.
        rt->SetAnchoredPosition(PathAt(from[i], to[i], t - std::floor(t)));
        return;
    }
}
