#pragma once
// The tally board on screen: its plus button makes a move, its label shows the count and turns
// to the solved text once the target is met. Rules decide; the view only translates.
//
// On a play page (a window above it) it is a board like the real modes': it hears restart (8),
// undo (10) and the hint (21, one move), tells whether undo is possible (9), and on the win
// plays the fireworks (22), opens the settlement window and broadcasts OnFinishLevel (11) with 0.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/modes/testmodes/tally/rules/TallyRules.h"

namespace testmodes::tally {

class TallyBoardView : public engine::Cloneable<TallyBoardView> {
public:
    TallyBoardView() = default;
    TallyBoardView(const TallyBoardView& other) : Cloneable(other), plus(other.plus), label(other.label) {}

    engine::Ref<engine::Button> plus;
    engine::Ref<engine::Text> label;

    template <class V>
    void Fields(V& v) {
        v("plus", plus);
        v("label", label);
    }

    void StartLevel(TallyLevel level);
    const TallyBoard* board() const { return m_board.get(); }

    // The page's keys.
    void OnReset();
    void OnRestore();
    void OnTip();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlus();
    void Move();
    void Show();
    bool OnPage() const;
    void TellUndo(bool possible) const;
    void ReportWin();

    std::unique_ptr<TallyBoard> m_board;
    std::optional<TallyLevel> m_level;
    bool m_hearsPage = false;
};

}  // namespace testmodes::tally
