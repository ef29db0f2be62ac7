/*
 * Shows the cash challenge's state on a home button and answers a press according to the same
 * state. UpdateButton reads curState from CashChallengeController and shows the matching countdown
 * or mark; it runs on enable, from Attach and, for a visible button, on the challenge messages.
 * OnClick passes the function gate first, then shows a toast, opens a window or hides the button.
 * The controller must have handled a message before the button does, since the button only reads
 * the state.
 */
#include "contests/CashChallengeButton.h"

#include "contests/CashChallengeController.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/FunctionGates.h"

using K = MessageDefines;

namespace {

// Takes a reference to an object or to a component; for a component its whole object is switched.
// An unset reference is skipped, so marks the layout lacks do no harm.
template <class T>
void Show(const engine::Ref<T>& ref, bool on) {
    if (auto* c = ref.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            c->SetActive(on);
        else
            c->gameObject()->SetActive(on);
    }
}

void Toast(const char* text) {
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(text);
}

}  // namespace

// The messages are heard while the button lives, also while it is hidden: a button that hid
// itself with no challenge comes back when one is announced.
void CashChallengeButton::Awake() {
    // Tells OnDestroy that the listeners were really added; if Awake never ran, there are none to
    // remove.
    m_listening = true;
    for (K k : {K::OnChallengeShow, K::OnChallengeStart, K::OnChallengeEnd, K::OnChallengeEndReward,
                K::OnChallengeRank})
        Messenger<>::AddListener(k, Messenger<>::Callback(this, &CashChallengeButton::OnChallengeMessage));
}

CashChallengeButton* CashChallengeButton::Attach(engine::GameObject* go) {
    if (!go) return nullptr;
    // A second call returns the first button, so no second countdown view or click listener is
    // added.
    if (auto* existing = go->GetComponent<CashChallengeButton>()) return existing;
    // Adds the countdown view to the named child. Without that child the reference stays null and
    // UpdateButton skips it; without a "Label" the view gets no text to write to.
    auto timer = [go](const char* name) -> LeftTimeView* {
        engine::GameObject* o = go->Find(name);
        if (!o) return nullptr;
        auto* view = o->AddComponent<LeftTimeView>();
        if (engine::GameObject* label = o->Find("Label"))
            view->_timeText = label->GetComponent<engine::Text>();
        return view;
    };
    auto image = [go](const char* name) -> engine::Image* {
        engine::GameObject* o = go->Find(name);
        return o ? o->GetComponent<engine::Image>() : nullptr;
    };
    auto* b = go->AddComponent<CashChallengeButton>();
    b->_button = go->GetComponent<engine::Button>();
    b->_toStart = timer("ToStart");
    b->_toEnd = timer("ToEnd");
    b->_finished = go->Find("Finished");
    b->_top10 = image("Top10");
    b->_fail = image("Fail");
    b->_light = image("Glow");
    if (!b->_button) engine::Log::Error("CashChallengeButton: home's object has no Button");
    // Bound for the button's life: a hidden button gets no clicks.
    if (auto* button = b->_button.Get()) button->onClick().AddListener(b, &CashChallengeButton::OnClick);
    // The references are set only after AddComponent, so an update that ran during it had nothing
    // to show. This one draws the state with all parts in place.
    if (go->activeInHierarchy()) b->UpdateButton();
    return b;
}

void CashChallengeButton::OnEnable() {
    UpdateButton();
}

void CashChallengeButton::OnChallengeMessage() {
    // Its controller runs first (it listened first), so the state is already the new one.
    if (!gameObject()->activeSelf() &&
        CashChallengeController::Instance()->curState != CashChallengeState::None)
        gameObject()->SetActive(true);  // enabling runs UpdateButton
    else if (gameObject()->activeInHierarchy())
        UpdateButton();
}

void CashChallengeButton::OnDestroy() {
    if (auto* button = _button.Get()) button->onClick().RemoveListener(this, &CashChallengeButton::OnClick);
    if (!m_listening) return;
    m_listening = false;
    // The messages here must match the list in Awake; one added there needs its own line here.
    StopListening<K::OnChallengeShow>(this, &CashChallengeButton::OnChallengeMessage);
    StopListening<K::OnChallengeStart>(this, &CashChallengeButton::OnChallengeMessage);
    StopListening<K::OnChallengeEnd>(this, &CashChallengeButton::OnChallengeMessage);
    StopListening<K::OnChallengeEndReward>(this, &CashChallengeButton::OnChallengeMessage);
    StopListening<K::OnChallengeRank>(this, &CashChallengeButton::OnChallengeMessage);
}

void CashChallengeButton::UpdateButton() {
    FunctionGates::CheckFunctionOpenAndFirstOpen(gameObject(), ENUM_FUNCTION_UNLOCK::CASH_CHALLENGE);
    // Each state first clears the countdowns and marks, then turns on its own, so nothing from the
    // state before stays visible.
    auto hideAll = [this] {
        Show(_toStart, false);
        Show(_toEnd, false);
        Show(_finished, false);
        Show(_fail, false);
        Show(_top10, false);
    };
    if (!FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::CASH_CHALLENGE, false)) {
        hideAll();
        return;
    }
    auto* challenge = CashChallengeController::Instance();
    const auto& config = challenge->_configModel;
    switch (challenge->curState) {
        case CashChallengeState::None:
            // Hides the parts but not the button itself; that happens on a press, in OnClick.
            hideAll();
            return;
        case CashChallengeState::Show:
            hideAll();
            Show(_toStart, true);
            if (auto* v = _toStart.Get()) v->Init(static_cast<double>(config.startTime), nullptr);
            return;
        case CashChallengeState::Start:
            hideAll();
            Show(_toEnd, true);
            if (auto* v = _toEnd.Get()) v->Init(static_cast<double>(config.endTime), nullptr);
            return;
        case CashChallengeState::Reward: {
            hideAll();
            // The end countdown is used again here, now running to rewardEndTime instead of
            // endTime.
            Show(_toEnd, true);
            if (auto* v = _toEnd.Get()) v->Init(static_cast<double>(config.rewardEndTime), nullptr);
            // Either the top-10 mark or the failed mark is shown, never both; the glow goes with
            // the top 10.
            const bool top = challenge->IsTop10();
            Show(_light, top);
            Show(_top10, top);
            Show(_fail, !top);
            return;
        }
    }
}

void CashChallengeButton::OnClick() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    // A closed function ends the press here, before it is recorded as clicked.
    if (!FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::CASH_CHALLENGE, true)) return;
    FunctionGates::SetRecordFuncClicked(gameObject(), ENUM_FUNCTION_UNLOCK::CASH_CHALLENGE);
    auto* challenge = CashChallengeController::Instance();
    switch (challenge->curState) {
        case CashChallengeState::None:
            // No challenge is left to open. The listeners outlive the hiding, so
            // OnChallengeMessage brings the button back once the state is no longer None.
            gameObject()->SetActive(false);
            return;
        case CashChallengeState::Show:
            Toast(ABOUT_TO_BEGIN);
            return;
        case CashChallengeState::Start:
            UIManager::Instance()->ShowWindow(UIWindowType::CashChallenge_Page);
            return;
        case CashChallengeState::Reward:
            if (challenge->IsTop10())
                UIManager::Instance()->ShowWindow(UIWindowType::CashChallenge_Email_Page);
            else
                Toast(FAILED);
            return;
    }
}
