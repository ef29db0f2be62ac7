/*
 * Plays a start state on the active children at once, then waits for the end of the frame and
 * gives each later child its own delayed task, so the delays run side by side.
 */
#include "framework/widgets/ButtonAnimatorQueuer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace {
void PlayOn(engine::GameObject* child, const char* state) {
    if (!child) return;
    if (auto* animator = child->GetComponent<engine::Animator>()) animator->Play(state, 0, 0);
}
}  // namespace

void ButtonAnimatorQueuer::TriggerAnimator() {
    StartCoroutine(Trigger());
}

engine::Task ButtonAnimatorQueuer::Trigger() {
    for (engine::GameObject* child : gameObject()->Children())
        if (child->activeSelf()) PlayOn(child, STATE_START);
    co_await engine::EndOfFrame();
    // The list is fetched again because children may have changed during the wait.
    const std::vector<engine::GameObject*> children = gameObject()->Children();
    for (size_t i = 0; i < children.size(); ++i) {
        engine::GameObject* child = children[i];
        // Hidden children still use up an index: with a delta of 0.1 and child 1 hidden, child 2
        // still waits 0.2 seconds.
        if (!child->activeSelf()) continue;
        if (i == 0) {
            PlayOn(child, STATE_PLAY_START);
        } else {
            PlayOn(child, STATE_START);
            StartCoroutine(
                PlayStartAfter(child, static_cast<double>(animatorDeltaTime) * static_cast<double>(i)));
        }
    }
}

engine::Task ButtonAnimatorQueuer::PlayStartAfter(engine::GameObject* child, double seconds) {
    // The child is held through a Ref during the wait and read back afterwards; PlayOn ignores a
    // null.
    engine::Ref<engine::GameObject> target(child);
    co_await engine::Seconds(seconds);
    PlayOn(target.Get(), STATE_PLAY_START);
}
