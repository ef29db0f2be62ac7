#pragma once
// The hexagon-fill page's rules component: starts a level on StartSixFillGame, hands the tray's
// and the cells' touches, the frame's first touch and the cells' overlap reports to the rules
// (hexfill::SixFillGame), and carries out what they raise on the board, the tray and the dragged
// piece; the win plays the pass animation, the fireworks 0.1 s later and the settlement at 1 s.
//
// The drop shadow follows the cell under the dragged piece's first hexagon when a cell reports an
// overlap, whichever cell reported; the report's own cell decided it before, so the answer
// depended on the order of the physics callbacks.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "framework/events/MessageDefines.h"
#include "modes/block/hexfill/Messages.h"
#include "modes/block/hexfill/SixBlockManager.h"
#include "modes/block/hexfill/SixBlocksRequirement.h"
#include "modes/block/hexfill/SixMovingBlocks.h"
#include "modes/block/hexfill/rules/SixFillGame.h"
#include "modes/block/views/BlockBoard.h"

class SixFillController
    : public engine::Cloneable<SixFillController, modes::block::BlockBoard<MessageDefines::StartSixFillGame,
                                                                           hexfill::SixFillLevelModel>> {
public:
    static constexpr modes::BoardProtocol PROTOCOL{
        .restart = true, .undo = true, .hint = true, .finishLead = 0.1, .finishSettle = 0.9};

    SixFillController() : Cloneable(PROTOCOL) {}
    SixFillController(const SixFillController&) = default;

    template <class V>
    void Fields(V& v) {
        v("_colors", _colors);
        v("_sixBlockManager", _sixBlockManager);
        v("_sixsRequirement", _sixsRequirement);
        v("_sixsMoving", _sixsMoving);
        v("_guide", _guide);
    }

    // The live controller: the one that started the latest level.
    static SixFillController* Instance();
    const hexfill::SixFillGame& rules() const { return game; }
    engine::Color ColorOf(int id) const;

    std::vector<engine::Color> _colors;
    engine::Ref<SixBlockManager> _sixBlockManager;
    engine::Ref<SixBlocksRequirement> _sixsRequirement;
    engine::Ref<SixMovingBlocks> _sixsMoving;
    engine::Ref<engine::GameObject> _guide;  // the page's guide hand, put over the piece to lift

protected:
    void StartLevel(const hexfill::SixFillLevelModel& level) override;
    void OnRestart() override;
    void OnUndo() override;
    void OnHint() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    using BlockBoard::Handle;
    void Handle(const modes::Won& e);
    void Handle(const modes::NewbieTip& e);
    void Handle(const modes::Redraw&);
    void Handle(const hexfill::DragStarted& e);
    void Handle(const hexfill::DragShown& e);
    void Handle(const hexfill::DragMoved& e);
    void Handle(const hexfill::DragHidden&);
    void Handle(const hexfill::HintShown&);

private:
    static bool Finished();
    void OnRequirementDown(int id);
    void OnBlockDown(int id);
    void OnMovingStay(int w, int h);
    void OnMovingExit(int w, int h);
    void CarryOut();
    bool FingerLocal(engine::Vector2& local) const;

    hexfill::SixFillGame game;
    engine::NotCopied<engine::Vector2> m_finger;
    engine::NotCopied<bool> m_listening;
};
