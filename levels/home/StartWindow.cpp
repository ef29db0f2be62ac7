/*
 * Runs the home screen: builds a button for each game type from a template, keeps counts, names,
 * badges and locks up to date, and orders the list. Awake creates the buttons; OnEnable and
 * OnDisable pair the message listeners; OnShow refreshes the entries and reorders the list in
 * steps, each starting from the sibling order left by the one before. gameButtons keeps the
 * creation order while the list's children hold the order on screen. The tutorial and the unlock
 * effects run as coroutines, which look up or recheck the buttons after waiting.
 */
#include "levels/home/StartWindow.h"

#include <algorithm>

#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "engine/ui/Layouts.h"
#include "framework/debug/Debugger.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/resources/ResourceUtils.h"
#include "framework/storage/CustomPlayerPrefs.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/SureWindow.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/FunctionGates.h"
#include "levels/catalogue/LastPlayInfo.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/tutorial/GuidanceGates.h"
#include "levels/tutorial/GuidanceManager.h"
#include "levels/tutorial/GuidanceUIPanel.h"
#include "levels/types/GameTypeInfo.h"
#include "levels/unlock/UnlockGameTypeController.h"

namespace lh = levels::home;

namespace {

constexpr const char* kComingSoonTerm = "LockPage_tip";

// The timed contests' changes: a new edition, a claim, a start, an end, a reward end, the
// painter's board and edition.
constexpr MessageDefines kContestMessages[] = {
    MessageDefines::OnActivityConfigChange,  MessageDefines::OnClaimActivityReward,
    MessageDefines::OnActivityStart,         MessageDefines::OnActivityEnd,
    MessageDefines::OnActivityEndReward,     MessageDefines::SuperPainterRankChange,
    MessageDefines::SuperPainterConfigChange};

// A mode is playable once the catalogue holds styles for it.
bool IsBuilt(GameType type) {
    auto* styles = LevelStyleManager::Instance()->GetAllLevelIndexManagerByGameType(type);
    return styles && !styles->empty();
}

void ShowToast(const std::string& term) {
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation(term));
}

}  // namespace

// One flag for the process, not for the window, so a window created anew does not count as a first
// showing by itself. Callers can write through the reference.
bool& StartWindow::isFirstShow() {
    static bool value = true;
    return value;
}

void StartWindow::Awake() {
    BaseUIWindow::Awake();
    // A missing reference is logged and then tolerated, as the uses below test their own.
    if (!_scrollRect || !_list || !_lockButton3)
        engine::Log::Error("StartWindow: the layout lacks its _scrollRect, _list or _lockButton3");
    if (auto* lock = _lockButton3.Get()) lock->onClick().AddListener(this, &StartWindow::OnClickLockButton);
    if (auto* gm = _gmButton.Get()) gm->onClick().AddListener(this, &StartWindow::OnClickGmButton);
    if (auto* b = _AchieveButton.Get()) b->onClick().AddListener(this, &StartWindow::OnClickAchieveButton);
    if (auto* b = _emailBut.Get()) b->onClick().AddListener(this, &StartWindow::OnClickEmailButton);
    if (auto* b = _giftButton.Get()) b->onClick().AddListener(this, &StartWindow::OnClickGiftButton);
    if (auto* b = _discspinningButton.Get())
        b->onClick().AddListener(this, &StartWindow::OnClickDiscspinningButton);
    if (auto* sign = _signButton.Get()) sign->onClick().AddListener(this, &StartWindow::OnClickSignButton);
    if (auto* b = _settingButton.Get()) b->onClick().AddListener(this, &StartWindow::OnClickSettingButton);
    if (auto* b = _mallButton.Get()) b->onClick().AddListener(this, &StartWindow::OnClickMallButton);
    FeatureHooks::MakeLeaderboardButton(gameObject()->Find("Button_rank"));
    FeatureHooks::MakeCashChallengeButton(_challengeBtn.Get());
    auto* list = _list.Get();
    engine::GameObject* templ = ResourceUtils::GetButton(HomePlayGameButton::TEMPLATE);
    // Without the list or the template the window has no game buttons, and the loops over
    // gameButtons do nothing.
    if (!list || !templ) return;

    std::vector<GameType> types;
    for (const auto& info : GameTypeInfo::GetAllInfoDict()) types.push_back(info.gameType);
    // With no type info loaded the enum table supplies the types; None is left out because it
    // marks the placeholder.
    if (types.empty())
        for (const auto& e : kGameTypeTable)
            if (e.value != GameType::None) types.push_back(e.value);
    auto* catalogue = LevelStyleManager::Instance();
    for (GameType type : types) {
        engine::GameObject* go = engine::Layouts::Instantiate(
            std::string(ResourceUtils::BUTTON) + HomePlayGameButton::TEMPLATE, list->gameObject());
        auto* button = go ? go->GetComponent<HomePlayGameButton>() : nullptr;
        // All the buttons come from the same template, so one failure ends the building, and the
        // bad copy is taken out of the list.
        if (!button) {
            engine::Log::Error(
                "StartWindow: the template \"Button/HomePlayGame_Button\" has no HomePlayGameButton");
            if (go) engine::GameObject::DestroyImmediate(go);
            return;
        }
        const GameTypeInfoModel* info = GameTypeInfo::GetInfo(type);
        button->SetGameType(type, info ? info->icon : nullptr, catalogue->GetGameTypeName(type));
        button->AddOnClickListener([this, type] { OnClickGameButton(type); });
        // The two containers must stay in step: the vector gives LayoutOrder its sequence, the map
        // finds a button by its type.
        gameButtons.emplace_back(button);
        gameButtonDict[type] = button;
    }
    if (auto* lock = _lockButton3.Get()) lock->gameObject()->transform().SetAsLastSibling();
}

HomePlayGameButton* StartWindow::GetGameButton(GameType type) const {
    auto it = gameButtonDict.find(type);
    return it == gameButtonDict.end() ? nullptr : it->second.Get();
}

// Whatever is added here must be removed in OnDisable, or a second enabling would run the handlers
// twice. UpdateData runs at once because changes announced while the window was disabled were
// missed.
void StartWindow::OnEnable() {
    Messenger<>::AddListener<MessageDefines::GetServerUnlockLevel>(this, &StartWindow::CheckFunctionOpen);
    for (MessageDefines key : kContestMessages)
        Messenger<>::AddListener(key, Messenger<>::Callback(this, &StartWindow::UpdateContestEntries));
    Messenger<bool>::AddListener<MessageDefines::ShowSignNewIcon>(this, &StartWindow::ChangeSignButton);
    Messenger<>::AddListener<MessageDefines::Guidance_2>(this, &StartWindow::OnGuidance2);
    // The cards' names follow a language change made while home is open.
    Messenger<>::AddListener<MessageDefines::OnChangeLanguage>(this, &StartWindow::UpdateData);
    UpdateData();
}

void StartWindow::OnDisable() {
    StopListening<MessageDefines::GetServerUnlockLevel>(this, &StartWindow::CheckFunctionOpen);
    // Removal builds a new callback from the same object and method, so it relies on such
    // callbacks comparing equal. A key with no listener is skipped.
    for (MessageDefines key : kContestMessages)
        if (Messenger<>::CheckListener(key))
            Messenger<>::RemoveListener(key, Messenger<>::Callback(this, &StartWindow::UpdateContestEntries));
    StopListening<MessageDefines::ShowSignNewIcon, bool>(this, &StartWindow::ChangeSignButton);
    StopListening<MessageDefines::Guidance_2>(this, &StartWindow::OnGuidance2);
    StopListening<MessageDefines::OnChangeLanguage>(this, &StartWindow::UpdateData);
}

void StartWindow::UpdateData() {
    auto* catalogue = LevelStyleManager::Instance();
    for (const auto& ref : gameButtons)
        if (auto* b = ref.Get()) {
            int total = 0, finished = 0;
            // A total of 40 with 12 finished shows as "12" and "/40".
            catalogue->GetGameTypeCount(b->gameType(), total, finished);
            b->SetPassTextInfo(total, finished);
            // Re-read with the counts: the catalogue may have loaded and the language changed
            // since the last enabling.
            b->SetBuilt(IsBuilt(b->gameType()));
            if (auto* name = b->_name.Get()) name->SetText(catalogue->GetGameTypeName(b->gameType()));
        }
}

// The built state is tested at click time, as the catalogue may have loaded since the button was
// made. The lock is not tested here, so a locked mode goes to ShowLevelStyleWindow as well.
void StartWindow::OnClickGameButton(GameType type) {
    PlayWindowClickSound();
    if (!IsBuilt(type)) {
        ShowToast(kComingSoonTerm);
        return;
    }
    LevelStyleManager::Instance()->ShowLevelStyleWindow(type);
}

void StartWindow::OnClickLockButton() {
    PlayWindowClickSound();
    ShowToast(kComingSoonTerm);
}

void StartWindow::OnClickGmButton() {
    UIManager::Instance()->ShowWindow(UIWindowType::GM_Page);
}

void StartWindow::OnClickAchieveButton() {
    PlayWindowClickSound();
    // The click is recorded only past this gate, so a refused click leaves the record as it was.
    if (!FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT, true)) return;
    if (auto* b = _AchieveButton.Get())
        FunctionGates::SetRecordFuncClicked(b->gameObject(), ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT);
    UIManager::Instance()->ShowWindow(UIWindowType::Achievement_Page);
}

void StartWindow::OnClickEmailButton() {
    PlayWindowClickSound();
    FeatureHooks::OpenUnreadMail();
}

void StartWindow::OnClickGiftButton() {
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::Gift_Page);
}

void StartWindow::OnClickDiscspinningButton() {
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::Discspinning_Page);
}

// The dot needs both a task to point at and an open function, so a closed achievement function
// shows no mark.
void StartWindow::CheckAchievementNew() {
    if (auto* dot = _AchieveText.Get())
        dot->SetActive(FeatureHooks::NeedShowTaskMark() &&
                       FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT, false));
}

// With no unread mail the whole button disappears and the old number is left unchanged.
void StartWindow::ShowEmailCount(int nCount) {
    if (auto* b = _emailBut.Get()) b->gameObject()->SetActive(nCount > 0);
    if (auto* t = _emailNumText.Get(); t && nCount > 0) t->SetText(std::to_string(nCount));
}

void StartWindow::CheckFunctionOpen() {
    if (auto* b = _AchieveButton.Get())
        FunctionGates::CheckFunctionOpenAndFirstOpen(b->gameObject(), ENUM_FUNCTION_UNLOCK::EM_ACHIEVEMENT);
}

void StartWindow::OnClickSignButton() {
    PlayWindowClickSound();
    if (!FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_SIGN, true)) return;
    if (auto* sign = _signButton.Get())
        FunctionGates::SetRecordFuncClicked(sign->gameObject(), ENUM_FUNCTION_UNLOCK::EM_SIGN);
    UIManager::Instance()->ShowWindow(UIWindowType::Sign_Page);
}

// Called at each showing and again through ShowSignNewIcon; a closed function hides the dot
// whatever is passed.
void StartWindow::ChangeSignButton(bool isOpen) {
    if (auto* dot = _signNew.Get())
        dot->SetActive(isOpen && FunctionGates::bIsFunctionOpen(ENUM_FUNCTION_UNLOCK::EM_SIGN, false));
}

void StartWindow::UpdateContestEntries() {
    FeatureHooks::UpdateContestEntries(gameObject());
}

void StartWindow::OnClickSettingButton() {
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::Setting_Page);
}

void StartWindow::OnClickMallButton() {
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::Mall_Page);
}

// The reordering steps must keep their sequence: server order, last played, locks. Take hexagon,
// A, B, C, placeholder with B last played and A locked: the last-played step gives hexagon, B, A,
// C, placeholder, and the lock step gives hexagon, B, C, A, placeholder. If the locks came
// earlier, a locked last-played type would be pulled forward again.
void StartWindow::OnShow() {
    BaseUIWindow::OnShow();
    if (auto* gm = _gmButton.Get()) gm->gameObject()->SetActive(tarvolen::Debugger::IsLog());
    CheckAchievementNew();
    if (auto* queuer = _animatorQueuer.Get()) queuer->TriggerAnimator();
    ShowEmailCount(FeatureHooks::UnreadMailCount());
    CheckFunctionOpen();
    ChangeSignButton(FeatureHooks::NeedShowSignBadge());
    // Tutorial step 1; a tutorial left half-way starts again here.
    const bool guidanceDue = GuidanceGates::bCheckGuidance(1, true);
    if (guidanceDue) StartCoroutine(GuidanceTask(GUIDANCE_STEP1_DELAY, 1));
    UpdateContestEntries();

    // The server's order at the first showing of the run, and whenever the tutorial starts.
    if (guidanceDue || isFirstShow())
        ApplyOrder(
            lh::ApplyServerOrder(CurrentOrder(), tarvolen::ServerGameData::Instance()->data().gameTypeOrder));

    // The last-played mark; a record that does not parse marks nothing.
    std::optional<LastPlayInfo> last = LastPlayInfo::Load("StartWindow");
    std::optional<GameType> lastType;
    // A type without a button here is dropped, so it neither marks nor moves anything.
    if (last && GetGameButton(last->type)) lastType = last->type;
    for (const auto& ref : gameButtons)
        if (auto* b = ref.Get()) b->SetLastPlay(lastType && b->gameType() == *lastType);
    ApplyOrder(lh::ApplyLastPlayed(CurrentOrder(), LayoutOrder(), lastType));

    // Unlock states.
    auto* unlock = UnlockGameTypeController::Instance();
    for (const auto& ref : gameButtons)
        if (auto* b = ref.Get()) {
            b->SetUnlockState(unlock->IsUnlock(b->gameType()));
            // Clears an effect that may still be on from an earlier showing.
            b->SetUnlockEffectState(false);
        }
    ApplyOrder(lh::ApplyUnlockStates(CurrentOrder(), LayoutOrder(),
                                     [unlock](GameType t) { return unlock->IsUnlock(t); }));
}

// Pending unlock effects play when the window is recovered; OnShow only sets the resting state.
void StartWindow::OnRecover() {
    BaseUIWindow::OnRecover();
    ShowUnlockEffects();
}

void StartWindow::OnClickSystemEscape() {
    PlayWindowClickSound();
    auto* sure = UIManager::Instance()->ShowWindow<SureWindow>(UIWindowType::Sure_Page);
    // Saved before the player answers: quitting ends the process at once.
    CustomPlayerPrefs::Instance().SaveToDisk(true);
    if (sure)
        sure->HandleShow(LanguagesController::Instance()->GetTermTranslation("Quit_tip"),
                         [] { tarvolen::QuonDeviceCommonInfoFetcher::Quit(); });
}

// ---- tutorial ----

void StartWindow::OnGuidance2() {
    if (GuidanceGates::bCheckGuidance(2, false)) StartCoroutine(GuidanceTask(GUIDANCE_STEP2_DELAY, 2));
}

engine::Task StartWindow::GuidanceTask(double delay, int step) {
    co_await engine::Seconds(delay);
    auto* panel = UIManager::Instance()->ShowWindow<GuidanceUIPanel>(UIWindowType::Guidance_Page);
    if (!panel) co_return;
    // Read after the delay, so the type is the one set at that moment, not when the coroutine
    // started.
    const GameType type = GuidanceManager::Instance()->showGameType;
    HomePlayGameButton* button = GetGameButton(type);
    // A missing button gives a null target: nothing is scrolled or frozen, and the panel is still
    // asked to show the step.
    engine::GameObject* target = button ? button->gameObject() : nullptr;
    // The copy goes where the real button is, so that button must be in view first.
    if (button) ScrollIntoView(*button);
    // Off while the overlay borrows the button, so the list keeps its place.
    if (target) GuidanceUIPanel::FreezeLayout(target->parent(), true);
    // The success callback holds a Ref, not a bare this, because the window may be gone when the
    // step ends. The click callback needs only the type.
    panel->ShowGuidance(
        step, target,
        [type] {
            PlayWindowClickSound();
            LevelStyleManager::Instance()->ShowLevelStyleWindow(type);
        },
        [self = engine::Ref<StartWindow>(this)] {
            if (self) self->onSuccessGuidance();
        });
}

void StartWindow::onSuccessGuidance() {
    HomePlayGameButton* button = GetGameButton(GuidanceManager::Instance()->showGameType);
    if (!button) return;
    // Undoes the freeze from GuidanceTask. The button is active again before the layout is
    // released, so the layout can give it its place.
    button->gameObject()->SetActive(true);
    GuidanceUIPanel::FreezeLayout(button->gameObject()->parent(), false);
}

// ---- order ----

engine::GameObject* StartWindow::EntryObject(GameType type) const {
    // None maps to the placeholder, matching CurrentOrder and LayoutOrder; null means there is
    // nothing to move.
    if (type == GameType::None) return _lockButton3 ? _lockButton3->gameObject() : nullptr;
    auto* b = GetGameButton(type);
    return b ? b->gameObject() : nullptr;
}

// Reads the order on screen back from the children, so no separate copy can fall out of step.
// Children that are neither a button nor the placeholder are left out.
lh::HomeList StartWindow::CurrentOrder() const {
    lh::HomeList order;
    auto* list = _list.Get();
    if (!list) return order;
    for (engine::GameObject* child : list->gameObject()->Children()) {
        if (_lockButton3 && child == _lockButton3->gameObject()) {
            order.push_back(GameType::None);
        } else if (auto* b = child->GetComponent<HomePlayGameButton>()) {
            order.push_back(b->gameType());
        }
    }
    return order;
}

// Follows the creation order however the list has been rearranged, so the walks take the same
// sequence at each showing.
lh::HomeList StartWindow::LayoutOrder() const {
    lh::HomeList order;
    for (const auto& ref : gameButtons)
        if (auto* b = ref.Get()) order.push_back(b->gameType());
    if (_lockButton3) order.push_back(GameType::None);
    return order;
}

// Places are filled in ascending order: once an entry is at i, later moves take entries from
// behind it and leave it alone. From A, B, C to C, A, B, moving C to 0 already puts A at 1 and B
// at 2.
void StartWindow::ApplyOrder(const lh::HomeList& order) {
    // Other children (none in the layout) keep the places after the entries.
    for (size_t i = 0; i < order.size(); ++i)
        if (engine::GameObject* go = EntryObject(order[i]))
            go->transform().SetSiblingIndex(static_cast<int>(i));
}

// ---- unlock effect ----

void StartWindow::ShowUnlockEffects() {
    auto* unlock = UnlockGameTypeController::Instance();
    const std::vector<GameType> types = unlock->GetShowUnlockEffectTypes();
    if (types.empty()) return;
    bool first = true;
    for (const auto& ref : gameButtons) {
        auto* b = ref.Get();
        if (!b || std::find(types.begin(), types.end(), b->gameType()) == types.end()) continue;
        // Back to the locked look for now, since OnShow may already have shown the type as
        // unlocked; PlayUnlockEffect lifts it.
        b->SetUnlockState(false);
        // Only the first match in creation order scrolls, as several scrolls would fight over one
        // position. The other matches still get their effect.
        if (first) StartCoroutine(ScrollTo(ref));
        first = false;
        StartCoroutine(PlayUnlockEffect(ref));
    }
    // Cleared once the coroutines have started, so the next recovery does not play the same
    // effects again.
    unlock->ClearShowUnlockEffectType();
}

engine::Task StartWindow::PlayUnlockEffect(engine::Ref<HomePlayGameButton> button) {
    co_await engine::EndOfFrame();
    // A destroyed button counts as over; otherwise the wait would have nothing to end it.
    auto over = [button] { return !button || button->IsAnimationOver(); };
    co_await engine::Until(over);
    if (!button) co_return;
    button->SetUnlockState(true);
    button->SetUnlockEffectState(true);
    co_await engine::Seconds(UNLOCK_EFFECT_SECONDS);
    if (button) button->SetUnlockEffectState(false);
}

// Moves at once, unlike ScrollTo, because GuidanceTask hands the button to the overlay right
// afterwards and needs it in its final place.
void StartWindow::ScrollIntoView(HomePlayGameButton& button) {
    auto* content = _list.Get();
    auto* scroll = _scrollRect.Get();
    if (!content || !scroll) return;
    engine::RectTransform* view = engine::RectTransform::Of(content->gameObject()->parent());
    engine::RectTransform* rect = engine::RectTransform::Of(&button);
    if (!view || !rect) return;
    if (auto pos =
            lh::ScrollPositionFor(content->rect().height, view->rect().height, rect->anchoredPosition().y))
        scroll->SetVerticalNormalizedPosition(*pos);
}

// Waits until the button's animation is over before reading its position, which the animation may
// still be changing. The pointers are fetched after the waits because the objects may have gone
// meanwhile.
engine::Task StartWindow::ScrollTo(engine::Ref<HomePlayGameButton> button) {
    co_await engine::EndOfFrame();
    auto over = [button] { return !button || button->IsAnimationOver(); };
    co_await engine::Until(over);
    auto* content = _list.Get();
    auto* scroll = _scrollRect.Get();
    if (!button || !content || !scroll) co_return;
    engine::RectTransform* view = engine::RectTransform::Of(content->gameObject()->parent());
    engine::RectTransform* rect = engine::RectTransform::Of(button.Get());
    if (!view || !rect) co_return;
    if (auto pos =
            lh::ScrollPositionFor(content->rect().height, view->rect().height, rect->anchoredPosition().y))
        scroll->SetVerticalNormalizedPosition(*pos);
}
