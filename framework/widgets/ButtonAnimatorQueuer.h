#pragma once
// The staggered entrance of a row of buttons: every visible child plays "Start", and from the
// end of that frame child i goes on to "PlayStart" after animatorDeltaTime × i seconds.
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class ButtonAnimatorQueuer : public engine::Cloneable<ButtonAnimatorQueuer> {
public:
    static constexpr const char* STATE_START = "Start";
    static constexpr const char* STATE_PLAY_START = "PlayStart";

    float animatorDeltaTime = 0.1f;

    void TriggerAnimator();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("animatorDeltaTime", animatorDeltaTime);
    }

private:
    engine::Task Trigger();
    engine::Task PlayStartAfter(engine::GameObject* child, double seconds);
};
