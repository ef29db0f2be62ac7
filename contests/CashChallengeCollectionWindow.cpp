/*
 * Lists the game types and shows the diamonds collected today, until the player closes it or the
 * challenge ends. The rows are built in Awake, while the diamond count is read anew on each
 * OnShow. Listeners are added on enable and removed on disable, so they do not pile up when the
 * window is reopened.
 */
#include "contests/CashChallengeCollectionWindow.h"

#include "contests/CashChallengeController.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "levels/types/GameTypeInfo.h"

void CashChallengeCollectionWindow::Awake() {
    BaseUIWindow::Awake();
    CollectionGameItem* templ = _gameItem.Get();
    engine::GameObject* parent = templ ? templ->gameObject()->parent() : nullptr;
    // The rows live beside the template, so without a template or its parent no list can be built.
    if (!parent) {
        engine::Log::Error("CashChallengeCollectionWindow: the layout lacks its _gameItem row");
        return;
    }
    int i = 0;
    for (const auto& info : GameTypeInfo::GetAllInfoDict()) {
        // Children already there are used first and the rest are cloned. With the template as the
        // only child and five types, the template becomes row 0 and four clones follow.
        engine::GameObject* go = parent->GetChild(i);
        if (!go) go = engine::GameObject::Instantiate(templ->gameObject(), parent);
        if (auto* row = go->GetComponent<CollectionGameItem>())
            row->Init(info.gameType, info.icon, info.name);
        ++i;
    }
}

void CashChallengeCollectionWindow::OnEnable() {
    if (auto* b = _close.Get())
        b->onClick().AddListener(this, &CashChallengeCollectionWindow::OnClickCloseButton);
    Messenger<>::AddListener<MessageDefines::OnChallengeEnd>(this,
                                                             &CashChallengeCollectionWindow::OnChallengeEnd);
}

void CashChallengeCollectionWindow::OnDisable() {
    if (auto* b = _close.Get())
        b->onClick().RemoveListener(this, &CashChallengeCollectionWindow::OnClickCloseButton);
    StopListening<MessageDefines::OnChallengeEnd>(this, &CashChallengeCollectionWindow::OnChallengeEnd);
}

void CashChallengeCollectionWindow::OnChallengeEnd() {
    CloseSelf();
}

void CashChallengeCollectionWindow::OnShow() {
    BaseUIWindow::OnShow();
    if (auto* t = _todayCollection.Get())
        t->SetText(std::to_string(CashChallengeController::Instance()->GetTodayDiamond()));
}

void CashChallengeCollectionWindow::OnClickCloseButton() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    CloseWithAnimation();
}
