/*
 * Sets the hand's position each frame from the animator's current state and normalized time alone,
 * so no progress is kept between frames.
 */
#include "modes/block/folding/FlodingTipHand.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void FlodingTipHand::LateUpdate() {
    auto* animator = gameObject()->GetComponent<engine::Animator>();
    engine::RectTransform* rt = hand.Get();
    if (!animator || !rt) return;
    const std::string state = animator->CurrentStateName();
    const bool first = state == "Floding_Tip1";
    if (!first && state != "Floding_Tip2") return;
    const float cycle = animator->CurrentNormalizedTime();
    // Only the cycle's fraction counts: at 2.3 with travel 0.6, t is 0.5. The 0.01 floor avoids a
    // division by zero.
    const float t = std::clamp((cycle - std::floor(cycle)) / std::max(travel, 0.01f), 0.f, 1.f);
    // Eased, as a finger starts and stops.
    const float eased = t * t * (3 - 2 * t);
    const engine::Vector2 from = first ? tip1From : tip2From, to = first ? tip1To : tip2To;
    rt->SetAnchoredPosition(engine::Vector2::Lerp(from, to, eased));
}
