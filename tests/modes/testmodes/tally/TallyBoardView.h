#pragma once
// The tally board on screen: its plus button makes a move, its label shows the count and turns
// to the solved text once the target is met. Rules decide; the view only translates.
#include <memory>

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

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlus();
    void Show();
    std::unique_ptr<TallyBoard> m_board;
};

}  // namespace testmodes::tally
