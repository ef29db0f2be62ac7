#pragma once
// The fill board on the page: lays out the level's cells from a pool of cell objects, feeds the
// touch relay's input to the path rules (fill::FillBoard), redraws the path and the hint after
// every accepted step, and 0.9 s after the solve opens the settlement and reports the level.
// The fill mode has no undo and no restart.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "modes/line/common/InputState.h"
#include "modes/line/fill/FillBlockManager.h"
#include "modes/line/fill/rules/FillBoard.h"

class FillManager : public engine::Cloneable<FillManager, FillBlockManager> {
public:
    static constexpr const char* FINISH_CALL = "GameFinished";
    static constexpr double FINISH_DELAY = 0.9;

    template <class V>
    void Fields(V& v) {
        FillBlockManager::Fields(v);
    }

    void InitBlock(const FillLevelModel& levelModel, int best) override;
    // This board draws no line by number.
    void Line(int index) override;
    void OnPostSquareInput(InputState input, int blockID);
    void GiveTip();
    // The timed end of a solve: the settlement, then OnFinishLevel with 0.
    void GameFinished();

    const fill::FillBoard& rules() const { return board; }
    // The pooled cell objects, in the order levels take them.
    const std::vector<engine::Ref<engine::GameObject>>& Pool() const { return blockPoolEnable; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Level 1 of the first fill style, never finished, in normal play.
    static bool CheckNeedNewBieTip();
    void OnBlockButtonDown(int blockID);
    bool OnBlockButtonEnter(int blockID);
    void OnInputUP();
    void OnGameFinished();
    void UpdateAllBlock();
    void Draw(const std::vector<int>& path, bool tip);
    static void PlayFill();

    fill::FillBoard board;
    std::vector<engine::Ref<engine::GameObject>> blockPoolEnable;
    bool needNewbieTip = false;
    // Forces the redraw of a hint, which comes outside a stroke.
    bool forceRedraw = false;
};
