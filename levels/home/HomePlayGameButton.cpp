/*
 * Pushes the state given by the home window straight into the button's widgets and objects. Each
 * reference is tested first, so a part absent from the layout is skipped.
 */
#include "levels/home/HomePlayGameButton.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}

template <class C>
void ShowOwner(const engine::Ref<C>& c, bool on) {
    if (auto* p = c.Get()) p->gameObject()->SetActive(on);
}

}  // namespace

void HomePlayGameButton::SetGameType(GameType type, const engine::SpritePtr& icon, const std::string& name) {
    _gameType = type;
    gameObject()->SetName(std::string(engine::EnumName(kGameTypeTable, type)) + "_Button");
    // A null icon leaves the present picture in place.
    if (auto* i = _icon.Get(); i && icon) i->SetSprite(icon);
    if (auto* t = _name.Get()) t->SetText(name);
}

void HomePlayGameButton::SetBuilt(bool built) {
    Show(_soon, !built);
    Show(_arrow, built);
    ShowOwner(_finish, built);
    ShowOwner(_total, built);
}

void HomePlayGameButton::AddOnClickListener(std::function<void()> action) {
    if (auto* b = _button.Get()) b->onClick().AddListener(std::move(action));
}

void HomePlayGameButton::SetLastPlay(bool isLastPlay) {
    Show(_lastPlay, isLastPlay);
}

// Changes the look only and leaves the click listener in place.
void HomePlayGameButton::SetUnlockState(bool isUnlock) {
    Show(_mask, !isUnlock);
    ShowOwner(_crown, !isUnlock);
    ShowOwner(_gold, !isUnlock);
}

void HomePlayGameButton::SetUnlockEffectState(bool show) {
    Show(_unlockEffect, show);
}

void HomePlayGameButton::SetPassTextInfo(int total, int passed) {
    if (auto* t = _finish.Get()) t->SetText(std::to_string(passed));
    if (auto* t = _total.Get()) t->SetText("/" + std::to_string(total));
}

// The home window's coroutines poll this before they scroll or play the unlock effect, so a button
// without an animator must not hold them up.
bool HomePlayGameButton::IsAnimationOver() const {
    const auto* a = _animator.Get();
    return !a || a->CurrentStateName(0) == NORMAL_STATE;
}
