#pragma once
// The pairs board on the page: builds the grid of cells for a level, feeds the touch relay's
// input to the board rules (SquareBoard) and turns what they raise into cell effects, sounds,
// bus messages and redraws; 0.9 s after a win it opens the settlement and reports the level.
#include "engine/core/Object.h"
#include "modes/line/blocks/SquareBlockInput.h"
#include "modes/line/common/InputState.h"
#include "modes/line/pairs/BaseBlockManager.h"
#include "modes/line/pairs/rules/SquareBoard.h"

class SquareBlockManager : public engine::Cloneable<SquareBlockManager, BaseBlockManager> {
public:
    static constexpr const char* FINISH_CALL = "GameFinished";
    static constexpr double FINISH_DELAY = 0.9;

    template <class V>
    void Fields(V& v) {
        BaseBlockManager::Fields(v);
    }

    void InitBlock(const SquareLevelModel& levelModel, int best) override;
    // This board draws no line by number.
    void Line(int index) override;
    void OnPostSquareInput(InputState input, int blockID);
    void ResetBlocks();
    void RestoreBlcoks();
    void GiveTip();
    // The timed end of a win: the settlement, then OnFinishLevel with the level's value.
    void GameFinished();

    const SquareBoard& rules() const { return board; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Whether the level being started gets the beginner hint: level 1 of the first pairs style,
    // never finished, in normal play.
    static bool CheckNeedNewBieTip();
    void UpdateAllBlock();
    // Carries out what the rules raised, in order.
    void Apply();

    SquareBoard board;
};
