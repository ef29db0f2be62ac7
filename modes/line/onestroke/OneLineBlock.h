#pragma once
// One point of the one-stroke figure: shows the visited and unvisited looks, the current-point and
// finish effects and the hint numbers, which a point the solution passes several times shows in
// turn, one a second. Its base reports pointer events on it.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "modes/line/blocks/BaseBlock.h"

class OneLineBlock : public engine::Cloneable<OneLineBlock, BaseBlock> {
public:
    static constexpr const char* CURRENT_STATE = "yuna";  // the stroke's current point
    static constexpr const char* FINISH_STATE = "yuan2";  // the level is solved
    static constexpr double NUMBER_SECONDS = 1.0;

    engine::Ref<engine::Image> bg;       // the visited look's background, in the stroke colour
    engine::Ref<engine::Image> point;    // the unvisited dot
    engine::Ref<engine::Image> onPoint;  // the visited dot
    engine::Ref<engine::Text> text;      // the hint number
    engine::Ref<engine::Animator> eff;
    std::vector<int> pathIndex_list;  // hint numbers in the order received
    int text_index = 0;

    template <class V>
    void Fields(V& v) {
        BaseBlock::Fields(v);
        v("bg", bg);
        v("point", point);
        v("onPoint", onPoint);
        v("text", text);
        v("eff", eff);
    }

    void ClearBlock() override;
    // The one-stroke board draws no piece of line on a point.
    void SetBlock(LineDirection inLine, LineDirection outLine, int imgIndex, bool needMask,
                  bool needTipLight) override;
    using BaseBlock::Init;
    void Init(engine::Color color, int index, engine::Vector2 position, engine::Vector3 scale);
    void Set();    // visited
    void ReSet();  // unvisited; hint numbers stay
    void PlayEff1();
    void StopEff1();
    void PlayEff2();
    void showText(int index);

private:
    engine::Task CycleNumbers();
    void ShowEffect(const char* state);
    void StopNumbers();

    engine::Coroutine m_cycling;
};
