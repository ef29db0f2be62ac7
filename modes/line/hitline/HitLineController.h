#pragma once
// The hit-line board on its page, on the kit's board base: lays out a level's cells and outline,
// hands swipes and skips to the rules, moves the brush and draws each new segment as it
// stretches, and carries out what the rules raise. The finish (won or skipped): the celebration,
// the skip button off, and 0.9 s later the button on again, the settlement and OnFinishLevel.
// The mode has no restart, undo or hint: the board hears none of those keys.
#include <map>
#include <optional>

#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/MessageDefines.h"
#include "modes/kit/ModeBoard.h"
#include "modes/line/hitline/HitLineBlock.h"
#include "modes/line/hitline/HitLinePaint.h"
#include "modes/line/hitline/Messages.h"
#include "modes/line/hitline/rules/HitLineBoard.h"

class HitLineController
    : public engine::Cloneable<HitLineController,
                               modes::ModeBoard<MessageDefines::StartHitLineGame, HitLineLevelModel>> {
public:
    static constexpr double FINISH_DELAY = 0.9;

    HitLineController() : Cloneable(modes::BoardProtocol{.finishSettle = FINISH_DELAY}) {}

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

    void InitGame(const HitLineLevelModel& level);
    void OnHitLineInput(HitLineInputStatus dir);
    void SkipCurrentLevel();

    // The level's rules, or null before a level.
    const hitline::HitLineBoard* rules() const { return board ? &*board : nullptr; }
    HitLineBlock* GetBlock(int index) const;
    int colorIndex() const { return m_colorIndex; }
    bool needNewbieTip() const { return board && board->needNewbieTip(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void StartLevel(const HitLineLevelModel& level) override { InitGame(level); }
    void OnCelebrate() override;
    void OnSettle() override;
    // A swipe to the right from the brush, the move the hint asks for.
    std::vector<engine::Vector2> NewbieGesture(NewBieState state) override;

private:
    // Carries out the rules' events in order; the brush's end may raise more while it runs.
    void CarryEvents();
    using BoardBase::Handle;
    void Handle(const hitline::BrushTurned& e);
    void Handle(const hitline::SlideStarted& e);
    void Handle(const hitline::RowsFilled& e);
    void Handle(const modes::Won& e);

    bool LayOut(const HitLineLevelModel& level);
    void HitLine(const hitline::Slide& slide);
    void OnBrushUpdate(const hitline::Slide& slide);
    void OnBrushEnd();
    void BrushFillAll(const std::vector<hitline::Run>& runs);
    engine::SpritePtr GetLineSprite(int start, HitLineInputStatus dir) const;

    std::optional<hitline::HitLineBoard> board;
    std::map<int, engine::Ref<HitLineBlock>> blockdict;
    int m_colorIndex = 0;
};
