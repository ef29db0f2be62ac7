#include "framework/audio/OnAniPlayAudio.h"

#include <utility>

void OnAniPlayAudio::ToPlayAudio() {
    if (!action) return;
    // Cleared before the call, so an action that sets a new one keeps it.
    auto run = std::exchange(action, nullptr);
    run();
}

void OnAniPlayAudio::OnAnimatorEvent(engine::Animator&, const engine::AnimatorEvent& event) {
    if (event.kind == engine::AnimatorEvent::Kind::Timed && event.name == "ToPlayAudio") ToPlayAudio();
}
