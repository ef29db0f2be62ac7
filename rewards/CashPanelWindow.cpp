/*
 * Keeps the currency panel's numbers in step with the wallets and plays the gain effects. OnShow
 * reads gold and items directly; while the panel is enabled, messages bring later changes to the
 * OnRefresh methods. An animated credit raises the frame's canvases, and a delayed call puts them
 * back after EFFECT_SECONDS. The raised flags tie the two together: they tell Raise whether the
 * recorded orders are still the ones to give back.
 */
#include "rewards/CashPanelWindow.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/ui/ConstDefine.h"
#include "framework/ui/UIManager.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"

namespace {

// A function-local static is built on first use, so a query can be installed at any point in
// start-up. The reference lets the setter replace it in place.
std::function<int()>& DiamondQuery() {
    static std::function<int()> query;
    return query;
}

int DiamondCount() {
    const auto& query = DiamondQuery();
    return query ? query() : 0;
}

// a, a point, the remainder's leading digits up to five digits in all, and the unit.
std::string Compact(int64_t value, int64_t unit, int remainderDigits, const char* suffix) {
    // The remainder is padded to the unit's full width so its zeros survive: 1000050 leaves 50,
    // which becomes "000050" and gives "1.0000M". More leading digits leave fewer after the point:
    // 12345678 reads "12.345M". remainderDigits must equal the number of zeros in unit, or the
    // padding count is wrong.
    const int64_t a = value / unit;
    std::string rest = std::to_string(value % unit);
    rest.insert(0, static_cast<size_t>(remainderDigits) - rest.size(), '0');
    const std::string head = std::to_string(a);
    const size_t keep = head.size() >= 5 ? 0 : 5 - head.size();
    return head + "." + rest.substr(0, keep) + suffix;
}

}  // namespace

std::string CashPanelWindow::FormatNum(int gold) {
    if (gold < 1'000'000) return std::to_string(gold);
    if (gold < 1'000'000'000) return Compact(gold, 1'000'000, 6, "M");
    return Compact(gold, 1'000'000'000, 9, "B");
}

void CashPanelWindow::SetDiamondCountQuery(std::function<int()> query) {
    DiamondQuery() = std::move(query);
}

// Walks the frame and its whole subtree, as nested canvases have sorting orders of their own. A
// missing frame gives an empty list, on which Raise and Restore do nothing.
CashPanelWindow::Layers CashPanelWindow::Record(engine::GameObject* frame) {
    Layers layers;
    if (!frame) return layers;
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* go) {
        if (auto* c = go->GetComponent<engine::Canvas>())
            layers.emplace_back(engine::Ref<engine::Canvas>(c), c->sortingOrder());
        for (auto* child : go->Children()) walk(child);
    };
    walk(frame);
    return layers;
}

void CashPanelWindow::Raise(Layers& layers, bool raised) {
    // The orders as they stand (the window manager may have moved them since creation) are the
    // ones given back.
    for (auto& [canvas, order] : layers)
        if (auto* c = canvas.Get()) {
            // While the frame is up, its current order already includes MAX_UIDEPTH. Recording it
            // again would make Restore leave the frame on top; an order of 3 must stay recorded as
            // 3 through a second credit.
            if (!raised) order = c->sortingOrder();
            c->SetSortingOrder(ConstDefine::MAX_UIDEPTH + order);
        }
}

void CashPanelWindow::Restore(const Layers& layers) {
    for (const auto& [canvas, order] : layers)
        if (auto* c = canvas.Get()) c->SetSortingOrder(order);
}

void CashPanelWindow::Awake() {
    BaseUIWindow::Awake();
    if (!goldText || !itemText)
        engine::Log::Error("CashPanelWindow: the layout lacks its goldText or itemText");
    m_goldLayers = Record(goldPanel.Get());
    m_diamondLayers = Record(diamondPanel.Get());
    if (auto* b = cashButton.Get()) b->onClick().AddListener(this, &CashPanelWindow::ShowMallWindow);
}

void CashPanelWindow::ShowMallWindow() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    UIManager::Instance()->ShowWindow(UIWindowType::Mall_Page);
}

void CashPanelWindow::OnEnable() {
    Messenger<int, bool>::AddListener<MessageDefines::RefreshGold>(this, &CashPanelWindow::OnRefreshGold);
    Messenger<int>::AddListener<MessageDefines::RefreshItem>(this, &CashPanelWindow::OnRefreshItem);
    Messenger<int, bool>::AddListener<MessageDefines::RefreshDiamond>(this,
                                                                      &CashPanelWindow::OnRefreshDiamond);
    Messenger<bool>::AddListener<MessageDefines::SwitchDiamondNum>(this, &CashPanelWindow::SwitchDiamondNum);
    m_listening = true;
}

void CashPanelWindow::OnDisable() {
    // Makes a disable without a matching enable do nothing.
    if (!m_listening) return;
    m_listening = false;
    StopListening<MessageDefines::RefreshGold, int, bool>(this, &CashPanelWindow::OnRefreshGold);
    StopListening<MessageDefines::RefreshItem, int>(this, &CashPanelWindow::OnRefreshItem);
    StopListening<MessageDefines::RefreshDiamond, int, bool>(this, &CashPanelWindow::OnRefreshDiamond);
    StopListening<MessageDefines::SwitchDiamondNum, bool>(this, &CashPanelWindow::SwitchDiamondNum);
}

void CashPanelWindow::OnShow() {
    BaseUIWindow::OnShow();
    if (auto* t = goldText.Get()) t->SetText(FormatNum(GoldManager::Instance()->GetGold()));
    OnRefreshItem(ItemManager::Instance()->GetItemCount());
    // The diamond frame starts hidden on showing and appears when SwitchDiamondNum is sent with
    // true.
    SwitchDiamondNum(false);
}

void CashPanelWindow::OnRefreshGold(int gold, bool animate) {
    if (auto* t = goldText.Get()) t->SetText(FormatNum(gold));
    if (!animate) return;
    AudioManager::Instance()->Play(AudioType::GetGold);
    Raise(m_goldLayers, m_goldRaised);
    m_goldRaised = true;
    if (auto* b = cashButton.Get()) b->SetInteractable(false);
    // A new credit restarts the wait, so the earlier end does not cut the effect short: credits at
    // 0 s and 0.5 s end together at 1.3 s.
    CancelInvoke("GoldEffectEnd");
    Invoke("GoldEffectEnd", EFFECT_SECONDS, [this] {
        Restore(m_goldLayers);
        m_goldRaised = false;
        if (auto* b = cashButton.Get()) b->SetInteractable(true);
    });
}

void CashPanelWindow::OnRefreshItem(int items) {
    if (auto* t = itemText.Get()) t->SetText(FormatNum(std::max(items, 0)));
}

void CashPanelWindow::SwitchDiamondNum(bool isShow) {
    if (auto* d = diamondPanel.Get()) d->SetActive(isShow);
    if (isShow) {
        showDiamond = oldDiamond = DiamondCount();
        if (auto* t = diamondNum.Get()) t->SetText(FormatNum(showDiamond));
    } else if (m_diamondRaised) {
        // Hiding in mid-effect gives the orders back at once, so the frame does not reappear still
        // raised.
        Restore(m_diamondLayers);
        m_diamondRaised = false;
    }
}

void CashPanelWindow::OnRefreshDiamond(int diamonds, bool animate) {
    if (!animate) {
        showDiamond = oldDiamond = newDiamond = diamonds;
        if (auto* t = diamondNum.Get()) t->SetText(FormatNum(diamonds));
        return;
    }
    // Set before CountUp starts, which takes its target from here.
    newDiamond = diamonds;
    AudioManager::Instance()->Play(AudioType::GetGold);
    Raise(m_diamondLayers, m_diamondRaised);
    m_diamondRaised = true;
    // Two count-ups running together would both write showDiamond and the text, so the earlier one
    // is stopped.
    if (m_diamondCoroutine.get().Valid()) StopCoroutine(m_diamondCoroutine);
    m_diamondCoroutine = StartCoroutine(CountUp());
    CancelInvoke("DiamondEffectEnd");
    Invoke("DiamondEffectEnd", EFFECT_SECONDS, [this] {
        Restore(m_diamondLayers);
        m_diamondRaised = false;
    });
}

engine::Task CashPanelWindow::CountUp() {
    // Starts from the number on screen, so a count-up that replaces an unfinished one goes on
    // without a jump.
    const int start = showDiamond;
    const int target = newDiamond;
    double t = diamondAni;
    while (t > 0) {
        co_await engine::NextFrame();
        t -= engine::Engine::Current()->time().deltaTime;
        // t is the time left: with 0.3 s of 0.6 s to go, f is 0.5, and a count from 100 to 200
        // shows 150. The clamp covers a long frame that takes t below zero.
        const double f = std::clamp(1.0 - t / diamondAni, 0.0, 1.0);
        const double v = start + (static_cast<double>(target) - start) * f;
        showDiamond = static_cast<int>(std::clamp(v, static_cast<double>(std::min(start, target)),
                                                  static_cast<double>(std::max(start, target))));
        if (auto* text = diamondNum.Get()) text->SetText(FormatNum(showDiamond));
    }
    // Ends on the exact target, whatever rounding the steps had.
    showDiamond = oldDiamond = target;
    if (auto* text = diamondNum.Get()) text->SetText(FormatNum(target));
}
