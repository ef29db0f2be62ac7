/*
 * Gives windows their shared behaviour: drawing order, show and close messages, the back key and
 * closing. RecordLayers notes the sorting orders the parts start with and SetWindowDepth adds a
 * depth to them, so recording has to come first. Covering or destroying a window stops its back
 * key listening, and recovering starts it. Closing ends in UIManager::CloseWindow, at once or
 * after the close animation.
 */
#include "framework/ui/BaseUIWindow.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/ui/UIManager.h"

void BaseUIWindow::Awake() {
    if (!_yemianAnimator) _yemianAnimator = GetComponent<engine::Animator>();
    // The manager records a window that was made inactive before it woke up.
    if (!m_layersRecorded) RecordLayers();
}

void BaseUIWindow::RecordLayers() {
    // Awake tests this flag, so a window already recorded is not read again after SetWindowDepth;
    // orders already lifted would then be lifted twice.
    m_layersRecorded = true;
    canvass.clear();
    particlerenderers.clear();
    trails.clear();
    for (auto* c : gameObject()->GetComponentsInChildren<engine::Canvas>(true)) {
        canvass.emplace_back(c);
        canvasLayers.push_back(c->sortingOrder());
    }
    for (auto* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particlerenderers.emplace_back(p);
        particleLayers.push_back(p->renderer().sortingOrder);
    }
    for (auto* t : gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) {
        trails.emplace_back(t);
        trailLayers.push_back(t->sortingOrder());
    }
}

namespace {

int Lifted(int depth, const std::vector<int>& layers, size_t i) {
    // Adds in long long so that a large depth cannot overflow before the cap. The recorded order
    // is the base each time: layer 5 gives 105 at depth 100 and 205 at depth 200, if MAX_UIDEPTH
    // allows. Parts that reach the cap end up with equal orders.
    const long long order = static_cast<long long>(depth) + (i < layers.size() ? layers[i] : 0);
    return static_cast<int>(std::min<long long>(ConstDefine::MAX_UIDEPTH, order));
}

}  // namespace

void BaseUIWindow::SetWindowDepth(int depth) {
    for (size_t i = 0; i < canvass.size(); ++i)
        if (auto* c = canvass[i].Get()) c->SetSortingOrder(Lifted(depth, canvasLayers, i));
    for (size_t i = 0; i < particlerenderers.size(); ++i)
        if (auto* p = particlerenderers[i].Get())
            p->renderer().sortingOrder = Lifted(depth, particleLayers, i);
    for (size_t i = 0; i < trails.size(); ++i)
        if (auto* t = trails[i].Get()) t->SetSortingOrder(Lifted(depth, trailLayers, i));
}

void BaseUIWindow::CloseSelf() {
    UIManager::Instance()->CloseWindow(windowType);
}

void BaseUIWindow::OnShow() {
    BroadcastWindow(true);
}

void BaseUIWindow::HandleShow(const std::string& /*handler*/) {}

void BaseUIWindow::HandleShow(const std::string& /*text*/, std::function<void()> /*callback*/) {}

void BaseUIWindow::OnAnimatorEnd() {}

void BaseUIWindow::OnCover() {
    _isCovered = true;
    SetHearsBackKey(false);
}

void BaseUIWindow::OnRecover() {
    _isCovered = false;
    SetHearsBackKey(true);
}

void BaseUIWindow::OnDestroy() {
    SetHearsBackKey(false);
}

void BaseUIWindow::SetHearsBackKey(bool on) {
    // Repeating the current state does nothing, so OnDestroy after OnCover does not unsubscribe
    // twice. m_backKey must stay set while listening, as a null one returns before the listener is
    // removed.
    if (!m_backKey || on == m_hearsBackKey) return;
    m_hearsBackKey = on;
    if (on)
        Messenger<>::AddListener<MessageDefines::OnClickSystemEscape>(this, &BaseUIWindow::HearBackKey);
    else
        StopListening<MessageDefines::OnClickSystemEscape>(this, &BaseUIWindow::HearBackKey);
}

void BaseUIWindow::HearBackKey() {
    (this->*m_backKey)();
}

void BaseUIWindow::OnClose() {
    BroadcastWindow(false);
}

bool BaseUIWindow::IsOpen() const {
    // Ignores _isCovered, so a covered window can still count as open.
    return gameObject()->activeSelf();
}

void BaseUIWindow::BroadcastWindow(bool isShow) {
    if (isShow) {
        if (Messenger<UIWindowType>::CheckListener(MessageDefines::OnWindowShow))
            Messenger<UIWindowType>::Broadcast<MessageDefines::OnWindowShow>(windowType);
    } else if (Messenger<UIWindowType>::CheckListener(MessageDefines::OnWindowClose)) {
        Messenger<UIWindowType>::Broadcast<MessageDefines::OnWindowClose>(windowType);
    }
}

void BaseUIWindow::CloseWithAnimation() {
    engine::Animator* animator = _yemianAnimator.Get();
    if (!animator) {
        CloseSelf();
        return;
    }
    animator->Play(CLOSE_STATE, 0, 0);
    // The fixed delay, not the end of the clip, triggers the close, so the two lengths must fit.
    Invoke("CloseSelf", CLOSE_ANIMATION_DELAY, [this] { CloseSelf(); });
}
