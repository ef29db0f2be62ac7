#pragma once
// The score strip of the pairs page: joined pairs of all, moves, the best, and the share of the
// grid covered by lines, from each score record the board sends.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "modes/line/pairs/rules/SquareLevelScoreData.h"

class SquareLevelScoreController : public engine::Cloneable<SquareLevelScoreController> {
public:
    engine::Ref<engine::Text> Flows;
    engine::Ref<engine::Text> Moves;
    engine::Ref<engine::Text> Best;
    engine::Ref<engine::Text> Paint;

    template <class V>
    void Fields(V& v) {
        v("Flows", Flows);
        v("Moves", Moves);
        v("Best", Best);
        v("Paint", Paint);
    }

    void OnScoreChange(pairs::SquareLevelScoreData data);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
