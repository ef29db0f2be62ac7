/*
 * Keeps a button's label showing the player's contest place and opens the contest's board on a
 * press. Refresh runs on enable, on each rank message heard while enabled, and from Attach. The
 * press handler is bound in Awake and asks the function gate again before it opens anything.
 */
#include "contests/ActivityRankButton.h"

#include "contests/RandomLevelActivityManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "levels/catalogue/FunctionGates.h"

ActivityRankButton* ActivityRankButton::Attach(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* existing = go->GetComponent<ActivityRankButton>()) return existing;
    // Its own kind is looked for first, because this class is a Button too.
    if (go->GetComponent<engine::Button>()) return nullptr;
    auto* b = go->AddComponent<ActivityRankButton>();
    b->SetTargetGraphic(go->GetComponent<engine::Image>());
    if (engine::GameObject* label = go->Find("Text/Label")) b->rankText = label->GetComponent<engine::Text>();
    // A Refresh that ran before rankText was set did nothing, so a button already on screen gets
    // its text here.
    if (go->activeInHierarchy()) b->Refresh();
    return b;
}

void ActivityRankButton::Awake() {
    onClick().AddListener(this, &ActivityRankButton::OpenActivityWindow);
}

void ActivityRankButton::OnEnable() {
    engine::Button::OnEnable();
    Refresh();
    Messenger<>::AddListener<MessageDefines::OnActiveityRankChange>(this, &ActivityRankButton::Refresh);
}

void ActivityRankButton::OnDisable() {
    StopListening<MessageDefines::OnActiveityRankChange>(this, &ActivityRankButton::Refresh);
    engine::Button::OnDisable();
}

void ActivityRankButton::Refresh() {
    auto* text = rankText.Get();
    if (!text) return;
    const int place = RandomLevelActivityManager::Instance()->GetSelfRank();
    const bool open = FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY, false);
    // Place 7 gives "7"; place 0, or a closed function, gives "--".
    text->SetText(place > 0 && open ? std::to_string(place) : "--");
}

void ActivityRankButton::OpenActivityWindow() {
    if (!FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY, true)) return;
    FunctionGates::SetRecordFuncClicked(gameObject(), ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY);
    RandomLevelActivityManager::Instance()->ShowActivityRankWindow();
}
