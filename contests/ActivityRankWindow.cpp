/*
 * Drives one window for two contests: Manager() picks the contest from the static ENUM_FUNCTION,
 * and the rest goes through ContestCore apart from branches on IsPainter. OnShow calls
 * UpdateWindowValue, which fills the list, works out the phase from the start, end and current
 * time, and switches the layout to match. The list calls back into OnProcessChange to fill its
 * rows. A claim goes to the server, and OnClaimReply passes the gold in the answer to the manager
 * and closes the window.
 */
#include "contests/ActivityRankWindow.h"

#include "backend/api/Networker.h"
#include "contests/RandomLevelActivityManager.h"
#include "contests/SuperPainterActivityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/resources/ResourceUtils.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/catalogue/LevelStyleManager.h"

using contests::ActivityState;

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Acts on the object that holds the component. An unset reference is skipped, so callers need not
// test the layout's parts.
template <class C>
void SetActive(const engine::Ref<C>& c, bool on) {
    if (auto* p = c.Get()) p->gameObject()->SetActive(on);
}

GoldIconState BadgeOf(int place) {
    return static_cast<GoldIconState>(contests::GetGoldIconState(place));
}

engine::SpritePtr PainterIcon() {
    return ResourceUtils::GetSprite(
        "SupserPainter/" + std::to_string(SuperPainterActivityManager::Instance()->GetActivityIntType()));
}

}  // namespace

ContestCore* ActivityRankWindow::Manager() {
    // Any value but EM_SUPER_PAINTER means the random-level contest. The static is shared and read
    // anew on each call, so changing it while a window is open moves that window's later calls to
    // the other manager.
    if (ENUM_FUNCTION == ENUM_FUNCTION_UNLOCK::EM_SUPER_PAINTER)
        return SuperPainterActivityManager::Instance();
    return RandomLevelActivityManager::Instance();
}

void ActivityRankWindow::Awake() {
    BaseUIWindow::Awake();
    // A lacking part is only logged. Each use in this class tests its reference, so the window
    // still runs without it.
    if (!_dynamicScroll || !_selfRankItem || !_closeBtn || !_claimBtn || !_scrollTransform)
        engine::Log::Error("ActivityRankWindow: the layout lacks its list, own row, close or claim button");
    if (auto* b = _closeBtn.Get()) b->onClick().AddListener(this, &ActivityRankWindow::OnClickClose);
    if (auto* b = _claimBtn.Get()) b->onClick().AddListener(this, &ActivityRankWindow::OnClickClaim);
    if (auto* b = _playButton.Get()) b->onClick().AddListener(this, &ActivityRankWindow::OnClickPlay);
}

void ActivityRankWindow::OnShow() {
    BaseUIWindow::OnShow();
    UpdateWindowValue();
}

int ActivityRankWindow::ShownPlace(ContestCore& m, ActivityState phase) const {
    // After the end the reward follows the place the server ranked, not one merged here.
    if (phase == ActivityState::End) return m.GetServerSelfRank();
    return m.GetSelfRank();
}

void ActivityRankWindow::UpdateWindowValue() {
    ContestCore& m = *Manager();
    // The callbacks hold this Ref instead of a bare pointer and test it when they run, so a call
    // that comes after the window is gone does nothing.
    engine::Ref<ActivityRankWindow> self(this);
    if (auto* scroll = _dynamicScroll.Get())
        scroll->Init(m.GetRankNum(), [self](int process, const std::vector<engine::GameObject*>& rows) {
            if (auto* w = self.Get()) w->OnProcessChange(process, rows);
        });
    const ActivityState phase = contests::GetActivityState(m.GetActivityStartTime(), m.GetActivityEndTime(),
                                                           ContestCore::ContestNow());
    const int place = ShownPlace(m, phase);
    const int gold = m.GetRewardGoldNum(place);
    engine::GameObject* root = gameObject();

    switch (phase) {
        case ActivityState::End: {
            if (auto* t = _rankText.Get()) t->SetText(std::to_string(place));
            // Without gold there is nothing to claim: this state hides the claim button, and
            // SwitchWindowState itself passes a reward of 0 to the manager.
            if (gold <= 0) {
                SwitchWindowState(ActivityWindowState::Finished_NoReward);
            } else {
                SwitchWindowState(ActivityWindowState::Finished_Reward);
                if (auto* v = _rewardView.Get()) v->SetGoldShow(BadgeOf(place), gold);
            }
            // The painter contest has its own finished panel with its own place and gold views.
            // They are found by path, since _rankText and _rewardView do not cover them.
            if (IsPainter())
                if (engine::GameObject* top = root->Find("Panel/SP_Image_top_finished")) {
                    if (auto* icon = top->Find("Text_Rank/Image_rank/Image"))
                        if (auto* img = icon->GetComponent<engine::Image>()) img->SetSprite(PainterIcon());
                    if (auto* text = top->Find("Text_Rank/Image_rank/ImageRed/Text"))
                        if (auto* t = text->GetComponent<engine::Text>()) t->SetText(std::to_string(place));
                    if (auto* view = top->Find("Text_Reward/GoldWithNumber"))
                        if (auto* g = view->GetComponent<GoldWithNumberView>())
                            g->SetGoldShow(BadgeOf(place), gold);
                }
            SetActive(_goOnTip, false);
            SetActive(_playButton, false);
            break;
        }
        case ActivityState::GoOn: {
            SwitchWindowState(ActivityWindowState::GoOn);
            // Handed to the countdown so that the window can work out its phase anew and move from
            // the running layout to a finished one.
            auto again = [self] {
                if (auto* w = self.Get()) w->UpdateWindowValue();
            };
            if (IsPainter()) {
                if (engine::GameObject* top = root->Find("Panel/SP_Image_top")) {
                    if (auto* icon = top->Find("Image"))
                        if (auto* img = icon->GetComponent<engine::Image>()) img->SetSprite(PainterIcon());
                    if (auto* time = top->Find("Image_time"))
                        if (auto* view = time->GetComponent<LeftTimeView>())
                            view->Init(m.GetActivityEndTime(), again);
                }
            } else if (auto* view = _leftTimeView.Get()) {
                view->Init(m.GetActivityEndTime(), again);
            }
            if (auto* tip = _goOnTip.Get())
                tip->SetText(LanguagesController::Instance()->GetTermTranslation(
                    IsPainter() ? "Contest_PainterTip" : "Contest_GoOnTip"));
            SetActive(_goOnTip, true);
            SetActive(_playButton, true);
            break;
        }
        // Returns before the own row and play button are touched; m_state keeps its earlier value.
        case ActivityState::NoStart:
            CloseSelf();
            return;
    }

    // A player without a model of their own gets no pinned row. Otherwise the row takes the place
    // and gold worked out above, so it agrees with the top panel.
    if (auto own = m.GetSelfRankModel()) {
        SetActive(_selfRankItem, true);
        if (auto* row = _selfRankItem.Get()) {
            row->SetItemInfo(*own, place, true);
            if (gold <= 0)
                row->HideGoldIcon();
            else
                row->SetGoldIcon(BadgeOf(place), gold);
        }
    } else {
        SetActive(_selfRankItem, false);
    }

    // These checks only ever hide the play button, so they must come after the switch above, which
    // turns it on while the contest runs.
    auto* catalogue = LevelStyleManager::Instance();
    if (IsPainter()) {
        auto* painter = SuperPainterActivityManager::Instance();
        // True when the player is already in a normal game of the contest's own mode with home
        // closed; a play button would lead to where they are.
        const bool playingItsMode = !UIManager::Instance()->GetWindowIsOpen(UIWindowType::Home_Page) &&
                                    catalogue->playType == PlayType::Normal &&
                                    static_cast<int>(catalogue->gameType) == painter->GetActivityEnumType();
        if (painter->m_bIsAllLevelCompleted || playingItsMode) SetActive(_playButton, false);
    } else {
        auto* random = RandomLevelActivityManager::Instance();
        // With 50 levels in all, a score of 50 hides the button. At 49 it stays, unless a contest
        // level is being played right now.
        if (random->GetActivityScore() >= random->GetTotalLevelCount() ||
            catalogue->playType == PlayType::Activity)
            SetActive(_playButton, false);
    }

    if (auto* title = root->Find("Panel/title_Text"))
        if (auto* t = title->GetComponent<engine::Text>())
            t->SetText(LanguagesController::Instance()->GetTermTranslation(
                IsPainter() ? "SUPER_PAINTER" : "MASTER COMPETITION"));
}

// Sets every part that depends on the state, both on and off, so it can go from any state to any
// other. Of the four top panels one is shown, chosen by running or finished and by contest: GoOn
// for the painter shows _SPgoonTop alone.
void ActivityRankWindow::SwitchWindowState(ActivityWindowState state) {
    m_state = state;
    const bool running = state == ActivityWindowState::GoOn;
    const bool painter = IsPainter();
    SetActive(_goonTop.Get(), running && !painter);
    SetActive(_SPgoonTop.Get(), running && painter);
    SetActive(_rewardTop.Get(), !running && !painter);
    SetActive(_SPrewardTop.Get(), !running && painter);
    SetActive(_claimBtn, state == ActivityWindowState::Finished_Reward);
    SetActive(_rewardIcon.Get(), state == ActivityWindowState::Finished_Reward);
    SetActive(_rankIcon.Get(), state != ActivityWindowState::GoOn);
    // The state's number is the index, so the enum values and the order of LIST_PLACES must stay
    // in step. Finished_Reward is 1 and gives height 954 at y -76.
    const ListPlace& at = LIST_PLACES[static_cast<int>(state)];
    if (auto* rect = _scrollTransform.Get()) {
        rect->SetSizeDelta({LIST_WIDTH, at.height});
        // Only x and y are replaced; the layout's z is kept.
        const auto p = rect->localPosition();
        rect->SetLocalPosition({0, at.y, p.z});
    }
    if (auto* mask = _downMask.Get())
        mask->SetSprite(state == ActivityWindowState::Finished_Reward ? _downMask1 : _downMask2);
    // Runs each time this state is entered, also when UpdateWindowValue is called again after the
    // end.
    if (state == ActivityWindowState::Finished_NoReward) Manager()->GiveActivityReward(0);
}

// Fills the list rows now in use. `process` is the zero-based index of the first one and places
// count from 1: with process 10, rows[2] is place 13.
void ActivityRankWindow::OnProcessChange(int process, const std::vector<engine::GameObject*>& rows) {
    ContestCore& m = *Manager();
    const int own = m.GetSelfRank();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* item = rows[i] ? rows[i]->GetComponent<ActivityRankItem>() : nullptr;
        if (!item) continue;
        const int place = process + static_cast<int>(i) + 1;
        auto row = m.GetRankModel(place);
        const int gold = m.GetRewardGoldNum(place);
        // Both branches set the badge, so a row object used before for another place cannot keep
        // its old gold.
        if (gold <= 0)
            item->HideGoldIcon();
        else
            item->SetGoldIcon(BadgeOf(place), gold);
        // A place without a model still gets a row, with "--" for the name and zeros, and keeps
        // the gold its place earns.
        if (!row) {
            item->SetItemInfo("--", 0, 0, nullptr, false, false);
        } else if (place == own) {
            item->SetItemInfo(*row, place, true);
            engine::Ref<ActivityRankWindow> self(this);
            // The own row reports when it enters or leaves the view, which lets OnSelfRankVisable
            // show the pinned copy only while the real row is out of sight.
            if (auto* scroll = _dynamicScroll.Get())
                scroll->SetListenObj(rows[i], [self](bool inView) {
                    if (auto* w = self.Get()) w->OnSelfRankVisable(inView);
                });
        } else {
            item->SetItemInfo(*row, place, false);
        }
    }
}

void ActivityRankWindow::OnSelfRankVisable(bool inView) {
    // Only a window that has an own row to pin.
    if (Manager()->GetSelfRankModel()) SetActive(_selfRankItem, !inView);
}

void ActivityRankWindow::OnClickClose() {
    PlayWindowClickSound();
    CloseWithAnimation();
}

void ActivityRankWindow::OnClickPlay() {
    Manager()->ClickActivityPlayButton();
}

void ActivityRankWindow::OnClickClaim() {
    PlayWindowClickSound();
    ContestCore& m = *Manager();
    const std::string version = m.GetActivityVersion();
    // Nothing is sent unless the contest has a version and a reward is still due; the player gets
    // the network tip instead.
    if (version.empty() || !m.NeedShowReward()) {
        ContestCore::ShowNetTip();
        return;
    }
    // The ticket names this wait in both callbacks. The tip is shown only if CloseOurWait returns
    // true for it.
    const int ticket = contests::OpenWait(nullptr, 0, false);
    // The same key names the request and the field of the reply that holds the gold, so it is
    // captured for OnClaimReply.
    const std::string key = m.keys().claimNotify;
    auto& net = tarvolen::Networker::Instance();
    engine::Ref<ActivityRankWindow> self(this);
    net.PushNotify(key, version);
    net.Notify(
        [self, key, ticket](const ContestCore::Data& d) {
            if (auto* w = self.Get()) w->OnClaimReply(d, key, ticket);
        },
        [ticket](const tarvolen::Network::NetworkError&) {
            if (contests::CloseOurWait(ticket)) ContestCore::ShowNetTip();
        });
}

void ActivityRankWindow::OnClaimReply(const ContestCore::Data& data, const std::string& key, int ticket) {
    std::optional<long long> gold;
    // Only a whole number under the key counts as an answer. A missing field, a string or 2.5
    // leaves `gold` empty, and the window then stays open with the reward ungranted, so the player
    // can press again.
    if (data.is_object() && data.contains(key) && data[key].is_number_integer())
        gold = data[key].get<long long>();
    if (!gold) {
        if (contests::CloseOurWait(ticket)) ContestCore::ShowNetTip();
        return;
    }
    contests::CloseOurWait(ticket);
    // Keeps the cast to int in range: 300 stays 300, while a negative number or one above
    // INT32_MAX becomes 0. A 0 is still passed on and the window still closes.
    const int g = *gold > 0 && *gold <= INT32_MAX ? static_cast<int>(*gold) : 0;
    Manager()->GiveActivityReward(g);
    CloseSelf();
}
