#pragma once
// The tutorial's hand: its animator plays the step's state (Escape_NewBieTip1, 2) and this moves
// the hand along the drag the step asks for, in time with the state, so the player sees which
// block to drag and which way. A state without a path leaves the hand still.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class EscapeGuideHand : public engine::Cloneable<EscapeGuideHand> {
public:
    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::Animator> animator;
    std::vector<std::string> states;  // a path per state: from its point to its point
    std::vector<engine::Vector2> from;
    std::vector<engine::Vector2> to;

    template <class V>
    void Fields(V& v) {
        v("hand", hand);
        v("animator", animator);
        v("states", states);
        v("from", from);
        v("to", to);
    }

    // Where the hand stands at normalised time t (0 to 1) of a cycle: still at the start, then the
    // drag, then still at the end.
    static engine::Vector2 PathAt(engine::Vector2 a, engine::Vector2 b, float t);

protected:
    void LateUpdate() override;
};
