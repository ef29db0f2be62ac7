#pragma once
// The pairs board on the page: builds the grid of cells for a level, feeds the touch relay's
// input to the board rules (pairs::SquareBoard) as moves and carries out what they raise: cell
// effects, sounds, bus messages and redraws. It hears restart, undo and the tip; 0.9 s after a
// win it opens the settlement and reports the level (the kit's finish, its settle call named
// "GameFinished").
#include "engine/core/Object.h"
#include "modes/line/blocks/SquareBlockInput.h"
#include "modes/line/common/InputState.h"
#include "modes/line/pairs/BaseBlockManager.h"
#include "modes/line/pairs/rules/SquareBoard.h"

class SquareBlockManager : public engine::Cloneable<SquareBlockManager, BaseBlockManager> {
public:
    static constexpr modes::BoardProtocol PROTOCOL{
        .restart = true, .undo = true, .hint = true, .finishLead = 0, .finishSettle = 0.9};

    SquareBlockManager() : Cloneable(PROTOCOL) {}

    template <class V>
    void Fields(V& v) {
        BaseBlockManager::Fields(v);
    }

    void InitBlock(const pairs::SquareLevelModel& levelModel, int best) override;
    // This board draws no line by number.
    void Line(int index) override;
    void OnPostSquareInput(InputState input, int blockID);
    void ResetBlocks();
    void RestoreBlcoks();
    void GiveTip();
    // The timed end of a win: the settlement, then OnFinishLevel with the level's value.
    void GameFinished() { FinishLevel(); }

    const pairs::SquareBoard& rules() const { return board; }

protected:
    void OnDestroy() override;
    void OnRestart() override { ResetBlocks(); }
    void OnUndo() override { RestoreBlcoks(); }
    void OnHint() override { GiveTip(); }
    // The rules' value of a win not taken back, logged once.
    std::optional<int> FinishValue() override;
    // The hinted pair's solution line, cell by cell from its first terminal.
    std::vector<engine::Vector2> NewbieGesture(NewBieState state) override;

private:
    void UpdateAllBlock();
    // Carries out what the rules raised, in order.
    void Apply();

    using BaseBlockManager::Handle;
    void Handle(const modes::Redraw&) { UpdateAllBlock(); }
    void Handle(const pairs::CellEffect& e);
    void Handle(const pairs::InputColor& e);
    void Handle(const pairs::ScoreChanged& e);

    pairs::SquareBoard board;
};
