/*
 * Carries a board's traffic with its page and runs the timed end of a level. While enabled, the
 * board turns the page's messages into calls of the mode's virtual methods; in the other
 * direction, the Handle overloads turn the rules' events into sounds, messages and finish steps. A
 * solve goes from BeginFinish through Celebrate to FinishLevel, each wait being a named timed
 * call, and CancelFinish drops whichever is pending.
 */
#include "modes/kit/BoardBase.h"

#include "framework/audio/AudioManager.h"
#include "framework/audio/HandheldVibrateController.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/play/HintGesture.h"
#include "levels/types/Messages.h"

namespace modes {

using K = MessageDefines;

void BoardBase::OnEnable() {
    if (m_protocol.restart) Messenger<>::AddListener<K::ResetSquareBlocks>(this, &BoardBase::Restart);
    if (m_protocol.undo) Messenger<>::AddListener<K::RestoreSquareBlocks>(this, &BoardBase::Undo);
    if (m_protocol.hint) Messenger<>::AddListener<K::OnUseTipItem>(this, &BoardBase::Hint);
    Messenger<bool>::AddListener<K::OnChangePlayWindowCoverState>(this, &BoardBase::CoverChanged);
    m_listening = true;
}

void BoardBase::OnDisable() {
    // Disabling a board that is not listening does nothing. Otherwise the removals below must
    // mirror OnEnable, with the same protocol flags and the same methods.
    if (!m_listening) return;
    m_listening = false;
    if (m_protocol.restart) StopListening<K::ResetSquareBlocks>(this, &BoardBase::Restart);
    if (m_protocol.undo) StopListening<K::RestoreSquareBlocks>(this, &BoardBase::Undo);
    if (m_protocol.hint) StopListening<K::OnUseTipItem>(this, &BoardBase::Hint);
    StopListening<K::OnChangePlayWindowCoverState, bool>(this, &BoardBase::CoverChanged);
}

void BoardBase::CoverChanged(bool covered) {
    // The state is stored before the hook runs, so Covered() already gives the new value inside
    // OnCoverChanged.
    m_covered = covered;
    OnCoverChanged(covered);
}

bool BoardBase::IsTutorialLevel(LevelStyle style) {
    auto* catalogue = LevelStyleManager::Instance();
    if (!catalogue || catalogue->playType != PlayType::Normal) return false;
    const BaseLevelIndexManager* list = catalogue->GetCurrentLevelIndexManager();
    // The current level alone is not enough: a player who replays level 1 has it in the finished
    // record and gets no hint.
    return list && list->style == style && list->GetCurrentLevel() == 1 &&
           !list->GetFinishedDict().ContainsKey(1);
}

bool BoardBase::Finishing() const {
    // There is no separate finishing flag: the pending calls are the state, so a finish with both
    // times at 0 never shows here.
    return IsInvoking(LEAD_CALL) || IsInvoking(SETTLE_CALL);
}

void BoardBase::BeginFinish() {
    // A solve may come again while the settle call of an earlier one waits; left pending, it could
    // end the level before the new sequence has run.
    CancelFinish();
    // The two waits add up: a lead of 0.5 and a settle of 0.9 bring the settlement 1.4 after the
    // solve. With no lead the celebration runs inside this call.
    if (m_protocol.finishLead > 0)
        Invoke(LEAD_CALL, m_protocol.finishLead, [this] { Celebrate(); });
    else
        Celebrate();
}

void BoardBase::Celebrate() {
    // The fireworks are the page's; a board shown without its page has none.
    if (Messenger<>::CheckListener(K::PlayLihua)) Messenger<>::Broadcast<K::PlayLihua>();
    OnCelebrate();
    if (m_protocol.finishSettle > 0)
        Invoke(SETTLE_CALL, m_protocol.finishSettle, [this] { FinishLevel(); });
    else
        FinishLevel();
}

void BoardBase::CancelFinish() {
    CancelInvoke(LEAD_CALL);
    CancelInvoke(SETTLE_CALL);
}

void BoardBase::FinishLevel() {
    // This can be called directly while a timed call is still waiting, which would otherwise
    // finish the level a second time.
    CancelFinish();
    OnSettle();
    // OnSettle has already run, so what it changes can still affect the value. Only an absent
    // value stops the report; 0 is a result like any other.
    const std::optional<int> value = FinishValue();
    if (!value) return;
    // The settlement opens first: it tells a first solve by the record from before this one.
    UIManager::Instance()->ShowWindow(UIWindowType::Settlement_Page);
    Messenger<int>::Broadcast<K::OnFinishLevel>(*value);
}

void BoardBase::PlaySoundNumber(int sound) {
    if (auto* audio = AudioManager::Instance()) audio->Play(static_cast<AudioType>(sound));
}

void BoardBase::VibrateOnce() {
    if (auto* vibrate = HandheldVibrateController::Instance()) vibrate->Vibrate();
}

// The page's buttons and hint hand hear these; a board shown without its page tells nobody.
void BoardBase::TellUndo(bool available) {
    if (Messenger<bool>::CheckListener(K::SwitchRestoreSquareBlocksButton))
        Messenger<bool>::Broadcast<K::SwitchRestoreSquareBlocksButton>(available);
}

void BoardBase::TellNewbieTip(NewBieState state) {
    if (Messenger<NewBieState>::CheckListener(K::NewbieTip))
        Messenger<NewBieState>::Broadcast<K::NewbieTip>(state);
}

void BoardBase::Handle(const PlaySound& e) {
    PlaySoundNumber(e.sound);
}

void BoardBase::Handle(const Vibrate&) {
    VibrateOnce();
}

void BoardBase::Handle(const UndoAvailable& e) {
    TellUndo(e.available);
}

void BoardBase::Handle(const NewbieTip& e) {
    // Close passes an empty list, which clears the points of the earlier hint. The points are set
    // before the page is told, so they are in place when its listeners run.
    HintGesture::Set(e.state == NewBieState::Close ? std::vector<engine::Vector2>{} : NewbieGesture(e.state));
    TellNewbieTip(e.state);
}

void BoardBase::Handle(const Won&) {
    BeginFinish();
}

void BoardBase::Handle(const FinishCancelled&) {
    // Only calls still waiting are dropped; a celebration that has already run is not taken back.
    CancelFinish();
}

}  // namespace modes
