/*
 * Fills one game type's row from the challenge controller and the level catalogue, and starts a
 * challenge level from its button. Init sets the type and pictures, Refresh re-reads the numbers
 * each time the row is enabled, and a click passes the type on through the shared catalogue.
 */
#include "contests/CollectionGameItem.h"

#include "contests/CashChallengeController.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"

void CollectionGameItem::Init(GameType gameType, engine::SpritePtr icon, engine::SpritePtr name) {
    _gameType = gameType;
    // Each image gets its own copy of the sprite, so a change to the row's sprite does not reach
    // the caller's object.
    if (auto* i = _icon.Get()) i->SetSprite(icon ? std::make_shared<engine::Sprite>(*icon) : nullptr);
    if (auto* n = _name.Get()) {
        n->SetSprite(name ? std::make_shared<engine::Sprite>(*name) : nullptr);
        if (name) n->SetNativeSize();
    }
    // An inactive row is left alone here, since OnEnable refreshes it later.
    if (gameObject()->activeInHierarchy()) Refresh();
}

void CollectionGameItem::OnEnable() {
    if (auto* b = _play.Get()) b->onClick().AddListener(this, &CollectionGameItem::OnClickPlayButton);
    Refresh();
}

void CollectionGameItem::OnDisable() {
    if (auto* b = _play.Get()) b->onClick().RemoveListener(this, &CollectionGameItem::OnClickPlayButton);
}

void CollectionGameItem::Refresh() {
    // A row enabled before Init has no type yet and keeps its texts.
    if (_gameType == GameType::None) return;
    auto* c = CashChallengeController::Instance();
    auto it = c->todayDayTop.find(std::to_string(static_cast<int>(_gameType)));
    if (auto* t = _todayBest.Get()) t->SetText(it == c->todayDayTop.end() ? "0" : std::to_string(it->second));
    if (auto* t = _getToday.Get()) t->SetText(std::to_string(c->GetTodayDiamond(_gameType)));
    if (auto* t = _target.Get()) t->SetText(std::to_string(c->diamondTarget));
    int count = 0, finished = 0;
    LevelStyleManager::Instance()->GetGameTypeCount(_gameType, count, finished);
    // With 7 finished levels the lock shows; with 8 it is hidden.
    if (auto* l = _lock.Get()) l->SetActive(finished < UNLOCK_FINISHED);
}

void CollectionGameItem::OnClickPlayButton() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    UIManager::Instance()->CloseAllPopUpWindow();
    auto* catalogue = LevelStyleManager::Instance();
    // The mode and the type must be in the catalogue before the start call, which takes no
    // arguments.
    catalogue->playType = PlayType::Challenge;
    catalogue->gameType = _gameType;
    catalogue->StartPlayCashChallenge();
    if (Messenger<bool>::CheckListener(MessageDefines::SwitchDiamondNum))
        Messenger<bool>::Broadcast<MessageDefines::SwitchDiamondNum>(true);
}
