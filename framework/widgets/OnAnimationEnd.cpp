#include "framework/widgets/OnAnimationEnd.h"

#include <utility>

namespace {
// Cleared before the call, so a callback that sets a new one keeps it.
void RunOnce(std::function<void()>& slot) {
    if (!slot) return;
    auto run = std::exchange(slot, nullptr);
    run();
}
}  // namespace

void OnAnimationEnd::OnEnd() {
    RunOnce(action);
}

void OnAnimationEnd::OnEnd2() {
    RunOnce(action2);
}

void OnAnimationEnd::OnAnimatorEvent(engine::Animator&, const engine::AnimatorEvent& event) {
    if (event.kind != engine::AnimatorEvent::Kind::Timed) return;
    if (event.name == "OnEnd")
        OnEnd();
    else if (event.name == "OnEnd2")
        OnEnd2();
}
