/*
 * Builds the level grid for the current style and leads the tutorial to its first button. A
 * showing asks the catalogue for the current manager and hands it to InitWindow, which sets the
 * title, refills or adds buttons, hides the rest and starts a scroll that waits for the layout.
 * Button children are matched to levels by position alone, so the order of buttonRoot's children
 * matters to the grid and to the tutorial alike. The Guidance_4 message is heard only while the
 * window is enabled.
 */
#include "levels/select/LevelIndexWindow.h"

#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/resources/ResourceUtils.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/catalogue/StageNames.h"
#include "levels/manager/BaseLevelIndexManager.h"
#include "levels/select/LevelGridRules.h"
#include "levels/select/LevelIndexButton.h"
#include "levels/tutorial/GuidanceGates.h"
#include "levels/tutorial/GuidanceUIPanel.h"

void LevelIndexWindow::Awake() {
    BaseUIWindow::Awake();
    if (!buttonRoot || !returnButton || !titleText || !scroll)
        engine::Log::Error(
            "LevelIndexWindow: the layout lacks its buttonRoot, returnButton, titleText or scroll");
    if (auto* events = engine::EventSystem::current()) events->SetPixelDragThreshold(DRAG_THRESHOLD);
}

void LevelIndexWindow::OnEnable() {
    if (auto* b = returnButton.Get()) b->onClick().AddListener(this, &LevelIndexWindow::ShowLeveStyleWindow);
    Messenger<>::AddListener<MessageDefines::Guidance_4>(this, &LevelIndexWindow::OnGuidance4);
}

void LevelIndexWindow::OnDisable() {
    if (auto* b = returnButton.Get()) b->onClick().RemoveAllListeners();
    StopListening<MessageDefines::Guidance_4>(this, &LevelIndexWindow::OnGuidance4);
}

void LevelIndexWindow::OnShow() {
    BaseUIWindow::OnShow();
    InitWindow(LevelStyleManager::Instance()->GetCurrentLevelIndexManager());
}

void LevelIndexWindow::ShowLeveStyleWindow() {
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::LevelStyle_Page);
}

engine::GameObject* LevelIndexWindow::GetChild(int i) const {
    engine::GameObject* root = buttonRoot.Get();
    if (!root || i < 0 || i >= root->ChildCount()) return nullptr;
    return root->GetChild(i);
}

void LevelIndexWindow::InitWindow(BaseLevelIndexManager* manager_) {
    manager = manager_;
    engine::GameObject* root = buttonRoot.Get();
    // The manager is stored before this check, so a showing without a style also empties the
    // reference that SetScrollProcess reads.
    if (!manager_ || !root) {
        // Reached only by a showing without a current style: nothing to lay out.
        engine::Log::Error(
            "LevelIndexWindow: no style to show (current style " +
            std::to_string(static_cast<int>(LevelStyleManager::Instance()->GetCurrentLevelStyle())) + ")");
        return;
    }
    LevelStyleManager& catalogue = *LevelStyleManager::Instance();
    // Position 0 gives no stage name here, so the title keeps its former text.
    if (const int position = catalogue.GetIndex(catalogue.gameType, manager_); position != 0)
        if (auto* t = titleText.Get()) t->SetText(StageNames::GetStageTxt(position));

    if (!indexButton) {
        if (engine::GameObject* loaded = ResourceUtils::GetButton(BUTTON_TEMPLATE)) {
            // Position and scale are set on the template itself, before any copy is made from it.
            loaded->transform().SetLocalPosition({0, 0, 0});
            loaded->transform().SetLocalScale({1, 1, 1});
            indexButton = loaded;
        } else {
            engine::Log::Error(std::string("LevelIndexWindow: the button template \"") +
                               ResourceUtils::BUTTON + BUTTON_TEMPLATE +
                               "\" cannot be loaded; only the buttons made before are shown");
        }
    }

    const FinishedDict& finished = manager_->GetFinishedDict();
    const int total = manager_->totalLevel;
    const auto setups =
        levels::LevelGridStates(finished, total, tarvolen::ServerGameData::Instance()->data());
    int shown = 0;
    // Child i stands for level i + 1. With 12 children and 20 levels, the first 12 are refilled
    // and 8 are made; without a template the loop stops at 12 and the grid stays short.
    for (int i = 0; i < total; ++i) {
        engine::GameObject* child = GetChild(i);
        if (!child) {
            if (!indexButton) break;
            child = engine::GameObject::Instantiate(indexButton.Get(), root);
        }
        child->SetActive(true);
        ++shown;
        if (auto* button = child->GetComponent<LevelIndexButton>())
            button->InitButton(i + 1, setups[static_cast<size_t>(i)].state, manager_->styleName,
                               setups[static_cast<size_t>(i)].forceAddListener);
    }
    // Starts at the count really shown, not at total: 20 children and 12 levels leave children 12
    // to 19 hidden but kept for a longer style.
    for (int i = shown; i < root->ChildCount(); ++i) root->GetChild(i)->SetActive(false);
    StartCoroutine(SetScrollProcess());
}

engine::Task LevelIndexWindow::SetScrollProcess() {
    co_await engine::EndOfFrame();
    // Both references are read after the wait, since the window's objects may have changed or gone
    // by the end of the frame.
    const BaseLevelIndexManager* m = manager.Get();
    engine::ScrollRect* s = scroll.Get();
    if (!m || !s) co_return;
    s->SetVerticalNormalizedPosition(
        levels::NextLevelScrollPosition(m->totalLevel, m->GetFinishedDict().Count()));
}

void LevelIndexWindow::OnGuidance4() {
    if (GuidanceGates::bCheckGuidance(4, false)) StartCoroutine(GuidanceTask());
}

engine::Task LevelIndexWindow::GuidanceTask() {
    co_await engine::Seconds(GUIDANCE_DELAY);
    auto* panel = UIManager::Instance()->ShowWindow<GuidanceUIPanel>(UIWindowType::Guidance_Page);
    // Leaving before the freeze matters: without a panel nothing would call onSuccessGuidance to
    // release the layout again.
    if (!panel) co_return;
    // Off while the overlay borrows the first button, so the grid keeps its places.
    GuidanceUIPanel::FreezeLayout(buttonRoot.Get(), true);
    // The callback holds a reference instead of a bare this, because the window may be gone when
    // the player finishes the step.
    panel->ShowGuidance(4, GetChild(0), {}, [self = engine::Ref<LevelIndexWindow>(this)] {
        if (self) self->onSuccessGuidance();
    });
}

// Undoes GuidanceTask: the first button is made visible again before the layout is released, so it
// is counted when the grid is next arranged.
void LevelIndexWindow::onSuccessGuidance() {
    if (engine::GameObject* first = GetChild(0)) first->SetActive(true);
    GuidanceUIPanel::FreezeLayout(buttonRoot.Get(), false);
}
