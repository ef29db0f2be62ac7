/*
 * Shows the place from RankManager's global board on a button and passes clicks on to its
 * leaderboard window. The text is pulled: UpdateRank reads RankManager afresh when the button is
 * enabled and at every OnRankDataChange broadcast. The subscription is dropped in OnDisable, so a
 * disabled button misses broadcasts and catches up in OnEnable.
 */
#include "contests/RankButton.h"

#include "contests/RankManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/events/Messenger.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/FunctionGates.h"

RankButton* RankButton::Attach(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* existing = go->GetComponent<RankButton>()) return existing;
    // An object that is a plain button already keeps its own; the place needs a RankButton.
    if (go->GetComponent<engine::Button>()) return nullptr;
    auto* b = go->AddComponent<RankButton>();
    b->SetTargetGraphic(go->GetComponent<engine::Image>());
    if (engine::GameObject* label = go->Find("Text/Label")) b->rankText = label->GetComponent<engine::Text>();
    // rankText is bound after AddComponent, so an update run while the component was being added
    // would have found no text. An inactive object gets its number in OnEnable instead.
    if (go->activeInHierarchy()) b->UpdateRank();
    return b;
}

void RankButton::Awake() {
    onClick().AddListener(this, &RankButton::OpenRankWindow);
}

void RankButton::OnEnable() {
    engine::Button::OnEnable();
    UpdateRank();
    Messenger<>::AddListener(MessageDefines::OnRankDataChange,
                             Messenger<>::Callback(this, &RankButton::UpdateRank));
}

void RankButton::OnDisable() {
    Messenger<>::RemoveListener(MessageDefines::OnRankDataChange,
                                Messenger<>::Callback(this, &RankButton::UpdateRank));
    engine::Button::OnDisable();
}

void RankButton::UpdateRank() {
    auto* text = rankText.Get();
    if (!text) return;
    const int place = RankManager::Instance()->GetGoldSelfRank();
    const bool open = FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_RANK, false);
    // A held board is not enough: place 7 shows as "7" with the function open, but as "--" while
    // it is locked or when the own place is 0.
    text->SetText(RankManager::Instance()->IsLoadRankInfo() && place > 0 && open ? std::to_string(place)
                                                                                 : "--");
}

void RankButton::OpenRankWindow() {
    PlayWindowClickSound();
    if (!FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_RANK, true)) return;
    FunctionGates::SetRecordFuncClicked(gameObject(), ENUM_FUNCTION_UNLOCK::EM_RANK);
    RankManager::Instance()->ShowRankWindow();
}
