/*
 * Copies the controller's configuration, diamond counts and winner lists into the window's texts,
 * bar and rows. OnShow drives the filling: it writes the plain texts, then SetProcess sizes the
 * bar and picks a tip, and SetLastTop10 fills the rows it gets from Row. Listeners are added in
 * OnEnable and taken off in OnDisable with the same pairs. The collect button hands control back
 * to the controller, which closes this window once its own request has brought usable data.
 */
#include "contests/CashChallengeContentWindow.h"

#include "contests/CashChallengeController.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/debug/Debugger.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"

namespace {

// A reference the layout left unset gives null, so that text is skipped and the rest of the window
// still fills.
void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (auto* t = ref.Get()) t->SetText(text);
}

}  // namespace

void CashChallengeContentWindow::OnEnable() {
    if (auto* b = _close.Get())
        b->onClick().AddListener(this, &CashChallengeContentWindow::OnClickCloseButton);
    if (auto* b = _collect.Get())
        b->onClick().AddListener(this, &CashChallengeContentWindow::OnClickCollectButton);
    Messenger<>::AddListener<MessageDefines::OnChallengeEnd>(this,
                                                             &CashChallengeContentWindow::OnChallengeEnd);
}

void CashChallengeContentWindow::OnDisable() {
    if (auto* b = _close.Get())
        b->onClick().RemoveListener(this, &CashChallengeContentWindow::OnClickCloseButton);
    if (auto* b = _collect.Get())
        b->onClick().RemoveListener(this, &CashChallengeContentWindow::OnClickCollectButton);
    StopListening<MessageDefines::OnChallengeEnd>(this, &CashChallengeContentWindow::OnChallengeEnd);
}

void CashChallengeContentWindow::OnChallengeEnd() {
    CloseSelf();
}

void CashChallengeContentWindow::OnShow() {
    BaseUIWindow::OnShow();
    auto* c = CashChallengeController::Instance();
    const auto& config = c->_configModel;
    SetText(_leftDay, std::to_string(c->GetLeftDay()));
    SetText(_cashAmount, std::to_string(config.totalMoney));
    SetText(_todayCollection, std::to_string(c->GetTodayDiamond()));
    SetText(_totalCollection, std::to_string(c->GetTotalDiamond()));
    // The place count is the number of entries in the reward table: ten entries and a pool of 500
    // fill the text with 10 and 500.
    SetText(_rewardTip,
            tarvolen::Debugger::Format(rewardTipString, {std::to_string(config.rewardConfig.size()),
                                                         std::to_string(config.totalMoney)}));
    SetProcess();
    SetLastTop10();
}

void CashChallengeContentWindow::SetProcess() {
    auto* c = CashChallengeController::Instance();
    // Bar width, both tip numbers and the choice of tip come from one result, so they agree.
    // currentTop10 was refreshed by OpenContentWindow just before it showed the page.
    const auto p = contests::cash::ProgressOf(c->GetTotalDiamond(), c->currentTop10);
    SetText(_top10Tip, tarvolen::Debugger::Format(processTipString,
                                                  {std::to_string(p.top10), std::to_string(p.places)}));
    SetText(_top1Tip, tarvolen::Debugger::Format(processTipString, {std::to_string(p.top1), "1"}));
    if (auto* rect = engine::RectTransform::Of(_process.Get()))
        rect->SetSizeDelta({static_cast<float>(p.width), rect->sizeDelta().y});
    // The tips are shown and hidden by their parents, which carry their frames.
    auto showParent = [](const engine::Ref<engine::Text>& tip, bool on) {
        if (auto* t = tip.Get()) {
            engine::GameObject* go = t->gameObject();
            (go->parent() ? go->parent() : go)->SetActive(on);
        }
    };
    showParent(_top10Tip, p.showTop10Tip);
    showParent(_top1Tip, !p.showTop10Tip);
}

RankItem* CashChallengeContentWindow::Row(int k) {
    RankItem* templ = _rankItem.Get();
    if (!templ) return nullptr;
    engine::GameObject* parent = templ->gameObject()->parent();
    if (!parent) return nullptr;
    // At most one copy is added per call, so rows must be asked for in rising order from 1. With
    // the template alone under the parent, Row(1) adds child 1 and Row(2) then adds child 2.
    if (static_cast<int>(parent->Children().size()) <= k) {
        engine::GameObject* copy = engine::GameObject::Instantiate(templ->gameObject(), parent);
        copy->SetActive(true);
    }
    auto* row = parent->GetChild(k);
    return row ? row->GetComponent<RankItem>() : nullptr;
}

void CashChallengeContentWindow::SetLastTop10() {
    RankItem* templ = _rankItem.Get();
    if (!templ) return;
    auto* c = CashChallengeController::Instance();
    const auto& rows = c->lastTop10;
    int used = 0;
    // With no winner or a single one, ten placeholder rows are shown, priced from the current
    // prize table.
    if (rows.size() < 2) {
        for (int k = 1; k <= 10; ++k) {
            RankItem* row = Row(k);
            if (!row) break;
            row->gameObject()->SetActive(true);
            const auto prize = c->_configModel.Prize(k);
            // A place the prize table lacks shows no sum rather than a made-up one.
            row->SetItemInfo(PLACEHOLDER_NAME, k, prize ? "$" + std::to_string(*prize) : "--", nullptr, true,
                             false);
            row->ShowIconOf("1");
            used = k;
        }
    } else {
        for (const auto& r : rows) {
            RankItem* row = Row(used + 1);
            if (!row) break;
            ++used;
            row->gameObject()->SetActive(true);
            // The money text already carries its dollar sign from OnLastTop10Reply, so none is
            // added here.
            row->SetItemInfo(r.userName, r.rank, r.money, nullptr, r.isVip == 1, false);
            row->ShowIconOf(r.userLogo);
        }
    }
    engine::GameObject* parent = templ->gameObject()->parent();
    const auto& children = parent->Children();
    // Rows outlive an opening, so the surplus is hidden: after ten placeholders, a list of three
    // winners turns off children 4 to 10. Child 0 is left as it is.
    for (int i = used + 1; i < static_cast<int>(children.size()); ++i) children[i]->SetActive(false);
}

void CashChallengeContentWindow::OnClickCloseButton() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    CloseWithAnimation();
}

void CashChallengeContentWindow::OnClickCollectButton() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    CashChallengeController::Instance()->OpenCollectionWindow();
}
