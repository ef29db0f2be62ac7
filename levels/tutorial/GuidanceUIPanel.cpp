/*
 * Runs one tutorial step at a time on a single overlay. ShowGuidance prepares the step and stores
 * its number in m_nStep. A tap goes through onClickTarget, which blocks further clicks and starts
 * YieldHidePage. That coroutine hides the overlay and, for steps 1 to 3, broadcasts the message
 * for the next step. m_nStep, m_BorrowTrans and m_onSuccess carry the step's state between these
 * calls, so they must be set before the tap can arrive.
 */
#include "levels/tutorial/GuidanceUIPanel.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/home/HomePlayGameButton.h"
#include "levels/manager/BaseLevelIndexManager.h"
#include "levels/select/LevelIndexButton.h"
#include "levels/select/LevelStyleButton.h"
#include "levels/tutorial/GuidanceGates.h"

using engine::RectTransform;
using engine::Vector2;

void GuidanceUIPanel::OnEnable() {
    FindParts();
}

// Fills only the parts still unset, so references given by a layout win over the paths and
// repeated calls are cheap. A missing part is logged, not fatal, which is why later code checks
// each reference before using it.
void GuidanceUIPanel::FindParts() {
    engine::GameObject* root = gameObject();
    if (!m_Transform) m_Transform = root;
    if (!m_GirlAnimator)
        if (engine::GameObject* girl = root->Find(GIRL_PATH))
            m_GirlAnimator = girl->GetComponent<engine::Animator>();
    if (!m_ImageMask) m_ImageMask = root->Find(MASK_PATH);
    if (!m_FingerTrans) m_FingerTrans = root->Find(FINGER_PATH);
    if (!m_Text)
        if (engine::GameObject* text = root->Find(TEXT_PATH)) m_Text = text->GetComponent<engine::Text>();
    if (!m_GirlAnimator || !m_ImageMask || !m_FingerTrans || !m_Text)
        engine::Log::Error("GuidanceUIPanel: the layout lacks its guide, mask_Image, finger or text");
}

void GuidanceUIPanel::SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// A list may have either component, both or neither. Each freeze needs a matching call with false,
// or the list stops arranging its children.
void GuidanceUIPanel::FreezeLayout(engine::GameObject* list, bool frozen) {
    if (!list) return;
    if (auto* layout = list->GetComponent<engine::LayoutGroup>()) layout->SetEnabled(!frozen);
    if (auto* fitter = list->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(!frozen);
}

engine::Button* GuidanceUIPanel::CopyButton(engine::GameObject* copy) {
    if (!copy) return nullptr;
    // The game's own button components are asked first because such an object can hold several
    // Buttons, and the component names the one meant to be tapped. The order matters only for an
    // object carrying more than one of these components.
    if (auto* b = copy->GetComponent<HomePlayGameButton>(); b && b->_button) return b->_button.Get();
    if (auto* b = copy->GetComponent<LevelStyleButton>(); b && b->levelStyleButton)
        return b->levelStyleButton.Get();
    if (auto* b = copy->GetComponent<LevelIndexButton>(); b && b->indexButton) return b->indexButton.Get();
    return copy->GetComponentInChildren<engine::Button>(true);
}

void GuidanceUIPanel::ShowGuide(const std::string& term) {
    if (auto* girl = m_GirlAnimator.Get()) {
        girl->gameObject()->SetActive(true);
        girl->Play(ANIMA_START);
    }
    SetShown(m_FingerTrans.Get(), false);
    if (auto* text = m_Text.Get()) text->SetText(LanguagesController::Instance()->GetTermTranslation(term));
}

void GuidanceUIPanel::ShowGuidance(int nStep, engine::GameObject* childTrans,
                                   std::function<void()> orligalEvent, successDelegate successReturn) {
    // Looked up again here because the references may still be empty if the parts were not found
    // when the overlay was enabled.
    FindParts();
    m_nStep = nStep;
    engine::Button* mask = m_ImageMask ? m_ImageMask->GetComponent<engine::Button>() : nullptr;
    if (nStep == 1 || nStep == 5) {
        ShowGuide(nStep == 1 ? "Guidance_Step" : "Guidance_Reward");
        // Step 5 has no copy, so onClickTarget leaves this callback alone and YieldHidePage runs
        // it once the overlay has closed.
        if (nStep == 5) m_onSuccess = std::move(successReturn);
        if (mask) {
            // The same mask serves steps 1 and 5, so earlier handlers are dropped first; otherwise
            // one tap would run the handlers of both.
            mask->onClick().RemoveAllListeners();
            mask->onClick().AddListener(
                this, nStep == 1 ? &GuidanceUIPanel::FirstStepClick : &GuidanceUIPanel::FiveStepClick);
        }
        GuidanceGates::bIsBlockingUIClickEventWhileGuidance(false);
        return;
    }
    m_onSuccess = std::move(successReturn);
    if (!childTrans || !m_ImageMask) {
        // The windows always hand their button; without one there is nothing to lift.
        engine::Log::Error("GuidanceUIPanel: step " + std::to_string(nStep) + " has no button to show");
        GuidanceGates::bIsBlockingUIClickEventWhileGuidance(false);
        return;
    }

    // 1. The copy, made without the real button's run-time listeners.
    engine::GameObject* copy = engine::GameObject::Instantiate(childTrans, m_ImageMask.Get());
    // onClickTarget and InitFingerPosition find the copy through this field, so it is set before
    // the button is wired and the finger placed.
    m_BorrowTrans = copy;
    // 2. Its own set-up, as the step's window would give it.
    LevelStyleManager& catalogue = *LevelStyleManager::Instance();
    // The copy carries no run-time set-up of its own, so it is initialised as the first level of
    // the current style, ready to play, or with an empty style name when there is no current
    // manager.
    if (nStep == 4) {
        if (auto* level = copy->GetComponent<LevelIndexButton>()) {
            const BaseLevelIndexManager* manager = catalogue.GetCurrentLevelIndexManager();
            level->InitButton(1, LeveIndexState::ToFinished, manager ? manager->styleName : "", false);
        }
    } else if (nStep == 3) {
        if (auto* style = copy->GetComponent<LevelStyleButton>()) {
            const auto* styles = catalogue.GetAllLevelIndexManagerByGameType(catalogue.gameType);
            if (styles && !styles->empty()) style->InitButton(0, styles->front());
        }
    }
    // 3. Exactly over the real one, whatever the anchors the real one had in its list.
    RectTransform* from = RectTransform::Of(childTrans);
    RectTransform* to = RectTransform::Of(copy);
    copy->transform().SetLocalScale({1, 1, 1});
    // With both anchors on one point, the size delta is the size itself, so a 300 by 120 button
    // gives a 300 by 120 copy even if the original was stretched by its parent. The pivot is
    // copied before the position is set below, since the position places the pivot.
    if (from && to) {
        const engine::Rect r = from->rect();
        to->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        to->SetPivot(from->pivot());
        to->SetSizeDelta({r.width, r.height});
    }
    copy->transform().SetPosition(childTrans->transform().position());
    copy->SetActive(true);
    // Hidden only after its rectangle and position have been read and the copy is in place.
    childTrans->SetActive(false);
    if (auto* girl = m_GirlAnimator.Get()) girl->gameObject()->SetActive(false);
    // 4. The overlay's handler, then the step's action.
    if (engine::Button* button = CopyButton(copy)) {
        // Listeners run in the order added, so the overlay first removes the copy and lets the
        // window restore its real button, and only then does the step's own action run.
        button->onClick().AddListener(this, &GuidanceUIPanel::onClickTarget);
        if (orligalEvent) button->onClick().AddListener(std::move(orligalEvent));
    } else {
        engine::Log::Error("GuidanceUIPanel: the button of step " + std::to_string(nStep) + " has no Button");
    }
    // 5. Clicks on, the finger at the copy.
    GuidanceGates::bIsBlockingUIClickEventWhileGuidance(false);
    SetShown(m_FingerTrans.Get(), true);
    InitFingerPosition();
}

void GuidanceUIPanel::InitFingerPosition() {
    RectTransform* finger = RectTransform::Of(m_FingerTrans.Get());
    // Steps 1 and 5 point at nothing, so the finger stays where it was.
    if (!finger || m_nStep < 2 || m_nStep > 4) return;
    RectTransform* copy = RectTransform::Of(m_BorrowTrans.Get());
    if (!copy) {
        if (m_nStep == 2) finger->SetAnchoredPosition(STEP2_FINGER_NO_COPY);
        return;
    }
    // The fingertip (the finger's pivot) goes to the copy's centre, then down by the step's
    // offset: the Part's 100 units under the home button; a little less under the smaller cards
    // and level buttons, so the tip stays on them.
    const engine::Vector3 centre = copy->worldCenter();
    // The finger keeps its own z, so moving it does not change its depth against the copy.
    finger->transform().SetPosition({centre.x, centre.y, finger->transform().position().z});
    const float height = copy->rect().height;
    // The offset is 30 percent of the height, capped at 100: a 200-unit card puts the finger 60
    // below its centre, while a 400-unit one would give 120 and gets 100.
    const Vector2 offset = m_nStep == 2 ? STEP2_FINGER_OFFSET : Vector2{0, -std::min(100.f, 0.3f * height)};
    const Vector2 at = finger->anchoredPosition();
    finger->SetAnchoredPosition({at.x + offset.x, at.y + offset.y});
}

// The handler is removed before anything else because the overlay stays visible for
// GUIDE_HIDE_DELAY after the tap. A second tap in that time would otherwise report the step again
// and start a second YieldHidePage.
void GuidanceUIPanel::FirstStepClick() {
    if (auto* mask = m_ImageMask ? m_ImageMask->GetComponent<engine::Button>() : nullptr)
        mask->onClick().RemoveAllListeners();
    onClickTarget();
}

// Same path as step 1; onClickTarget and YieldHidePage tell the two apart by m_nStep.
void GuidanceUIPanel::FiveStepClick() {
    FirstStepClick();
}

void GuidanceUIPanel::onClickTarget() {
    // The guide is shown on steps 1 and 5 only.
    if (auto* girl = m_GirlAnimator.Get(); girl && girl->gameObject()->activeInHierarchy())
        girl->Play(ANIMA_END);
    SetShown(m_FingerTrans.Get(), false);
    // Blocks clicks between steps, until the next ShowGuidance, or the end of step 5, releases
    // them.
    GuidanceGates::bIsBlockingUIClickEventWhileGuidance(true);
    if (engine::GameObject* copy = m_BorrowTrans.Get()) {
        engine::GameObject::Destroy(copy);
        m_BorrowTrans = nullptr;
        // Taken first: the callback may start the next step, which sets its own.
        successDelegate done = std::exchange(m_onSuccess.get(), {});
        if (done) done();
    }
    // The gift of step 5 is not one of the four guided taps, so it is not reported as a finished
    // step.
    if (m_nStep != 5) GuidanceGates::AfterOneStepGuidance();
    const double delay = m_nStep == 1 || m_nStep == 5 ? GUIDE_HIDE_DELAY : 0;
    StartCoroutine(YieldHidePage(delay));
}

// Steps 1 and 5 wait so that the guide's leaving animation can be seen; the button steps wait one
// frame, which lets the rest of the tap's listeners run first.
engine::Task GuidanceUIPanel::YieldHidePage(double delay) {
    if (delay > 0)
        co_await engine::Seconds(delay);
    else
        co_await engine::NextFrame();
    // Kept in a local because the broadcasts below may start the next step, which overwrites
    // m_nStep. The overlay is hidden before them for the same reason: hiding it afterwards would
    // hide the new step.
    const int step = m_nStep;
    gameObject()->SetActive(false);
    switch (step) {
        case 1:
            AnalyticsEvents::LogEventTotal("Guidance", "action", "step1", false);
            Messenger<>::Broadcast<MessageDefines::Guidance_2>();
            break;
        case 2:
            AnalyticsEvents::LogEventTotal("Guidance", "action", "step2", false);
            Messenger<>::Broadcast<MessageDefines::Guidance_3>();
            break;
        case 3:
            AnalyticsEvents::LogEventTotal("Guidance", "action", "step3", false);
            Messenger<>::Broadcast<MessageDefines::Guidance_4>();
            break;
        case 4:
            AnalyticsEvents::LogEventTotal("Guidance", "action", "step4", false);
            CloseSelf();
            break;
        case 5: {
            GuidanceGates::bIsBlockingUIClickEventWhileGuidance(false);
            // Taken out before CloseSelf so that the call below does not depend on the panel's
            // fields after closing. It runs last, letting the callback open another window over a
            // finished overlay.
            successDelegate done = std::exchange(m_onSuccess.get(), {});
            CloseSelf();
            if (done) done();
            break;
        }
        default:
            break;
    }
}
