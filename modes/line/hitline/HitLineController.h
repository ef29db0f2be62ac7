#pragma once
// The hit-line board on its page: lays out a level's cells and outline, turns swipes into the
// rules' slides and the brush's moves, draws each new segment as it stretches, and finishes the
// level (won or skipped): the celebration, the skip button off, and 0.9 s later the button on
// again, the settlement and OnFinishLevel.
#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "modes/line/hitline/HitLineBlock.h"
#include "modes/line/hitline/HitLinePaint.h"
#include "modes/line/hitline/rules/HitLineBoard.h"

class HitLineController : public engine::Cloneable<HitLineController> {
public:
    static constexpr const char* FINISH_CALL = "GameFinished";
    static constexpr double FINISH_DELAY = 0.9;

    engine::Ref<engine::RectTransform> playPanel;
    engine::Ref<engine::RectTransform> playContent;
    engine::Ref<HitLineBlock> blockTemplate;
    engine::Ref<HitLinePaint> linePaint;
    engine::SpritePtr fourCornerLine, twoCornerLine, threeCornerLeft, threeCornerRight;

    template <class V>
    void Fields(V& v) {
        v("playPanel", playPanel);
        v("playContent", playContent);
        v("blockTemplate", blockTemplate);
        v("linePaint", linePaint);
        v("fourCornerLine", fourCornerLine);
        v("twoCornerLine", twoCornerLine);
        v("threeCornerLeft", threeCornerLeft);
        v("threeCornerRight", threeCornerRight);
    }

    void InitGame(HitLineLevelModel level);
    void OnHitLineInput(HitLineInputStatus dir);
    void SkipCurrentLevel();
    void GameFinished();

    // The level's rules, or null before a level.
    const hitline::HitLineBoard* rules() const { return board ? &*board : nullptr; }
    HitLineBlock* GetBlock(int index) const;
    int colorIndex() const { return m_colorIndex; }
    bool needNewbieTip() const { return m_needNewbieTip; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HitLine(HitLineInputStatus dir);
    void OnBrushUpdate(const hitline::Slide& slide);
    void OnBrushEnd();
    void OnGameFinished();
    void BrushFillAll(const std::vector<hitline::Run>& runs);
    engine::SpritePtr GetLineSprite(int start, HitLineInputStatus dir) const;
    static bool CheckNeedNewbieTip();

    std::optional<hitline::HitLineBoard> board;
    std::map<int, engine::Ref<HitLineBlock>> blockdict;
    int m_colorIndex = 0;
    bool m_needNewbieTip = false;
};
