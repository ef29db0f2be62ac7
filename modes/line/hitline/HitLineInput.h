#pragma once
// Reads the first touch and reports a swipe (OnHitLineInput) for every hundred units the finger
// travels; quiet while another window covers the play window.
#include "engine/core/Component.h"
#include "modes/line/hitline/rules/HitLineSwipe.h"

class HitLineInput : public engine::Cloneable<HitLineInput> {
public:
    template <class V>
    void Fields(V&) {}

    void OnChangePlayWindowCoverState(bool covered) { isCanInput = !covered; }
    bool IsCanInput() const { return isCanInput; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    hitline::HitLineSwipe swipe;
    bool isCanInput = true;
};
