/*
 * Builds tweens for UI components from a getter, a setter and an end value. Each factory passes
 * through OnComponent, which creates the tween and names the component as its target. The lambdas
 * hold plain references to that component, so they must not run after it is gone; TweenCore::GoTo
 * tests the target's life before it reads or writes a value.
 */
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Tied to the component, as Object, so KillAll(component) finds it.
template <class T>
Tween OnComponent(const Object& target, std::function<T()> get, std::function<void(T)> set, T to,
                  float duration) {
    return Tween::To<T>(std::move(get), std::move(set), to, duration).SetTarget(&target);
}

}  // namespace

Tween Tween::AnchorPos(RectTransform& t, Vector2 to, float duration) {
    return OnComponent<Vector2>(
        t, [&t] { return t.anchoredPosition(); }, [&t](Vector2 v) { t.SetAnchoredPosition(v); }, to,
        duration);
}

Tween Tween::SizeDelta(RectTransform& t, Vector2 to, float duration) {
    return OnComponent<Vector2>(
        t, [&t] { return t.sizeDelta(); }, [&t](Vector2 v) { t.SetSizeDelta(v); }, to, duration);
}

Tween Tween::ToColor(Graphic& g, Color to, float duration) {
    return OnComponent<Color>(
        g, [&g] { return g.color(); }, [&g](Color c) { g.SetColor(c); }, to, duration);
}

// Animates a single float through alpha() and SetAlpha, so the tween stores no colour of its own
// to write back.
Tween Tween::Fade(Graphic& g, float alpha, float duration) {
    return OnComponent<float>(
        g, [&g] { return g.alpha(); }, [&g](float a) { g.SetAlpha(a); }, alpha, duration);
}

// The end value is passed on unclamped; any limit is up to SetFillAmount.
Tween Tween::FillAmount(Image& image, float to, float duration) {
    return OnComponent<float>(
        image, [&image] { return image.fillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, to,
        duration);
}

Tween Tween::Fade(CanvasGroup& group, float alpha, float duration) {
    return OnComponent<float>(
        group, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha, duration);
}

}  // namespace engine
