/*
 * Shows the result of a level and leads on from it: next level, home, share, or back to the tasks.
 * OnShow resets the window, then picks its look by play type; a first solve of an award level or
 * of the last level plays a chest before the buttons work. The chest ends in AwardStep, reached
 * from the animation's end event or from a timed fallback, with m_chestPending letting one of them
 * through. The daily share tip and its reward hang on todayShareGetCoins being 1.
 */
#include "levels/play/SettlementWindow.h"

#include <cstdint>
#include <string>

#include "backend/api/Networker.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/play/ShowRefs.h"
#include "levels/settlement/ThirdController.h"
#include "levels/settlement/TriggerController.h"

using levels::SetActive;

namespace {

struct ShareTip {
    const char* sprite;
    float y;
};

// The share tip's picture and height by language; nothing for a language outside the table.
const ShareTip* ShareTipOf(LanguageType language) {
    static constexpr ShareTip kEnglish{"Sprites/Settlement/_1E", -55};
    static constexpr ShareTip kChinese{"Sprites/Settlement/_2C", -55};
    static constexpr ShareTip kJapanese{"Sprites/Settlement/_3J", -55};
    static constexpr ShareTip kRussian{"Sprites/Settlement/_4R", -75};
    static constexpr ShareTip kKorean{"Sprites/Settlement/_5K", -75};
    switch (language) {
        case LanguageType::English:
            return &kEnglish;
        case LanguageType::ChineseSimplified:
        case LanguageType::ChineseTraditional:
            return &kChinese;
        case LanguageType::Japanese:
            return &kJapanese;
        case LanguageType::Russian:
            return &kRussian;
        case LanguageType::Korean:
            return &kKorean;
        default:
            return nullptr;
    }
}

// The chest's multiple test is a remainder, as the settlement has it: an interval of 0 makes no
// level one, 1 or -1 every level, -20 the same levels as 20. In 64 bits: the lowest int by -1
// overflows in 32.
std::string LevelLine(int level) {
    return LanguagesController::Instance()->GetTermTranslation("Level") + " " + std::to_string(level);
}

}  // namespace

// Missing layout parts are logged and then skipped, here and wherever they are used, so an
// incomplete layout still opens with what it has.
void SettlementWindow::Awake() {
    BaseUIWindow::Awake();
    if (!nextButton || !homeButton || !shareButton || !backTaskButton || !levelText)
        engine::Log::Error("SettlementWindow: the layout lacks a button or its levelText");
    if (!box || !boxAnimator || !onAniEnd)
        engine::Log::Error("SettlementWindow: the layout lacks its chest (box, boxAnimator, onAniEnd)");
    if (auto* b = nextButton.Get()) b->onClick().AddListener(this, &SettlementWindow::OnClickNext);
    if (auto* b = homeButton.Get()) b->onClick().AddListener(this, &SettlementWindow::OnClickHome);
    if (auto* b = shareButton.Get()) b->onClick().AddListener(this, &SettlementWindow::OnClickShare);
    if (auto* b = backTaskButton.Get()) b->onClick().AddListener(this, &SettlementWindow::OnClickBackTask);
}

void SettlementWindow::OnShow() {
    BaseUIWindow::OnShow();
    // Nothing of an earlier showing carries over, a chest still playing included.
    StopCoroutine(m_chestFallback);
    m_chestPending = false;
    if (auto* relay = onAniEnd.Get()) relay->action = nullptr;

    InitDailyShareTip();
    auto* catalogue = LevelStyleManager::Instance();
    BaseLevelIndexManager* manager = catalogue->GetCurrentLevelIndexManager();

    switch (catalogue->playType) {
        case PlayType::Normal: {
            SetActive(backTaskButton, false);
            if (!manager) {
                // A style that never loaded: no level to name and no next one; home stays.
                engine::Log::Error("SettlementWindow: no level manager for the current style " +
                                   std::to_string(static_cast<int>(catalogue->currentLevelStyle)) +
                                   "; only home and share are offered");
                ShowCharacter();
                SetButtonsEnabled(true);
                SetActive(nextButton, false);
                SetActive(levelText, false);
                return;
            }
            const int level = manager->GetCurrentLevel();
            if (auto* t = levelText.Get()) t->SetText(LevelLine(level));
            SetActive(levelText, true);
            const int total = manager->totalLevel;
            // Level 19 of 20 offers the next one (20 <= 20), level 20 does not (21 <= 20 fails).
            // The sum is in 64 bits so that the highest int cannot overflow.
            SetActive(nextButton, static_cast<int64_t>(level) + 1 <= total);
            // The last level counts as an award level whatever the server's interval says.
            const bool award =
                tarvolen::ServerGameData::Instance()->data().IsAwardLevel(level) || level == total;
            // A level already in the record gets no chest, so this test depends on the solve not
            // being recorded before the window shows.
            if (award && !manager->GetFinishedDict().ContainsKey(level)) {
                PlayChest(level == total);
                return;
            }
            ShowCharacter();
            SetButtonsEnabled(true);
            return;
        }
        case PlayType::Task:
            ShowCharacter();
            SetButtonsEnabled(true);
            SetActive(nextButton, false);
            SetActive(backTaskButton, true);
            SetActive(levelText, false);
            return;
        default:
            SetActive(backTaskButton, false);
            ShowCharacter();
            SetButtonsEnabled(true);
            SetActive(nextButton, false);
            SetActive(levelText, false);
            return;
    }
}

void SettlementWindow::ShowCharacter() {
    SetActive(humanAnime, true);
    if (auto* a = humanAnime.Get()) a->Play(HUMAN_STATE);
    SetActive(box, false);
}

// backTaskButton is left out: the chest plays in normal play, where that button is hidden.
void SettlementWindow::SetButtonsEnabled(bool on) {
    for (auto* b : {nextButton.Get(), homeButton.Get(), shareButton.Get()})
        if (b) b->SetInteractable(on);
}

// Buttons stay locked until AwardStep, so the player cannot leave the window through them before
// the reward popup is requested. The last level's flag is kept in m_awardWithAD because the award
// comes later.
void SettlementWindow::PlayChest(bool lastLevel) {
    SetActive(humanAnime, false);
    SetButtonsEnabled(false);
    SetActive(box, true);
    m_chestPending = true;
    m_awardWithAD = lastLevel;
    double length = 0;
    if (auto* a = boxAnimator.Get()) {
        a->Play(CHEST_STATE);
        // Without an animator, or when the chest state was not entered, the length stays 0 and the
        // fallback waits just CHEST_GRACE.
        length = a->IsInState(CHEST_STATE) ? a->CurrentStateLength() : 0;
    }
    if (auto* relay = playBoxAudio.Get()) relay->action = [this] { PlayBoxAudio(); };
    if (auto* relay = onAniEnd.Get()) relay->action = [this] { AwardStep(); };
    m_chestFallback = StartCoroutine(AwardWithoutEvent(length + CHEST_GRACE));
}

// Guards against an animation that never raises its end event, which would leave the buttons
// disabled for good.
engine::Task SettlementWindow::AwardWithoutEvent(double seconds) {
    co_await engine::Seconds(seconds);
    if (!m_chestPending) co_return;
    engine::Log::Warning(
        "SettlementWindow: the chest animation raised no end event; the award step runs now");
    AwardStep();
}

void SettlementWindow::AwardStep() {
    // Once per chest: the end event and the fallback may both come.
    if (!m_chestPending) return;
    // Cleared before the popup opens, so a second call arriving from there on finds nothing to
    // award.
    m_chestPending = false;
    StopCoroutine(m_chestFallback);
    if (auto* relay = onAniEnd.Get()) relay->action = nullptr;
    // The reward popup is the rewards' window; its show keys are all this window needs of it.
    if (BaseUIWindow* popup = UIManager::Instance()->ShowWindow(UIWindowType::Reward_Page)) {
        popup->HandleShow(m_awardWithAD ? "AwardLevelFirstFinishWithAD" : "AwardLevelFirstFinish");
        popup->HandleShow("hit_1");
    }
    // Runs even when the popup could not be opened, so the player can still leave.
    SetButtonsEnabled(true);
}

void SettlementWindow::PlayBoxAudio() {
    AudioManager::Instance()->Play(AudioType::OpenBox);
}

void SettlementWindow::InitDailyShareTip() {
    auto* image = m_ShareTipImage.Get();
    if (!image) return;
    if (tarvolen::ServerGameData::Instance()->upd.todayShareGetCoins != 1) {
        image->gameObject()->SetActive(false);
        return;
    }
    // For a language without an entry the image keeps the sprite and visibility it already had.
    const ShareTip* tip = ShareTipOf(LanguagesController::Instance()->GetLanguageType());
    if (!tip) return;
    image->SetSprite(tip->sprite);
    image->SetNativeSize();
    if (auto* rect = engine::RectTransform::Of(image)) rect->SetAnchoredPosition({0, tip->y});
    image->gameObject()->SetActive(true);
}

// Pays the daily share reward once: the flag must be 1 on entry and is set to 0 here, so a second
// share the same day returns at the check. The server is told through the "share" value "0".
void SettlementWindow::SuccessSare() {
    auto* server = tarvolen::ServerGameData::Instance();
    if (server->upd.todayShareGetCoins != 1) return;
    if (BaseUIWindow* popup = UIManager::Instance()->ShowWindow(UIWindowType::Reward_Page))
        popup->HandleShow("hit_1");
    // Must precede InitDailyShareTip, which reads the flag and hides the tip once it is no longer
    // 1.
    server->upd.todayShareGetCoins = 0;
    InitDailyShareTip();
    auto& net = tarvolen::Networker::Instance();
    net.PushNotify("share", "0");
    net.Notify(nullptr, nullptr);
    AnalyticsEvents::LogEventTotal("share_reward", "action", "show");
}

// Popups are closed before the message goes out, so a window opened in answer to it is not closed
// again. The click sound plays only when OpenAD returns false.
void SettlementWindow::OnClickNext() {
    auto* ui = UIManager::Instance();
    ui->CloseAllPopUpWindow();
    Messenger<>::Broadcast<MessageDefines::StartPlayNextLevel>();
    if (!TriggerController::Instance()->OpenAD(0)) PlayWindowClickSound();
}

void SettlementWindow::OnClickHome() {
    auto* ui = UIManager::Instance();
    ui->CloseAllWindow(false);
    // The play type is reset before the home window opens, so its show code already sees that no
    // level is being played.
    LevelStyleManager::Instance()->playType = PlayType::None;
    ui->ShowWindow(UIWindowType::Home_Page);
    if (!TriggerController::Instance()->OpenAD(0)) PlayWindowClickSound();
}

// Nothing is paid here; the reward belongs to SuccessSare.
void SettlementWindow::OnClickShare() {
    AnalyticsEvents::LogEventTotal("share_app", "action", "show");
    ThirdController::Instance()->ShareContent();
}

void SettlementWindow::OnClickBackTask() {
    auto* ui = UIManager::Instance();
    ui->CloseAllPopUpWindow();
    // Home is shown first so that the tasks window opens after it.
    ui->ShowWindow(UIWindowType::Home_Page);
    ui->ShowWindow(UIWindowType::Achievement_Page);
}
