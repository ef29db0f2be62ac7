/*
 * Turns the stored last-play record into a level that can start now and offers it in a popup. The
 * start-up queue calls ContinueTarget to decide whether to open the window, and OnShow calls it
 * again to fill info and m_hasTarget, which OpenGame then uses. OK sends the style and then the
 * level over the message bus, or opens the style list or the unlock shop when the target is
 * locked.
 */
#include "levels/home/LastPlayWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/catalogue/PlayRules.h"
#include "levels/types/GameTypeInfo.h"
#include "levels/types/Messages.h"
#include "levels/unlock/UnlockGameTypeController.h"

namespace {

constexpr const char* kReader = "LastPlayWindow";

void Refuse(const LastPlayInfo& record, const std::string& why) {
    engine::Log::Warning(std::string(kReader) + ": the stored \"lastPlayInfo\" " +
                         engine::Log::Quote(record.ToJson()) + " " + why + "; no level is offered");
}

}  // namespace

std::optional<LastPlayInfo> LastPlayWindow::ContinueTarget() {
    auto stored = LastPlayInfo::Load(kReader);
    if (!stored) return std::nullopt;
    LastPlayInfo target = *stored;
    auto* catalogue = LevelStyleManager::Instance();
    auto* styles = catalogue->GetAllLevelIndexManagerByGameType(target.type);
    BaseLevelIndexManager* manager = catalogue->GetLevelIndexManager(target.levelStyle);
    // An empty iterator stands in when the type has no list, so the test below must check styles
    // before it compares at with the end.
    auto at = styles ? std::find(styles->begin(), styles->end(), manager) : decltype(styles->begin()){};
    if (!manager || !styles || at == styles->end()) {
        Refuse(target, "names a style its game type no longer has");
        return std::nullopt;
    }
    // If a type lists styles 3, 4 and 5, a record of style 4 with level -1 becomes style 5, level
    // 1. With style 5 there is nothing left, and the result is empty without a warning.
    if (target.level == -1) {
        // The style's last level was solved: its successor's first level, when there is one.
        if (++at == styles->end()) return std::nullopt;
        manager = *at;
        target.levelStyle = manager->style;
        target.level = 1;
    }
    // Uses the counts of the style finally chosen, so manager must already have been switched
    // above.
    if (!levels::CanStartLevel(target.level, manager->GetTotalLevelNum(),
                               manager->GetFinishedDict().Count())) {
        Refuse(target, "names a level that cannot start");
        return std::nullopt;
    }
    return target;
}

void LastPlayWindow::Awake() {
    BaseUIWindow::Awake();
    if (!gameSprite || !closeButton || !noButton || !okButton || !tittle)
        engine::Log::Error(
            "LastPlayWindow: the layout lacks one of gameSprite, closeButton, noButton, okButton, tittle");
}

void LastPlayWindow::OnEnable() {
    if (auto* b = closeButton.Get()) b->onClick().AddListener(this, &LastPlayWindow::Close);
    if (auto* b = noButton.Get()) b->onClick().AddListener(this, &LastPlayWindow::Close);
    if (auto* b = okButton.Get()) b->onClick().AddListener(this, &LastPlayWindow::OpenGame);
}

// Balances OnEnable; otherwise each reopening would add the handlers again and one click would run
// them several times.
void LastPlayWindow::OnDisable() {
    if (auto* b = closeButton.Get()) b->onClick().RemoveAllListeners();
    if (auto* b = noButton.Get()) b->onClick().RemoveAllListeners();
    if (auto* b = okButton.Get()) b->onClick().RemoveAllListeners();
}

void LastPlayWindow::OnShow() {
    BaseUIWindow::OnShow();
    // Read afresh, since the record or the catalogue may have changed after the queue's check.
    auto target = ContinueTarget();
    m_hasTarget = target.has_value();
    if (!target) return;
    info = *target;
    if (const GameTypeInfoModel* model = GameTypeInfo::GetInfo(info.type); model && model->icon)
        if (auto* image = gameSprite.Get()) image->SetSprite(model->icon);
    if (auto* t = tittle.Get()) t->SetText(LevelStyleManager::Instance()->GetGameTypeName(info.type));
}

void LastPlayWindow::OpenGame() {
    PlayWindowClickSound();
    if (m_hasTarget) {
        auto* catalogue = LevelStyleManager::Instance();
        // Set before the unlock tests, so the type is already the catalogue's current one when the
        // style list or the shop opens below.
        catalogue->gameType = info.type;
        if (UnlockGameTypeController::Instance()->IsUnlock(info.type)) {
            catalogue->playType = PlayType::Normal;
            if (catalogue->IsUnlock(info.levelStyle)) {
                // Through the bus, so the level starts under the catalogue's usual checks.
                if (Messenger<LevelStyle>::CheckListener(MessageDefines::On_SelectLevelStyle))
                    Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(info.levelStyle);
                // The level goes out after the style because info.level is only a number within
                // that style.
                if (Messenger<int>::CheckListener(MessageDefines::StartPlayLevel))
                    Messenger<int>::Broadcast<MessageDefines::StartPlayLevel>(info.level);
            } else {
                UIManager::Instance()->ShowWindow(UIWindowType::LevelStyle_Page);
            }
        } else {
            UIManager::Instance()->ShowWindow(UIWindowType::UnLockShop_Page);
        }
    }
    CloseSelf();
}

void LastPlayWindow::Close() {
    PlayWindowClickSound();
    CloseWithAnimation();
}
