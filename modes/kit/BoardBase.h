#pragma once
// The base of every mode's board on its page: the protocol between a board and the play flow,
// written once.
//
// - The page's keys: restart (ResetSquareBlocks, 8), undo (RestoreSquareBlocks, 10) and the hint
//   (OnUseTipItem, 21) are heard while the board is enabled, only those the mode has.
// - The cover state: whether a window lies over the play page (OnChangePlayWindowCoverState).
// - The finish: after the mode's lead time the fireworks (PlayLihua, 22) and the mode's own
//   celebration, after its settle time the settlement window and OnFinishLevel (11) with the
//   mode's value. A new level or a taken-back solve calls it off.
// - Whether the level being started is the one that shows the beginner hint.
//
// The start key is typed by the mode's level: ModeBoard below listens for it.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/events/MessageDefines.h"
#include "levels/types/GameType.h"
#include "modes/common/BoardEvents.h"

namespace modes {

struct BoardProtocol {
    bool restart = false;       // hears ResetSquareBlocks
    bool undo = false;          // hears RestoreSquareBlocks
    bool hint = false;          // hears OnUseTipItem
    double finishLead = 0;      // from the solve to the fireworks
    double finishSettle = 0.9;  // from the fireworks to the settlement; 0: at once
};

class BoardBase : public engine::Component {
public:
    // The timed calls of the finish, by name.
    static constexpr const char* LEAD_CALL = "OnGameFinished";
    static constexpr const char* SETTLE_CALL = "GameFinished";

    const BoardProtocol& Protocol() const { return m_protocol; }
    bool Covered() const { return m_covered; }
    bool Finishing() const;

    // Level 1 of `style`, never finished, in normal play, is the level being started: the one that
    // shows the beginner hint.
    static bool IsTutorialLevel(LevelStyle style);

    // The finish sequence; a second begin while one runs starts it again.
    void BeginFinish();
    void CancelFinish();
    // The end of the finish: OnSettle, then, when the mode has a value, the settlement window and
    // OnFinishLevel with it. Public for the modes whose finish is started from outside the board.
    void FinishLevel();

protected:
    explicit BoardBase(BoardProtocol protocol) : m_protocol(protocol) {}
    BoardBase(const BoardBase&) = default;

    void OnEnable() override;
    void OnDisable() override;

    // The page's keys, called only for those the protocol names.
    virtual void OnRestart() {}
    virtual void OnUndo() {}
    virtual void OnHint() {}
    virtual void OnCoverChanged(bool /*covered*/) {}
    // At the fireworks: the mode's own sound, vibration, buttons.
    virtual void OnCelebrate() {}
    // Just before the settlement opens.
    virtual void OnSettle() {}
    // What OnFinishLevel carries; nothing stops the report (the rules no longer hold a solve).
    virtual std::optional<int> FinishValue() { return 0; }
    // Where the beginner hint's hand shows `state` (levels/play/HintGesture.h): canvas points of a
    // tap or a drag over the hinted target; none leaves the hand where the page puts it.
    virtual std::vector<engine::Vector2> NewbieGesture(NewBieState /*state*/) { return {}; }

    // The shared events, as the rules raise them; a mode's own Handle overloads sit beside these
    // (`using BoardBase::Handle;`), so one visit carries out a whole queue:
    //   for (const auto& e : rules.TakeEvents()) std::visit([this](const auto& x) { Handle(x); }, e);
    void Handle(const PlaySound& e);
    void Handle(const Vibrate& e);
    void Handle(const UndoAvailable& e);
    void Handle(const NewbieTip& e);
    void Handle(const Won& e);
    void Handle(const FinishCancelled& e);

    // Small helpers the boards share.
    static void PlaySoundNumber(int sound);
    static void VibrateOnce();
    static void TellUndo(bool available);
    static void TellNewbieTip(NewBieState state);

private:
    void Restart() { OnRestart(); }
    void Undo() { OnUndo(); }
    void Hint() { OnHint(); }
    void CoverChanged(bool covered);
    void Celebrate();

    BoardProtocol m_protocol;
    bool m_covered = false;
    bool m_listening = false;
};

}  // namespace modes
