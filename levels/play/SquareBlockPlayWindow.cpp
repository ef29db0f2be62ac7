/*
 * Drives the frame around a puzzle board: Awake binds the buttons, OnEnable and OnDisable join and
 * leave the message bus, and OnShow fills the title, stage name and side buttons from the
 * catalogue's playType. The same playType later decides where back leads. A win message starts the
 * fireworks, and isPlayingLihua then turns away reset, restore, back, gift and disc taps until a
 * coroutine clears it. Hint messages play a clip on one animator, and a second coroutine moves
 * that animator's object as the pointing hand. OnDisable drops both coroutine handles, so OnShow
 * has to put the fireworks state back to off itself.
 */
#include "levels/play/SquareBlockPlayWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/FunctionGates.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/catalogue/PlayRoads.h"
#include "levels/catalogue/StageNames.h"
#include "levels/play/HintGesture.h"
#include "levels/play/ShowRefs.h"
#include "levels/types/Messages.h"

using K = MessageDefines;

using levels::SetActive;

namespace {

// Keys 33 and 77 go out only to a listener: a page may stand without a board that hears 33,
// and without the currency panel nobody hears 77.
void TellIfHeard(K key, bool value) {
    if (Messenger<bool>::CheckListener(key)) Messenger<bool>::Broadcast(key, value);
}

}  // namespace

std::string SquareBlockPlayWindow::GetStageTxt(int level) {
    return StageNames::GetStageTxt(level);
}

// Missing fields do not stop the page: a button that the layout lacks is just not bound. The error
// names only the three fields that a page is expected to have.
void SquareBlockPlayWindow::Awake() {
    BaseUIWindow::Awake();
    if (!backButton || !title || !levelText)
        engine::Log::Error("SquareBlockPlayWindow: the page " + gameObject()->name() +
                           " lacks its backButton, title or levelText");
    if (auto* b = resetButton.Get()) b->onClick().AddListener(this, &SquareBlockPlayWindow::OnClickReset);
    if (auto* b = restoreButton.Get())
        b->AddButtonListener(OnceGrayButton::Listener::Bind(this, &SquareBlockPlayWindow::OnClickRestore));
    if (auto* b = backButton.Get()) b->onClick().AddListener(this, &SquareBlockPlayWindow::OnClickBack);
    if (auto* b = settingButton.Get()) b->onClick().AddListener(this, &SquareBlockPlayWindow::OnClickSetting);
    FeatureHooks::MakeLeaderboardButton(rankBtn.Get());
    if (auto* b = giftButton.Get()) b->onClick().AddListener(this, &SquareBlockPlayWindow::OnClickGift);
    if (auto* b = discspinningButton.Get())
        b->onClick().AddListener(this, &SquareBlockPlayWindow::OnClickDiscspinning);
    if (auto* b = signButton.Get()) b->onClick().AddListener(this, &SquareBlockPlayWindow::OnClickSign);
    if (auto* b = achieveButton.Get()) b->onClick().AddListener(this, &SquareBlockPlayWindow::OnClickAchieve);
}

void SquareBlockPlayWindow::OnEnable() {
    // Records whether this enabling really subscribed, so OnDisable removes the restore listener
    // exactly when it was added and does not have to ask restoreButton again. A page without an
    // undo button never listens to key 9.
    m_hearsRestore = restoreButton.Get() != nullptr;
    if (m_hearsRestore)
        Messenger<bool>::AddListener<K::SwitchRestoreSquareBlocksButton>(
            this, &SquareBlockPlayWindow::SwitchRestoreButton);
    // These listeners need their counterparts in OnDisable with the same key and method. One added
    // here alone would stay on the bus after the page is disabled and be added again at the next
    // enabling.
    Messenger<>::AddListener<K::PlayLihua>(this, &SquareBlockPlayWindow::PlayLihua);
    Messenger<NewBieState>::AddListener<K::NewbieTip>(this, &SquareBlockPlayWindow::NewbieTip);
    Messenger<>::AddListener<K::OnChangeLanguage>(this, &SquareBlockPlayWindow::LanguageCall);
    Messenger<bool>::AddListener<K::ShowAchieveNewIcon>(this, &SquareBlockPlayWindow::OnShowAchieveNewIcon);
    Messenger<>::AddListener<K::PassNewLevel>(this, &SquareBlockPlayWindow::CheckFunctionOpen);
    Messenger<>::AddListener<K::GetServerUnlockLevel>(this, &SquareBlockPlayWindow::CheckFunctionOpen);
    if (LevelStyleManager::Instance()->playType == PlayType::Challenge)
        TellIfHeard(K::SwitchDiamondNum, true);
}

void SquareBlockPlayWindow::OnDisable() {
    if (m_hearsRestore)
        StopListening<K::SwitchRestoreSquareBlocksButton, bool>(this,
                                                                &SquareBlockPlayWindow::SwitchRestoreButton);
    m_hearsRestore = false;
    StopListening<K::PlayLihua>(this, &SquareBlockPlayWindow::PlayLihua);
    StopListening<K::NewbieTip, NewBieState>(this, &SquareBlockPlayWindow::NewbieTip);
    StopListening<K::OnChangeLanguage>(this, &SquareBlockPlayWindow::LanguageCall);
    StopListening<K::ShowAchieveNewIcon, bool>(this, &SquareBlockPlayWindow::OnShowAchieveNewIcon);
    StopListening<K::PassNewLevel>(this, &SquareBlockPlayWindow::CheckFunctionOpen);
    StopListening<K::GetServerUnlockLevel>(this, &SquareBlockPlayWindow::CheckFunctionOpen);
    // Sent whatever the playType is, because OnClickBack may already have changed Challenge to
    // None before the page is disabled. A test like the one in OnEnable could then miss the switch
    // back.
    TellIfHeard(K::SwitchDiamondNum, false);
    // The fireworks' task stopped with the object; the next showing starts clean.
    m_lihuaTask = {};
    m_handTask = {};
}

void SquareBlockPlayWindow::OnShow() {
    BaseUIWindow::OnShow();
    // Has to come before ShowLevelValues, which hides the objects found here in Challenge and
    // Task.
    FindRankObjects();
    ShowLevelValues(true);
    FeatureHooks::UpdateContestEntries(gameObject());
    // If the page was disabled during the fireworks, EndLihuaLater stopped before it could clear
    // them. Without this line the flag would stay true and back would be dead on the next showing.
    SetLihua(false);
    ShowAchieveNew(FeatureHooks::NeedShowTaskMark());
    CheckFunctionOpen();
}

// Searches only for what is still empty, so an object once found is kept, while one that was not
// there is looked for again at the next showing.
void SquareBlockPlayWindow::FindRankObjects() {
    engine::GameObject* self = gameObject();
    if (!m_SP_Rank) m_SP_Rank = self->Find("SP_Activity_Rank_Button");
    if (!m_SP_Activity) m_SP_Activity = self->Find("BtnsPanel/Button_SP_activeity");
    if (!m_GlobalRankBut) m_GlobalRankBut = self->Find("BtnsPanel/GlobalRank_Button");
}

// hideForRoads is true when the page is shown and false on a language change. Normal and Activity
// write their texts again in both cases; Challenge and Task have no text to translate here, so for
// them the second case changes nothing.
void SquareBlockPlayWindow::ShowLevelValues(bool hideForRoads) {
    auto* catalogue = LevelStyleManager::Instance();
    switch (catalogue->playType) {
        case PlayType::Normal: {
            BaseLevelIndexManager* manager = catalogue->GetCurrentLevelIndexManager();
            if (!manager) {
                // A style that never loaded: nothing level-specific to show; back goes home.
                engine::Log::Error("SquareBlockPlayWindow: no level manager for the current style " +
                                   std::to_string(static_cast<int>(catalogue->currentLevelStyle)) +
                                   "; the page shows no level");
                SetActive(title, false);
                SetActive(levelText, false);
                break;
            }
            // Two different numbers meet here: the current level inside the style goes into the
            // title, and the style's 1-based place in the game type picks the stage name. With
            // level 12 in the third style, the title ends in 12 and the label gets the name of
            // stage 3.
            const int position = catalogue->GetIndex(catalogue->gameType, manager);
            UpdateWindowValues(manager->GetCurrentLevel(), GetStageTxt(position));
            SetActive(rankBtn, true);
            SetActive(title, true);
            SetActive(activityRankBtn, false);
            break;
        }
        case PlayType::Activity: {
            // The contest's road says which level this is; without one the title stays.
            const PlayRoad* road = PlayRoads::Find(PlayType::Activity);
            // The road's titleLevel is itself optional and is tested before the call. The fallback
            // -1 fails the level >= 0 test in UpdateWindowValues, which is how the old title
            // survives.
            UpdateWindowValues(road && road->titleLevel ? road->titleLevel() : -1, "");
            SetActive(activityRankBtn, true);
            SetActive(title, true);
            SetActive(rankBtn, false);
            break;
        }
        case PlayType::Challenge:
        case PlayType::Task:
            if (!hideForRoads) break;
            for (auto* go : {rankBtn.Get(), activityRankBtn.Get(), _activityButton.Get(), m_SP_Rank.Get(),
                             m_SP_Activity.Get(), m_GlobalRankBut.Get()})
                if (go) go->SetActive(false);
            SetActive(title, false);
            SetActive(levelText, false);
            break;
        default:
            break;
    }
}

// A negative level leaves the title text alone, while 0 is still written. The stage label follows
// playType: hidden in Activity, shown in Normal if there is a name, untouched in the other modes.
// Whether the title is visible is the caller's business.
void SquareBlockPlayWindow::UpdateWindowValues(int level, const std::string& leveltext) {
    if (level >= 0)
        if (auto* t = title.Get())
            t->SetText(LanguagesController::Instance()->GetTermTranslation("Level") + " " +
                       std::to_string(level));
    const PlayType play = LevelStyleManager::Instance()->playType;
    if (play == PlayType::Activity) {
        SetActive(levelText, false);
    } else if (play == PlayType::Normal) {
        SetActive(levelText, !leveltext.empty());
        if (!leveltext.empty())
            if (auto* l = levelText.Get()) l->UpdateText(leveltext);
    }
}

void SquareBlockPlayWindow::LanguageCall() {
    ShowLevelValues(false);
}

// Runs on showing and again when a level is passed or the server's unlock level arrives, since
// either may open a function while the page is up. The achievement mark comes last because it
// depends on the gate checked at the top.
void SquareBlockPlayWindow::CheckFunctionOpen() {
    FunctionGates::CheckFunctionOpenAndFirstOpen(achieveButton ? achieveButton->gameObject() : nullptr,
                                                 ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT);
    if (!m_RankTrans) m_RankTrans = gameObject()->Find("Rank_Button");
    FunctionGates::CheckFunctionOpenAndFirstOpen(m_RankTrans.Get(), ENUM_FUNCTION_UNLOCK::EM_RANK);
    ShowAchieveNew(FeatureHooks::NeedShowTaskMark());
}

// The mark needs both the request and an open achievement function, so a ShowAchieveNewIcon
// message cannot light it while the function is still locked.
void SquareBlockPlayWindow::ShowAchieveNew(bool isShow) {
    SetActive(achieveNew,
              isShow && FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT, false));
}

void SquareBlockPlayWindow::OnCover() {
    BaseUIWindow::OnCover();
    TellIfHeard(K::OnChangePlayWindowCoverState, true);
}

void SquareBlockPlayWindow::OnRecover() {
    BaseUIWindow::OnRecover();
    TellIfHeard(K::OnChangePlayWindowCoverState, false);
}

void SquareBlockPlayWindow::OnClickReset() {
    // The tap is dropped before its click sound, so a blocked button stays silent. The other
    // handlers with this check keep the same order.
    if (isPlayingLihua) return;
    PlayWindowClickSound();
    Messenger<>::Broadcast<K::ResetSquareBlocks>();
}

void SquareBlockPlayWindow::OnClickRestore() {
    if (isPlayingLihua) return;
    PlayWindowClickSound();
    Messenger<>::Broadcast<K::RestoreSquareBlocks>();
}

// The back key runs this method too (see the constructor), so the check on isPlayingLihua also
// holds the key during the fireworks. Normal keeps its playType on the way out; Activity,
// Challenge and Task set None before home is shown, so code that runs while home opens no longer
// finds the old mode.
void SquareBlockPlayWindow::OnClickBack() {
    if (isPlayingLihua) return;
    auto* catalogue = LevelStyleManager::Instance();
    auto* ui = UIManager::Instance();
    switch (catalogue->playType) {
        case PlayType::Normal:
            PlayWindowClickSound();
            // Without a level manager there is no grid to go back to.
            ui->ShowWindow(catalogue->GetCurrentLevelIndexManager() ? UIWindowType::LevelIndex_Page
                                                                    : UIWindowType::Home_Page);
            break;
        case PlayType::Activity:
            PlayWindowClickSound();
            catalogue->playType = PlayType::None;
            ui->ShowWindow(UIWindowType::Home_Page);
            break;
        case PlayType::Challenge:
            PlayWindowClickSound();
            catalogue->playType = PlayType::None;
            // Home is requested first and the collection page second, so the player lands on the
            // collection with home already opened. Task does the same with the achievement page,
            // after closing the popups.
            ui->ShowWindow(UIWindowType::Home_Page);
            ui->ShowWindow(UIWindowType::CollectionGame_Page);
            TellIfHeard(K::SwitchDiamondNum, false);
            break;
        case PlayType::Task:
            PlayWindowClickSound();
            catalogue->playType = PlayType::None;
            ui->CloseAllPopUpWindow();
            ui->ShowWindow(UIWindowType::Home_Page);
            ui->ShowWindow(UIWindowType::Achievement_Page);
            break;
        default:
            break;
    }
}

void SquareBlockPlayWindow::OnClickSetting() {
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::Setting_Page);
}

void SquareBlockPlayWindow::OnClickGift() {
    if (isPlayingLihua) return;
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::Gift_Page);
}

void SquareBlockPlayWindow::OnClickDiscspinning() {
    if (isPlayingLihua) return;
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::Discspinning_Page);
}

void SquareBlockPlayWindow::OnClickSign() {
    PlayWindowClickSound();
    if (!FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_SIGN, true)) return;
    // signButton is used without a null test because Awake binds this handler only when the button
    // exists. Any other caller must make sure of that first; the same goes for achieveButton in
    // OnClickAchieve.
    FunctionGates::SetRecordFuncClicked(signButton->gameObject(), ENUM_FUNCTION_UNLOCK::EM_SIGN);
    UIManager::Instance()->ShowWindow(UIWindowType::Sign_Page);
}

void SquareBlockPlayWindow::OnClickAchieve() {
    PlayWindowClickSound();
    if (!FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT, true)) return;
    FunctionGates::SetRecordFuncClicked(achieveButton->gameObject(), ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT);
    UIManager::Instance()->ShowWindow(UIWindowType::Achievement_Page);
}

void SquareBlockPlayWindow::SwitchRestoreButton(bool isOn) {
    if (auto* b = restoreButton.Get()) isOn ? b->Enable() : b->Disable();
}

void SquareBlockPlayWindow::PlayLihua() {
    AudioManager::Instance()->Play(AudioType::CaidaiSuccess);
    SetLihua(true);
    // The earlier timer must go first, or it would end the new fireworks too soon. With a second
    // message 1.5 s after the first, the end moves from 2 s to 3.5 s.
    StopCoroutine(m_lihuaTask);
    m_lihuaTask = StartCoroutine(EndLihuaLater());
}

engine::Task SquareBlockPlayWindow::EndLihuaLater() {
    co_await engine::Seconds(LIHUA_SECONDS);
    SetLihua(false);
}

// Keeps the fireworks, the flag and the mask in step. Change them through here, so that the
// handlers never test a flag that disagrees with what is on screen.
void SquareBlockPlayWindow::SetLihua(bool on) {
    SetActive(lihua, on);
    isPlayingLihua = on;
    SetActive(disMask, on);
}

// Picks a clip for the state, then restarts the hand over the current hint points. A state without
// a case returns early and leaves the running clip and gesture as they are.
void SquareBlockPlayWindow::NewbieTip(NewBieState state) {
    auto* a = animator.Get();
    if (!a) return;
    const char* clip = nullptr;
    switch (state) {
        case NewBieState::DelayPlay:
            clip = "emptynewbie";
            break;
        case NewBieState::Play:
        case NewBieState::TIP_1:
            clip = "Tip1";
            break;
        case NewBieState::TIP_2:
            clip = "Tip2";
            break;
        case NewBieState::TIP_3:
            clip = "Tip3";
            break;
        case NewBieState::TIP_4:
            clip = "Tip4";
            break;
        case NewBieState::TIP_5:
            clip = "Tip5";
            break;
        case NewBieState::Close:
            // The gesture is stopped explicitly, since its loop has no end of its own and would go
            // on moving the hand.
            StopCoroutine(m_handTask);
            m_handTask = {};
            a->gameObject()->SetActive(false);
            return;
        default:
            return;
    }
    // An earlier Close may have left the object inactive, so it is switched on before the clip is
    // played.
    a->gameObject()->SetActive(true);
    a->Play(clip);
    // Stopped even when no new points follow; otherwise the hand would keep tracing the previous
    // target under the new clip.
    StopCoroutine(m_handTask);
    m_handTask = {};
    if (const auto& points = HintGesture::Points(); !points.empty()) {
        // Puts the hand on its target at once, without relying on when the coroutine first runs.
        PlaceHand(points.front());
        m_handTask = StartCoroutine(PlayHandGesture(points));
    }
}

// Sets x and y only; z is read back from the transform so the hand keeps its depth.
void SquareBlockPlayWindow::PlaceHand(engine::Vector2 at) {
    auto* a = animator.Get();
    if (!a) return;
    engine::Transform& t = a->gameObject()->transform();
    t.SetPosition({at.x, at.y, t.position().z});
}

// Takes the points by value, because the coroutine lives on after NewbieTip returns and the shared
// hint points may change meanwhile. The list must not be empty: front() is read on every round.
engine::Task SquareBlockPlayWindow::PlayHandGesture(std::vector<engine::Vector2> points) {
    // A drag moves at a steady pace through its points, then rests at the end and starts over;
    // a tap stays on its point while the animator's state presses.
    constexpr float kUnitsPerSecond = 700;
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).Magnitude();
    while (true) {
        PlaceHand(points.front());
        // For a tap (one point, or points that coincide) this is the loop's only wait. Without it
        // the continue below would spin forever inside one frame.
        co_await engine::Seconds(0.4);
        if (length <= 0) continue;
        // The steady pace holds between 350 and 1750 units. 1400 units take 2 s; 70 units would
        // take 0.1 s and are stretched to 0.5 s; 3500 units would take 5 s and are cut to 2.5 s.
        const float seconds = std::clamp(length / kUnitsPerSecond, 0.5f, 2.5f);
        float elapsed = 0;
        while (elapsed < seconds) {
            co_await engine::NextFrame();
            elapsed += static_cast<float>(engine::Time::deltaTime());
            // Distance covered so far, capped at the full length so that a long last frame cannot
            // overshoot the end.
            float along = std::min(1.f, elapsed / seconds) * length;
            size_t i = 1;
            // Takes off whole pieces until the rest falls inside piece i, stopping at the last
            // one. For (0,0), (300,0), (300,400) the drag lasts 1 s; at 0.6 s along is 420, the
            // first piece takes 300, and the remaining 120 of 400 puts the hand at (300,120).
            while (i + 1 < points.size() && along > (points[i] - points[i - 1]).Magnitude()) {
                along -= (points[i] - points[i - 1]).Magnitude();
                ++i;
            }
            const engine::Vector2 from = points[i - 1], to = points[i];
            const float piece = (to - from).Magnitude();
            // Two equal neighbouring points make a piece of length 0; going straight to its end
            // avoids dividing by zero.
            PlaceHand(piece > 0 ? from + (to - from) * std::min(1.f, along / piece) : to);
        }
        co_await engine::Seconds(0.5);
    }
}
