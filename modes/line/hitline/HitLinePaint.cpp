/*
 * Moves the brush with one tween at a time and keeps a numbered image for each painted segment,
 * cloned from the line template. The board passes in two callbacks, one for each step of a move
 * and one for its end; they are kept in members, and StopBrush drops them together with the tween.
 * The effects switch between moving and stopped with each slide, and Clear puts them all out for a
 * new level.
 */
#include "modes/line/hitline/HitLinePaint.h"

#include "engine/core/GameObject.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/ui/UIManager.h"

using K = MessageDefines;
using Self = HitLinePaint;

namespace {

template <class T>
void Activate(const engine::Ref<T>& c, bool on) {
    if (auto* p = c.Get()) p->gameObject()->SetActive(on);
}

engine::Vector2 XY(engine::Vector3 p) {
    return {p.x, p.y};
}

}  // namespace

void HitLinePaint::Awake() {
    // These two objects are made active once; afterwards they are switched only through the
    // animator's enabled flag and the particle emission.
    Activate(hitAnimator, true);
    Activate(movingLizi, true);
    CloseAllParticle();
}

void HitLinePaint::OnEnable() {
    Messenger<bool>::AddListener<K::OnChangePlayWindowCoverState>(this, &Self::OnPlayWindowStateChange);
}

void HitLinePaint::OnDisable() {
    StopListening<K::OnChangePlayWindowCoverState, bool>(this, &Self::OnPlayWindowStateChange);
}

void HitLinePaint::OnDestroy() {
    StopBrush();
}

void HitLinePaint::OnPlayWindowStateChange(bool isCover) {
    // While another window covers the play window, the brush canvas gives up its own sorting, so
    // the brush does not show above that window.
    if (auto* canvas = brushCanvas.Get()) canvas->SetOverrideSorting(!isCover);
}

void HitLinePaint::Clear() {
    for (auto& [index, image] : lineDict) {
        if (auto* i = image.Get()) {
            // Hidden first, so the image is out of sight even if the destruction takes effect
            // later. The template is not in the list and survives.
            i->gameObject()->SetActive(false);
            engine::GameObject::Destroy(i->gameObject());
        }
    }
    lineDict.clear();
    CloseAllParticle();
}

void HitLinePaint::SetScale(float scale) {
    const float canvasScale = UIManager::Instance() ? UIManager::Instance()->GetCanvasChangeScale() : 1.f;
    // The trail takes its width as a plain number, so the board scale and the canvas scale are
    // multiplied in by hand: 0.8 with a canvas scale of 1 gives 0.76.
    if (auto* trail = tuowei.Get()) trail->SetWidthMultiplier(scale * 0.95f * canvasScale);
    for (auto* lizi : {hitLizi.Get(), movingLizi.Get()})
        if (lizi) lizi->transform().SetLocalScale({scale, scale, scale});
}

void HitLinePaint::OnInit() {
    if (auto* canvas = brushCanvas.Get()) canvas->SetOverrideSorting(true);
}

void HitLinePaint::SetStartLine(engine::Vector2 point) {
    auto* image = line.Get();
    if (!image) return;
    image->gameObject()->SetActive(true);
    image->transform().SetLocalPosition({point.x, point.y, 0});
}

void HitLinePaint::SetPaintColor(int colorIndex) {
    if (brushs.empty()) return;
    const int n = static_cast<int>(brushs.size());
    // The second remainder brings negative numbers into range as well: with four brushes, -1
    // becomes (-1 + 4) % 4 = 3, and 5 becomes 1.
    const size_t i = static_cast<size_t>(((colorIndex % n) + n) % n);
    if (auto* image = brushImage.Get()) image->SetSprite(brushs[i]);
    // The colour is set on the template, so lines cloned afterwards take it while existing ones
    // keep theirs. The colour lists may be shorter than the brush list, so each is checked on its
    // own.
    if (auto* image = line.Get(); image && i < colors.size()) image->SetColor(colors[i]);
    if (i < liziColors.size())
        for (auto* lizi : {hitLizi.Get(), movingLizi.Get()})
            if (lizi) lizi->main().startColor = liziColors[i];
}

void HitLinePaint::AddLine(int index) {
    // A number that already has an image keeps it, so a repeated call makes no second clone.
    if (lineDict.count(index)) return;
    auto* image = line.Get();
    auto* parent = lineParent.Get();
    if (!image) return;
    engine::GameObject* copy =
        engine::GameObject::Instantiate(image->gameObject(), parent ? parent->gameObject() : nullptr);
    copy->SetName("line_" + std::to_string(index));
    copy->SetActive(true);
    lineDict[index] = copy->GetComponent<engine::Image>();
}

void HitLinePaint::SetLine(int index, const engine::SpritePtr& sprite, float rotation) {
    const auto found = lineDict.find(index);
    if (found == lineDict.end() || !found->second.Get()) return;
    found->second->SetSprite(sprite);
    found->second->transform().SetLocalEulerZ(rotation);
}

void HitLinePaint::UpdateLine(int index, engine::Vector2 point, engine::Vector2 size) {
    const auto found = lineDict.find(index);
    if (found == lineDict.end() || !found->second.Get()) return;
    auto* rt = engine::RectTransform::Of(found->second.Get());
    rt->SetLocalPosition({point.x, point.y, 0});
    rt->SetSizeDelta(size);
}

engine::Vector2 HitLinePaint::GetBrushHeadPosition() const {
    auto* head = brushHead.Get();
    auto* b = brush.Get();
    if (!head || !b) return GetBrushPosition();
    engine::Transform* parent = b->transform().parent();
    const engine::Vector3 world = head->transform().position();
    // The head's world position is converted to the space of the brush's parent, in which the
    // brush itself is moved, so it can be combined with the local positions of the cells.
    return XY(parent ? parent->InverseTransformPoint(world) : world);
}

void HitLinePaint::DoMoveBrush(engine::Vector2 point, float time, std::function<void(engine::Vector2)> update,
                               std::function<void()> onEnd) {
    auto* b = brush.Get();
    if (!b) return;
    updateFunc = std::move(update);
    onEndFunc = std::move(onEnd);
    StartMoveingLizi();
    // A move started during another one replaces both its tween and its callbacks; the end of the
    // old move is not reported.
    move.Kill();
    engine::Ref<HitLinePaint> self(this);
    move = engine::Tween::LocalMove(b->transform(), {point.x, point.y, 0}, time)
               .SetEase(engine::Ease::InSine)
               .SetTarget(gameObject())
               .OnUpdate([self] {
                   auto* p = self.Get();
                   if (p && p->updateFunc) p->updateFunc(p->GetBrushPosition());
               })
               .OnComplete([self] {
                   auto* p = self.Get();
                   if (!p) return;
                   p->StartHitLizi();
                   // The callback is copied before the call, because it may start the next slide
                   // and so replace onEndFunc while it is still running.
                   if (auto end = p->onEndFunc) end();
               });
}

void HitLinePaint::StopBrush() {
    move.Kill();
    updateFunc = nullptr;
    onEndFunc = nullptr;
}

void HitLinePaint::OnFinished() {
    if (auto* canvas = brushCanvas.Get()) canvas->SetOverrideSorting(false);
}

engine::Vector2 HitLinePaint::GetBrushPosition() const {
    auto* b = brush.Get();
    return b ? XY(b->transform().localPosition()) : engine::Vector2{};
}

void HitLinePaint::SetBrushPostition(engine::Vector2 point) {
    if (auto* b = brush.Get()) b->transform().SetLocalPosition({point.x, point.y, 0});
}

void HitLinePaint::SetBrushRotation(float rotation) {
    if (auto* b = brush.Get()) b->transform().SetLocalEulerZ(rotation);
}

void HitLinePaint::StartMoveingLizi() {
    if (auto* lizi = movingLizi.Get()) lizi->emission().enabled = true;
    Activate(hitLizi, false);
    if (auto* anim = hitAnimator.Get()) anim->SetEnabled(false);
    Activate(tuowei, true);
}

void HitLinePaint::StartHitLizi() {
    if (auto* lizi = movingLizi.Get()) lizi->emission().enabled = false;
    // The trail stays active after a stop; only CloseAllParticle turns it off.
    Activate(hitLizi, true);
    if (auto* anim = hitAnimator.Get()) {
        anim->SetEnabled(true);
        // Started from time 0, so each stop plays the animation from its beginning.
        anim->Play("Guntong", 0, 0);
    }
}

void HitLinePaint::CloseAllParticle() {
    Activate(hitLizi, false);
    Activate(tuowei, false);
    if (auto* anim = hitAnimator.Get()) anim->SetEnabled(false);
    if (auto* lizi = movingLizi.Get()) lizi->emission().enabled = false;
}
