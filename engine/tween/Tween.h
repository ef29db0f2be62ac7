#pragma once
// Tweens: a value driven from where it is to where it should be over time,
// along an easing curve. The factories below make them on the current
// engine; its TweenManager runs them in the animation phase of each frame.
//
//   Tween::LocalMove(brush, to, 0.3f).SetEase(Ease::InSine).OnComplete(done);
//
// A tween reads its start value when it starts (after its delay), runs on
// scaled game time unless SetUpdate(true), and, at the end, writes the exact
// end value, raises OnUpdate and then OnComplete. One made during a frame
// starts in that frame and advances from the next. A tween tied to an object
// (transform tweens are tied to their object; others through SetTarget) is
// killed silently once the object is destroyed.
//
// Handles are weak: once a tween has completed or been killed its handle
// reads inactive and calls on it do nothing.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
class TweenManager;
class Sequence;
namespace detail {
class TweenCore;
struct TweenAccess;
}  // namespace detail

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

// Settings and control shared by tweens and sequences; setters chain.
template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    // true: runs on unscaled time, so a time scale of 0 does not stop it.
    Self& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // Values are rounded to whole units while animating.
    Self& SetSnapping(bool snapping = true);
    // Ties the tween to an object: killed silently once it is destroyed, found by KillAll(object).
    Self& SetTarget(const Object* target);
    Self& OnStart(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    Self& OnComplete(std::function<void()> fn);

    // Stops it; with complete it first jumps to its end and raises OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Not completed and not killed.
    bool IsActive() const;
    // Active and not paused (also while waiting out its delay).
    bool IsPlaying() const;
    // Seconds, without the delay.
    float Duration() const;
    float Elapsed() const;

    explicit operator bool() const { return IsActive(); }

protected:
    TweenControls() = default;
    std::weak_ptr<detail::TweenCore> m_core;
    friend struct detail::TweenAccess;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    Tween(const Sequence& sequence);  // NOLINT: a sequence is a tween

    // ---- transforms (degrees for rotations) ----
    static Tween Move(Transform& target, Vector3 to, float duration);
    static Tween MoveX(Transform& target, float to, float duration);
    static Tween MoveY(Transform& target, float to, float duration);
    static Tween LocalMove(Transform& target, Vector3 to, float duration);
    static Tween LocalMoveX(Transform& target, float to, float duration);
    static Tween LocalMoveY(Transform& target, float to, float duration);
    static Tween Scale(Transform& target, Vector3 to, float duration);
    static Tween Scale(Transform& target, float to, float duration);
    static Tween RotateZ(Transform& target, float to, float duration);
    static Tween LocalRotateZ(Transform& target, float to, float duration);

    // ---- UI (tied to the component) ----
    static Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
    static Tween SizeDelta(RectTransform& target, Vector2 to, float duration);
    // Image, Text and every other graphic.
    static Tween ToColor(Graphic& target, Color to, float duration);
    static Tween Fade(Graphic& target, float alpha, float duration);
    static Tween FillAmount(Image& target, float to, float duration);
    static Tween Fade(CanvasGroup& target, float alpha, float duration);

    // ---- any value through a getter and a setter (float, int, Vector2, Vector3, Color) ----
    template <class T>
    requires TweenValue<T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration);
    // Only the alpha of a colour.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float to,
                         float duration);

    // ---- by target ----
    // Kills the tweens aimed at the target (sequences included); returns how
    // many. A transform and its object are different targets.
    static int KillAll(const Transform& target, bool complete = false);
    static int KillAll(const Object* target, bool complete = false);

private:
    friend struct detail::TweenAccess;
};

// A timeline of tweens and callbacks, itself a tween. Build it before it
// starts (in the frame it is made); a tween put in a sequence is run by it.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start of the tween added last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atTime, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

private:
    friend struct detail::TweenAccess;
    friend class Tween;
};

}  // namespace engine
