#pragma once
// The beginner hand of the template "newbieTip": its hand slides along the swipe the animator's
// state teaches ("Floding_Tip1" from tip1From to tip1To, "Floding_Tip2" along tip2), once a
// cycle. The places are the template's, under the page, over the lesson's level.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class FlodingTipHand : public engine::Cloneable<FlodingTipHand> {
public:
    engine::Ref<engine::RectTransform> hand;
    engine::Vector2 tip1From{-230, 230};
    engine::Vector2 tip1To{230, 230};
    engine::Vector2 tip2From{0, 230};
    engine::Vector2 tip2To{0, -230};
    float travel = 0.6f;  // the share of a cycle the hand moves; it rests at the end for the rest

    template <class V>
    void Fields(V& v) {
        v("hand", hand);
        v("tip1From", tip1From);
        v("tip1To", tip1To);
        v("tip2From", tip2From);
        v("tip2To", tip2To);
        v("travel", travel);
    }

protected:
    void LateUpdate() override;
};
