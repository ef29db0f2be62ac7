#pragma once
// One game-type button of the home list: the mode's picture and name, its finished and total
// level counts, the last-played mark, the locked look and the unlock effect. Made from the
// template "Button/HomePlayGame_Button" and given its game type by the home window.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/types/GameType.h"

class HomePlayGameButton : public engine::Cloneable<HomePlayGameButton> {
public:
    static constexpr const char* TEMPLATE = "HomePlayGame_Button";
    static constexpr const char* NORMAL_STATE = "Normal";

    HomePlayGameButton() = default;
    HomePlayGameButton(const HomePlayGameButton&) = default;

    GameType _gameType = GameType::None;
    // Set with the layout.
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _finish;
    engine::Ref<engine::Text> _total;
    engine::Ref<engine::GameObject> _lastPlay;
    engine::Ref<engine::GameObject> _mask;
    engine::Ref<engine::Image> _crown;
    engine::Ref<engine::Image> _gold;
    engine::Ref<engine::GameObject> _unlockEffect;
    engine::Ref<engine::GameObject> _soon;   // "coming soon" in place of the counts
    engine::Ref<engine::GameObject> _arrow;  // the "go" mark, only on a mode that can be played
    engine::Ref<engine::Animator> _animator;

    GameType gameType() const { return _gameType; }
    // The type with its picture and name.
    void SetGameType(GameType type, const engine::SpritePtr& icon, const std::string& name);
    // A mode that cannot be played yet says so in place of its counts.
    void SetBuilt(bool built);
    void AddOnClickListener(std::function<void()> action);
    void SetLastPlay(bool isLastPlay);
    void SetUnlockState(bool isUnlock);
    void SetUnlockEffectState(bool show);
    void SetPassTextInfo(int total, int passed);
    // True while the animator rests in "Normal", and always without one.
    bool IsAnimationOver() const;

    template <class V>
    void Fields(V& v) {
        v("_button", _button);
        v("_icon", _icon);
        v("_name", _name);
        v("_finish", _finish);
        v("_total", _total);
        v("_lastPlay", _lastPlay);
        v("_mask", _mask);
        v("_crown", _crown);
        v("_gold", _gold);
        v("_unlockEffect", _unlockEffect);
        v("_soon", _soon);
        v("_arrow", _arrow);
        v("_animator", _animator);
    }
};
