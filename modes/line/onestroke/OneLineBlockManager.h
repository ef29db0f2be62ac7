#pragma once
// The one-stroke board on its page: builds the level's points, lines and arrows from pooled
// templates, feeds the touch relay's input (with the finger in board coordinates) to the rules
// (onestroke::OneLineBoard), redraws points and lines from their state and carries out what they
// raise; 0.5 s after the last segment the fireworks, 0.9 s later the settlement and OnFinishLevel
// with 0. The page's keys and the finish are the board base's.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "modes/kit/ModeBoard.h"
#include "modes/line/common/InputState.h"
#include "modes/line/onestroke/Messages.h"
#include "modes/line/onestroke/OneLineBlock.h"
#include "modes/line/onestroke/OneLine_line.h"
#include "modes/line/onestroke/rules/OneLineBoard.h"

class OneLineBlockManager
    : public engine::Cloneable<OneLineBlockManager, modes::ModeBoard<MessageDefines::OnStarOneLine,
                                                                     onestroke::OneLineLevelModel, int>> {
public:
    static constexpr double FINISH_DELAY = 0.5;  // from the last segment to the fireworks
    static constexpr double SETTLE_DELAY = 0.9;  // from the fireworks to the settlement

    OneLineBlockManager()
        : Cloneable(modes::BoardProtocol{.restart = true,
                                         .undo = true,
                                         .hint = true,
                                         .finishLead = FINISH_DELAY,
                                         .finishSettle = SETTLE_DELAY}) {}

    std::vector<engine::Color> colors;  // stroke colours; the last is that of undrawn lines
    engine::Ref<OneLineBlock> block;    // the point template
    engine::Ref<OneLine_line> line;     // the line template
    engine::Ref<engine::GameObject> blockPanel;
    engine::Ref<engine::GameObject> linePanel;
    engine::Ref<engine::GameObject> arrowPanel;
    engine::Ref<OneLine_line> clickLine;  // the drag preview
    engine::Ref<engine::GameObject> arrow;
    // The figure is scaled and centred to fill the board (FitToBoard); off, points sit where the
    // level puts them.
    bool fitFigure = false;

    std::vector<engine::Ref<engine::GameObject>> blockPool, linePool, arrowPool;
    std::vector<engine::Ref<OneLineBlock>> block_list;
    std::vector<engine::Ref<OneLine_line>> line_list;  // by traversal; a double line's passes share one
    int colorIndex = 0;

    template <class V>
    void Fields(V& v) {
        v("colors", colors);
        v("block", block);
        v("line", line);
        v("blockPanel", blockPanel);
        v("linePanel", linePanel);
        v("arrowPanel", arrowPanel);
        v("clickLine", clickLine);
        v("arrow", arrow);
        v("fitFigure", fitFigure);
    }

    void InitBlock(const onestroke::OneLineLevelModel& model, int best);
    void OnPostSquareInput(InputState input, int blockID);
    void GiveTip();
    void ResetBlocks();
    void RestoreBlcoks();

    const onestroke::OneLineBoard& rules() const { return board; }
    engine::Color StrokeColor() const;
    engine::Color UndrawnColor() const;

protected:
    void StartLevel(const onestroke::OneLineLevelModel& model, const int& best) override {
        InitBlock(model, best);
    }
    void OnRestart() override { ResetBlocks(); }
    void OnUndo() override { RestoreBlcoks(); }
    void OnHint() override { GiveTip(); }
    // TIP_k: a drag over the k-th segment of the solution, the next one to draw.
    std::vector<engine::Vector2> NewbieGesture(NewBieState state) override;
    void OnDestroy() override;

private:
    // The finger in the board's own coordinates; nothing without a touch or a mapping.
    std::optional<onestroke::OneLineVec2> Finger() const;
    // The level's figure fills the board's rectangle (less a margin for the points), centred; At
    // maps a point of the level to where the board shows it, Finger maps back.
    void FitToBoard();
    engine::Vector3 At(onestroke::OneLineVec2 p) const;
    void Grow(std::vector<engine::Ref<engine::GameObject>>& pool, engine::GameObject* original,
              engine::GameObject* parent, size_t size);
    void Redraw();
    // Redraws what changed, then carries out the rules' events in order.
    void Apply();

    using BoardBase::Handle;
    void Handle(const onestroke::ShowNumber& e);
    void Handle(const onestroke::TakeOffItem& e);

    onestroke::OneLineBoard board;
    int m_drawnRevision = -1;
    std::vector<int> m_shownCounts;   // by traversal: the passes its view shows
    std::vector<int> m_shownEffects;  // by point: 0 none, 1 current point, 2 finish
    std::vector<bool> m_shownVisited;
    int m_shownPreview = -1;
    bool m_listening = false;
    float m_fitScale = 1;
    engine::Vector2 m_fitOffset;
};
