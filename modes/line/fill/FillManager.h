#pragma once
// The fill board on the page: lays out the level's cells from a pool of cell objects, feeds the
// touch relay's input to the path rules (fill::FillBoard) and carries out what they raise: the
// sound, the beginner hint hand, the redraw of the path and the hint, and the finish, whose
// fireworks and vibration come at once and the settlement 0.9 s later. The fill mode hears the
// page's hint key only: it has no undo and no restart.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "modes/line/common/InputState.h"
#include "modes/line/fill/FillBlockManager.h"
#include "modes/line/fill/rules/FillBoard.h"

class FillManager : public engine::Cloneable<FillManager, FillBlockManager> {
public:
    static constexpr modes::BoardProtocol PROTOCOL{.hint = true, .finishLead = 0, .finishSettle = 0.9};

    FillManager() : Cloneable(PROTOCOL) {}

    template <class V>
    void Fields(V& v) {
        FillBlockManager::Fields(v);
    }

    void InitBlock(const fill::FillLevelModel& levelModel, int best) override;
    // This board draws no line by number.
    void Line(int index) override;
    void OnPostSquareInput(InputState input, int blockID);
    void GiveTip();

    const fill::FillBoard& rules() const { return board; }
    // The pooled cell objects, in the order levels take them.
    const std::vector<engine::Ref<engine::GameObject>>& Pool() const { return blockPoolEnable; }

protected:
    void OnDestroy() override;
    void OnHint() override { GiveTip(); }
    void OnCelebrate() override { VibrateOnce(); }
    // A drag from the start cell along the level's answer.
    std::vector<engine::Vector2> NewbieGesture(NewBieState state) override;

    using FillBlockManager::Handle;
    void Handle(const modes::Redraw&) { UpdateAllBlock(); }

private:
    // Carries out the rules' events in the order raised.
    void CarryOut();
    void UpdateAllBlock();
    void Draw(const std::vector<int>& path, bool tip);

    fill::FillBoard board;
    std::vector<engine::Ref<engine::GameObject>> blockPoolEnable;
    std::vector<int> m_answer;  // this level's, for the beginner hint's gesture
};
