/*
 * Keeps a hint button's label and its press action in step with the number of hints held. The
 * number arrives in two ways, from the installed source on enable and from RefreshItem messages,
 * and both end in RefreshItem, which sets canUse. A press looks only at canUse, so it acts on the
 * last number received.
 */
#include "framework/widgets/TipItemController.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"

namespace {

std::function<int()>& CountSource() {
    // Made on first use, so a source can be installed before any button exists, whatever the order
    // of static initialisation.
    static std::function<int()> source;
    return source;
}

}  // namespace

void TipItemController::SetItemCountSource(std::function<int()> source) {
    CountSource() = std::move(source);
}

void TipItemController::Awake() {
    // Only reported: the later uses check both references, and the button goes on without the
    // missing part.
    if (!tipButton || !numText)
        engine::Log::Error("TipItemController: the layout lacks its tipButton or numText");
    Messenger<int>::AddListener<MessageDefines::RefreshItem>(this, &TipItemController::RefreshItem);
}

void TipItemController::OnEnable() {
    if (auto* b = tipButton.Get()) b->onClick().AddListener(this, &TipItemController::OnClickTipButton);
    const auto& source = CountSource();
    if (!source) engine::Log::Error("TipItemController: no hint wallet is installed; the count reads 0");
    RefreshItem(source ? source() : 0);
}

void TipItemController::OnDisable() {
    // Pairs with the listener added on enable; otherwise each hide and show would add one more
    // action per press.
    if (auto* b = tipButton.Get()) b->onClick().RemoveAllListeners();
}

void TipItemController::OnDestroy() {
    StopListening<MessageDefines::RefreshItem, int>(this, &TipItemController::RefreshItem);
}

void TipItemController::RefreshItem(int num) {
    // Set before the label check, so presses take the right path even without a label. A negative
    // number counts as none.
    canUse = num > 0;
    auto* text = numText.Get();
    if (!text) return;
    text->SetText(canUse ? std::to_string(num) + " x"
                         : LanguagesController::Instance()->GetTermTranslation("Buy"));
}

void TipItemController::OnClickTipButton() {
    if (canUse)
        UseTipItem();
    else
        BuyTipItem();
}

void TipItemController::UseTipItem() {
    Messenger<>::Broadcast<MessageDefines::OnUseTipItem>();
}

void TipItemController::BuyTipItem() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    UIManager::Instance()->ShowWindow(UIWindowType::Mall_Page);
}
