#pragma once
// Shows a one-shot effect and, with a duration above 0, hides it again that many seconds later
// (a new Play restarts the count).
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class ParticleOncePlayer : public engine::Cloneable<ParticleOncePlayer> {
public:
    float duration = 0;

    void Play();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("duration", duration);
    }

private:
    engine::Task HideLater();
};
