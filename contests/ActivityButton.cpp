/*
 * Drives a contest's entry button: Attach finds or makes the parts under a game object, Init shows
 * the part that fits the state, and a click opens the rank window or a toast. Init stores the
 * state and contest type that OnClickButton later reads, so it has to run before clicks mean
 * anything. Both pick the painter or the random-level manager by that type and use it through
 * ContestCore.
 */
#include "contests/ActivityButton.h"

#include "contests/RandomLevelActivityManager.h"
#include "contests/SuperPainterActivityManager.h"
#include "engine/core/GameObject.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/resources/ResourceUtils.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/FunctionGates.h"

namespace {

void Toast(const std::string& text) {
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(text);
}

std::string Term(const std::string& key) {
    return LanguagesController::Instance()->GetTermTranslation(key);
}

void Show(const engine::Ref<LeftTimeView>& view, bool on) {
    if (auto* v = view.Get()) v->gameObject()->SetActive(on);
}

// The countdown of a label: the label's own LeftTimeView, made on first use.
LeftTimeView* CountdownAt(engine::GameObject* go, const char* path) {
    // A missing label gives null, which leaves the entry's reference empty; Show and Init then
    // skip that countdown.
    engine::GameObject* label = go->Find(path);
    if (!label) return nullptr;
    if (auto* view = label->GetComponent<LeftTimeView>()) return view;
    auto* view = label->AddComponent<LeftTimeView>();
    if (engine::GameObject* text = label->Find("Label")) view->_timeText = text->GetComponent<engine::Text>();
    return view;
}

}  // namespace

ActivityButton* ActivityButton::Attach(engine::GameObject* go) {
    if (!go) return nullptr;
    // A second Attach on the same object returns the first entry untouched, so the click listener
    // is not added twice.
    if (auto* existing = go->GetComponent<ActivityButton>()) return existing;
    auto* b = go->GetComponent<engine::Button>();
    if (!b) {
        b = go->AddComponent<engine::Button>();
        b->SetTargetGraphic(go->GetComponent<engine::Image>());
    }
    // Added inactive-safe: Init runs from the host once the references are set.
    auto* entry = go->AddComponent<ActivityButton>();
    entry->button = b;
    entry->toStartTimeView = CountdownAt(go, "Time/ToStart");
    entry->toEndTimeView = CountdownAt(go, "Time/ToEnd");
    entry->finished = go->Find("Finished");
    // On an object already shown, OnEnable has run inside AddComponent, before button was set, and
    // added nothing, so the listener is added here. On a hidden object OnEnable does it when the
    // object is first shown.
    if (go->activeInHierarchy() && entry->button)
        entry->button->onClick().AddListener(entry, &ActivityButton::OnClickButton);
    return entry;
}

void ActivityButton::OnEnable() {
    if (auto* b = button.Get()) b->onClick().AddListener(this, &ActivityButton::OnClickButton);
}

void ActivityButton::OnDisable() {
    // Clears the button's whole click list, not just this entry's handler; OnEnable puts back this
    // one alone.
    if (auto* b = button.Get()) b->onClick().RemoveAllListeners();
}

void ActivityButton::Init(ActivityButtonState s, ENUM_FUNCTION_UNLOCK enumFunction) {
    state = s;
    m_emFunctionType = enumFunction;
    const bool painter = enumFunction == ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER;
    // A type other than the two contests counts as closed, and a closed gate hides both countdowns
    // and the finished mark while the button itself stays visible.
    const bool open = (enumFunction == ENUM_FUNCTION_UNLOCK::EM_RANDOM_ACTIVITY || painter) &&
                      FunctionGates::bIsFunctionOpen(enumFunction, false);
    ContestCore* m = painter ? static_cast<ContestCore*>(SuperPainterActivityManager::Instance())
                             : static_cast<ContestCore*>(RandomLevelActivityManager::Instance());
    // Showing a hidden object runs OnEnable, which adds the click listener.
    gameObject()->SetActive(true);
    Show(toStartTimeView, open && s == ActivityButtonState::Show);
    Show(toEndTimeView, open && s == ActivityButtonState::Start);
    if (auto* f = finished.Get()) f->SetActive(open && s == ActivityButtonState::End);
    // The countdown is set by the state alone, even when the gate is closed and its view stays
    // hidden.
    if (s == ActivityButtonState::Start)
        if (auto* v = toEndTimeView.Get()) v->Init(m->GetActivityEndTime(), nullptr);
    // The countdown to the start belongs to Show only; End has the finished mark and no countdown.
    if (s == ActivityButtonState::Show)
        if (auto* v = toStartTimeView.Get()) v->Init(m->GetStartShowTime(), nullptr);
}

void ActivityButton::OnClickButton() {
    if (!FunctionGates::bIsFunctionOpen(m_emFunctionType, true)) return;
    const bool painter = m_emFunctionType == ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER;
    // Tested before the state, so a player who has finished all levels gets this toast even while
    // the contest runs, and the click is not recorded.
    if (painter && SuperPainterActivityManager::Instance()->m_bIsAllLevelCompleted) {
        std::string text = Term("SUPER_PAINTER_ALL");
        // Only the first {0} is replaced, three characters long; a translation without it is shown
        // as it stands.
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, Term("SUPER_PAINTER"));
        Toast(text);
        return;
    }
    // Recorded before the state is looked at, so a click on a contest that has yet to start counts
    // too.
    FunctionGates::SetRecordFuncClicked(gameObject(), m_emFunctionType);
    ContestCore* m = painter ? static_cast<ContestCore*>(SuperPainterActivityManager::Instance())
                             : static_cast<ContestCore*>(RandomLevelActivityManager::Instance());
    if (state == ActivityButtonState::Start || state == ActivityButtonState::End) {
        m->ShowActivityRankWindow();
        return;
    }
    // Only Show gets this far. The painter contest says it is coming if its config is there, and
    // otherwise shows the net tip.
    if (!painter)
        Toast(Term("ActivityComingTip"));
    else if (m->HasConfig())
        Toast(Term("SUPER_PAINTER_COMING"));
    else
        ContestCore::ShowNetTip();
}

void ActivityButton::SetSuperPainterIcon() {
    // The image is looked up once and kept; if it was not found, the next call tries again.
    if (!m_SP_Icon)
        if (auto* go = gameObject()->Find("Panel/ImageFrame/Image"))
            m_SP_Icon = go->GetComponent<engine::Image>();
    // The sprite name ends in the activity's number, so type 2 loads "SupserPainter/2". The
    // folder's spelling is part of the resource path.
    if (auto* img = m_SP_Icon.get().Get())
        img->SetSprite(ResourceUtils::GetSprite(
            "SupserPainter/" +
            std::to_string(SuperPainterActivityManager::Instance()->GetActivityIntType())));
}
