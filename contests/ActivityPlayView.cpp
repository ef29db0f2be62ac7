/*
 * Shows the player's rank and level in the random-level contest, with a play and a tip button.
 * Attach fills the references from named children; OnEnable and OnDisable then add and remove the
 * click and message listeners in pairs. The view keeps no figures of its own: Refresh reads them
 * from the contest manager on enabling and whenever the rank or language changes.
 */
#include "contests/ActivityPlayView.h"

#include "contests/RandomLevelActivityManager.h"
#include "engine/core/GameObject.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"

ActivityPlayView* ActivityPlayView::Attach(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* existing = go->GetComponent<ActivityPlayView>()) return existing;
    // Fields first: a panel made while shown wires its buttons as it is enabled.
    const bool wasActive = go->activeSelf();
    // Hidden while it is put together, because OnEnable would otherwise run inside AddComponent
    // and find the button and text references still empty.
    go->SetActive(false);
    auto* view = go->AddComponent<ActivityPlayView>();
    // A missing child or component gives null, and the code that uses the reference skips it, so a
    // panel may lack some parts.
    auto text = [&](const char* path) -> engine::Text* {
        engine::GameObject* child = go->Find(path);
        return child ? child->GetComponent<engine::Text>() : nullptr;
    };
    auto button = [&](const char* path) -> engine::Button* {
        engine::GameObject* child = go->Find(path);
        return child ? child->GetComponent<engine::Button>() : nullptr;
    };
    view->_rank = text("Rank");
    view->_level = text("Level");
    view->_passText = text("PassText");
    view->_playBtn = button("PlayButton");
    view->_tipBtn = button("TipButton");
    // Restores the panel's own active flag. If it was shown, OnEnable runs now with the references
    // set; if not, it waits until the panel is shown.
    go->SetActive(wasActive);
    return view;
}

void ActivityPlayView::OnEnable() {
    if (auto* b = _playBtn.Get()) b->onClick().AddListener(this, &ActivityPlayView::OnClickPlay);
    if (auto* b = _tipBtn.Get()) b->onClick().AddListener(this, &ActivityPlayView::OnClickTip);
    // A hidden view gets no messages, so it catches up here on changes it missed.
    Refresh();
    Messenger<>::AddListener<MessageDefines::OnActiveityRankChange>(this, &ActivityPlayView::Refresh);
    Messenger<>::AddListener<MessageDefines::OnChangeLanguage>(this, &ActivityPlayView::Refresh);
}

void ActivityPlayView::OnDisable() {
    if (auto* b = _playBtn.Get()) b->onClick().RemoveListener(this, &ActivityPlayView::OnClickPlay);
    if (auto* b = _tipBtn.Get()) b->onClick().RemoveListener(this, &ActivityPlayView::OnClickTip);
    // Has to name the same message and method as OnEnable, or the listener stays registered after
    // the view is hidden.
    StopListening<MessageDefines::OnActiveityRankChange>(this, &ActivityPlayView::Refresh);
    StopListening<MessageDefines::OnChangeLanguage>(this, &ActivityPlayView::Refresh);
}

void ActivityPlayView::Refresh() {
    auto* contest = RandomLevelActivityManager::Instance();
    const auto* terms = LanguagesController::Instance();
    const int place = contest->GetSelfRank();
    const int score = contest->GetActivityScore();
    // Place 0 means no rank and is shown as "--"; place 7 gives the translated word followed by
    // ":7".
    if (auto* t = _rank.Get())
        t->SetText(terms->GetTermTranslation("Rank") + ":" + (place == 0 ? "--" : std::to_string(place)));
    if (auto* t = _level.Get()) t->SetText(terms->GetTermTranslation("Level") + ":" + std::to_string(score));
    // The play button and the passed text exclude each other. With 10 levels, a score of 9 shows
    // the button and 10 shows the text.
    const bool more = score < contest->GetTotalLevelCount();
    if (auto* t = _passText.Get()) t->gameObject()->SetActive(!more);
    if (auto* b = _playBtn.Get()) b->gameObject()->SetActive(more);
}

void ActivityPlayView::OnClickPlay() {
    RandomLevelActivityManager::Instance()->ClickActivityPlayButton();
}

void ActivityPlayView::OnClickTip() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    UIManager::Instance()->ShowWindow(UIWindowType::Tip_Page);
}
