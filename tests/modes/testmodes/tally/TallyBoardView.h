#pragma once
// The tally board on screen, on the kit's board base: its plus button makes a move, its label
// shows the count and turns to the solved text once the target is met. Rules decide; the view
// only translates.
//
// It hears the page's restart (8), undo (10) and hint (21, one move), tells whether undo is
// possible (9), and on the win, when it sits on a page, plays the fireworks (22), opens the
// settlement window and broadcasts OnFinishLevel (11) with 0, at once.
#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/kit/BoardBase.h"
#include "tests/modes/testmodes/tally/rules/TallyRules.h"

namespace testmodes::tally {

class TallyBoardView : public engine::Cloneable<TallyBoardView, modes::BoardBase> {
public:
    TallyBoardView()
        : Cloneable(modes::BoardProtocol{.restart = true, .undo = true, .hint = true, .finishSettle = 0}) {}

    engine::Ref<engine::Button> plus;
    engine::Ref<engine::Text> label;

    template <class V>
    void Fields(V& v) {
        v("plus", plus);
        v("label", label);
    }

    void StartLevel(TallyLevel level);
    const TallyBoard* board() const { return m_board ? &*m_board : nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRestart() override;
    void OnUndo() override;
    void OnHint() override { Move(); }

private:
    void OnPlus() { Move(); }
    void Move();
    void Show();
    bool OnPage() const;

    std::optional<TallyBoard> m_board;
    std::optional<TallyLevel> m_level;
};

}  // namespace testmodes::tally
