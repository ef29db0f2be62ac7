#pragma once
// One row of the cash challenge's collection window: a game type's picture and name, the day's
// best, the player's diamonds of it today against the daily target, the lock below eight finished
// levels, and the button that starts its next challenge level.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/types/GameType.h"

class CollectionGameItem : public engine::Cloneable<CollectionGameItem> {
public:
    static constexpr int UNLOCK_FINISHED = 8;

    GameType _gameType = GameType::None;
    // Set with the layout.
    engine::Ref<engine::Text> _todayBest;
    engine::Ref<engine::Text> _getToday;
    engine::Ref<engine::Text> _target;
    engine::Ref<engine::Button> _play;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _name;
    engine::Ref<engine::GameObject> _lock;

    void Init(GameType gameType, engine::SpritePtr icon, engine::SpritePtr name);
    void Refresh();
    void OnClickPlayButton();

    template <class V>
    void Fields(V& v) {
        v("_todayBest", _todayBest);
        v("_getToday", _getToday);
        v("_target", _target);
        v("_play", _play);
        v("_icon", _icon);
        v("_name", _name);
        v("_lock", _lock);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
