/*
 * Lists the styles of the selected game type and leads the tutorial to the first of them. On each
 * showing it sets the title, rebuilds the buttons from the catalogue, returns the list to its top
 * and triggers the animator queue, in that order. Each LevelStyleButton then handles its own taps,
 * so this window deals only with the return button and the Guidance_3 message. Children of content
 * are matched to managers by position.
 */
#include "levels/select/LevelStyleWindow.h"

#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/resources/ResourceUtils.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/select/LevelStyleButton.h"
#include "levels/tutorial/GuidanceGates.h"
#include "levels/tutorial/GuidanceUIPanel.h"

void LevelStyleWindow::Awake() {
    BaseUIWindow::Awake();
    if (!returnButton || !content || !title_text || !_scrollRect)
        engine::Log::Error(
            "LevelStyleWindow: the layout lacks its returnButton, content, title_text or _scrollRect");
    // Added once here and not taken off in OnDisable, unlike the message listener, which comes and
    // goes with the window.
    if (auto* b = returnButton.Get()) b->onClick().AddListener(this, &LevelStyleWindow::ShowStartWindow);
}

void LevelStyleWindow::OnEnable() {
    Messenger<>::AddListener<MessageDefines::Guidance_3>(this, &LevelStyleWindow::OnGuidance3);
}

void LevelStyleWindow::OnDisable() {
    StopListening<MessageDefines::Guidance_3>(this, &LevelStyleWindow::OnGuidance3);
}

void LevelStyleWindow::OnShow() {
    BaseUIWindow::OnShow();
    SetTitle();
    InitStyleButton();
    // 1 is the top of a vertical scroll, so a position left by an earlier showing is dropped.
    if (auto* s = _scrollRect.Get()) s->SetVerticalNormalizedPosition(1);
    // Comes after InitStyleButton, so the buttons of this showing are already in place.
    if (auto* q = _animatorQueuer.Get()) q->TriggerAnimator();
}

void LevelStyleWindow::ShowStartWindow() {
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::Home_Page);
}

void LevelStyleWindow::SetTitle() {
    LevelStyleManager& catalogue = *LevelStyleManager::Instance();
    if (auto* t = title_text.Get()) t->SetText(catalogue.GetGameTypeName(catalogue.gameType));
}

engine::GameObject* LevelStyleWindow::GetContentChild(int i) const {
    engine::GameObject* root = content.Get();
    if (!root || i < 0 || i >= root->ChildCount()) return nullptr;
    return root->GetChild(i);
}

void LevelStyleWindow::InitStyleButton() {
    engine::GameObject* root = content.Get();
    if (!root) return;
    LevelStyleManager& catalogue = *LevelStyleManager::Instance();
    engine::GameObject* templ = ResourceUtils::GetButton(BUTTON_TEMPLATE);
    // A missing template is not the end: the loop below can still refill the children that exist.
    if (!templ)
        engine::Log::Error(std::string("LevelStyleWindow: the button template \"") + ResourceUtils::BUTTON +
                           BUTTON_TEMPLATE + "\" cannot be loaded; only the buttons made before are shown");
    int shown = 0;
    // A game type without a list of managers skips the loop, shown stays 0 and all the old buttons
    // are hidden.
    if (const auto* managers = catalogue.GetAllLevelIndexManagerByGameType(catalogue.gameType)) {
        for (size_t i = 0; i < managers->size(); ++i) {
            // With 3 children and 5 managers, indexes 0 to 2 reuse a button and 3 and 4 get a new
            // one; without a template the loop ends at 3.
            engine::GameObject* child = GetContentChild(static_cast<int>(i));
            if (!child) {
                if (!templ) break;
                child = engine::GameObject::Instantiate(templ, root);
            }
            child->SetActive(true);
            ++shown;
            if (auto* button = child->GetComponent<LevelStyleButton>())
                button->InitButton(static_cast<int>(i), (*managers)[i]);
        }
    }
    // Surplus buttons are hidden, not destroyed, so a game type with more styles can use them
    // again.
    for (int i = shown; i < root->ChildCount(); ++i) root->GetChild(i)->SetActive(false);
}

void LevelStyleWindow::OnGuidance3() {
    if (GuidanceGates::bCheckGuidance(3, false)) StartCoroutine(GuidanceTask());
}

engine::Task LevelStyleWindow::GuidanceTask() {
    co_await engine::Seconds(GUIDANCE_DELAY);
    auto* panel = UIManager::Instance()->ShowWindow<GuidanceUIPanel>(UIWindowType::Guidance_Page);
    // Returns before the layout is frozen, since only the panel's callback releases it.
    if (!panel) co_return;
    // Off while the overlay borrows the first button, so the others keep their places.
    GuidanceUIPanel::FreezeLayout(content.Get(), true);
    // GetContentChild(0) may be null when the list is empty. The callback checks its reference
    // first, as the window can be gone by then.
    panel->ShowGuidance(3, GetContentChild(0), {}, [self = engine::Ref<LevelStyleWindow>(this)] {
        if (self) self->onSuccessGuidance();
    });
}

// Ends what GuidanceTask began: shows the first button again, then lets the layout arrange the
// list.
void LevelStyleWindow::onSuccessGuidance() {
    if (engine::GameObject* first = GetContentChild(0)) first->SetActive(true);
    GuidanceUIPanel::FreezeLayout(content.Get(), false);
}
