#pragma once
// The lamp row on screen: one button per lamp (its image lit or dark); a tap presses that lamp.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "tests/modes/testmodes/lamps/rules/LampsRules.h"

namespace testmodes::lamps {

class LampsRowView : public engine::Cloneable<LampsRowView> {
public:
    std::vector<engine::Ref<engine::Button>> lamps;

    template <class V>
    void Fields(V& v) {
        v("lamps", lamps);
    }

    // False when the level has another number of lamps than the row shows.
    bool StartLevel(LampsLevel level);
    const LampsRow* row() const { return m_row.get().get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(int lamp);
    void Show();
    engine::NotCopied<std::unique_ptr<LampsRow>> m_row;
    engine::NotCopied<std::vector<engine::UIEvent<>::Listener>> m_listeners;
};

}  // namespace testmodes::lamps
