/*
 * Implements the handles through which game code makes, sets up and stops tweens and sequences. A
 * factory wraps a getter, a setter and an end value in a core, and Launch registers that core with
 * the current TweenManager and returns a weak handle to it. Each later call on the handle locks it
 * first and does nothing if the core is gone. Sequences are cores too: their building calls check
 * that the sequence has not started and that the joining tween is still free, then add an entry at
 * a time on the timeline.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace detail {

// The handles' m_core is protected and this struct is their friend, so the free helpers below
// reach it through here.
struct TweenAccess {
    template <class H>
    static std::shared_ptr<TweenCore> Core(const H& h) {
        return h.m_core.lock();
    }
    // Stores a weak reference, so the handle does not keep the core alive.
    template <class H>
    static H Wrap(const std::shared_ptr<TweenCore>& core) {
        H h;
        h.m_core = core;
        return h;
    }
};

}  // namespace detail

namespace {

using detail::TweenAccess;
using detail::TweenCore;

double NonNegative(float seconds) {
    return seconds > 0 ? seconds : 0;
}  // also NaN -> 0

// Registers a new tween with the current engine; an inert handle without one.
template <class H>
H Launch(std::shared_ptr<TweenCore> core, float duration) {
    TweenManager* m = TweenManager::Current();
    if (!m) {
        Log::Error("Tween: no engine is running, so the tween was not made.");
        // Setters chained on this empty handle find nothing to lock and do nothing, so callers
        // need no check of their own.
        return H{};
    }
    // Set before Add, so the manager receives a core with its duration in place.
    core->duration = NonNegative(duration);
    m->Add(core);
    return TweenAccess::Wrap<H>(core);
}

// A transform without a game object gives a null life.
std::shared_ptr<ObjectLife> LifeOf(const Transform& t) {
    return t.gameObject() ? t.gameObject()->Life() : nullptr;
}

// Callers name T explicitly, since it cannot be deduced from a lambda passed as std::function. The
// target is the transform's address, but the life is that of its game object: KillAll on the
// transform looks for the former, while the latter tells when the object is gone.
template <class T>
Tween OnTransform(Transform& tr, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    auto core = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), to);
    core->SetTarget(&tr, LifeOf(tr));
    return Launch<Tween>(core, duration);
}

}  // namespace

// ---------------------------------------------------------------- controls

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    // The locked pointer keeps the core alive for the whole statement. The cast is valid because
    // Self derives from TweenControls<Self>; it lets a chain on a Sequence go on as a Sequence.
    if (auto c = m_core.lock()) c->ease = ease;
    return static_cast<Self&>(*this);
}

// A negative or NaN delay becomes 0.
template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (auto c = m_core.lock()) c->delay = NonNegative(seconds);
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaledTime) {
    if (auto c = m_core.lock()) c->unscaled = unscaledTime;
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
    if (auto c = m_core.lock()) c->relative = relative;
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::SetSnapping(bool snapping) {
    if (auto c = m_core.lock()) c->snapping = snapping;
    return static_cast<Self&>(*this);
}

// A null target is passed on with a null life.
template <class Self>
Self& TweenControls<Self>::SetTarget(const Object* target) {
    if (auto c = m_core.lock()) c->SetTarget(target, target ? target->Life() : nullptr);
    return static_cast<Self&>(*this);
}

// Holds one function: a second call replaces the first. OnUpdate and OnComplete work the same way.
template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> fn) {
    if (auto c = m_core.lock()) c->onStart = std::move(fn);
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> fn) {
    if (auto c = m_core.lock()) c->onUpdate = std::move(fn);
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> fn) {
    if (auto c = m_core.lock()) c->onComplete = std::move(fn);
    return static_cast<Self&>(*this);
}

// The Active check makes a second Kill harmless, so it cannot complete the tween again. The local
// shared pointer keeps the core alive even if a callback run by CompleteNow drops other references
// to it.
template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    auto c = m_core.lock();
    if (!c || !c->Active()) return;
    if (complete) c->CompleteNow();
    c->Kill();
}

// Sets just this core's own flag; tweens inside a paused sequence keep theirs, which is why
// IsPlaying also looks at the parents.
template <class Self>
void TweenControls<Self>::Pause() {
    if (auto c = m_core.lock()) c->paused = true;
}

template <class Self>
void TweenControls<Self>::Play() {
    if (auto c = m_core.lock()) c->paused = false;
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    auto c = m_core.lock();
    return c && c->Active();
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    auto c = m_core.lock();
    if (!c || !c->Active()) return false;
    // Walks from the tween up through its enclosing sequences: one that is paused or inactive
    // means this tween is not playing, whatever its own flag says.
    for (const TweenCore* p = c.get(); p; p = p->parent)
        if (p->paused || !p->Active()) return false;
    return true;
}

template <class Self>
float TweenControls<Self>::Duration() const {
    auto c = m_core.lock();
    return c ? static_cast<float>(c->Length()) : 0.f;
}

// The core's clock includes the delay, so it is taken off here and held at 0 while waiting. With a
// delay of 0.5, a clock of 0.2 reads 0 and a clock of 0.8 reads 0.3.
template <class Self>
float TweenControls<Self>::Elapsed() const {
    auto c = m_core.lock();
    return c ? static_cast<float>(std::max(0.0, c->elapsed - c->delay)) : 0.f;
}

// The member templates are defined in this source file, so other files can link to them only
// through these instantiations. A new handle type needs its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// ---------------------------------------------------------------- tweens

Tween::Tween(const Sequence& sequence) {
    // Both handles now share one core, so killing or pausing through either acts on the same
    // sequence. This conversion is also what lets a sequence be passed to Append, Join or Insert.
    m_core = sequence.m_core;
}

// The lambdas hold the transform by reference, so the tween must not run after it is gone; the
// life given to the core in OnTransform is there for that.
Tween Tween::Move(Transform& t, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        t, [&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, to, duration);
}

Tween Tween::MoveX(Transform& t, float to, float duration) {
    return OnTransform<float>(
        t, [&t] { return t.position().x; },
        [&t](float x) {
            // Reads the position afresh on every write and changes x alone, so a MoveY or other
            // movement running at the same time is kept.
            Vector3 p = t.position();
            p.x = x;
            t.SetPosition(p);
        },
        to, duration);
}

Tween Tween::MoveY(Transform& t, float to, float duration) {
    return OnTransform<float>(
        t, [&t] { return t.position().y; },
        [&t](float y) {
            Vector3 p = t.position();
            p.y = y;
            t.SetPosition(p);
        },
        to, duration);
}

Tween Tween::LocalMove(Transform& t, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        t, [&t] { return t.localPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, to, duration);
}

Tween Tween::LocalMoveX(Transform& t, float to, float duration) {
    return OnTransform<float>(
        t, [&t] { return t.localPosition().x; },
        [&t](float x) {
            Vector3 p = t.localPosition();
            p.x = x;
            t.SetLocalPosition(p);
        },
        to, duration);
}

Tween Tween::LocalMoveY(Transform& t, float to, float duration) {
    return OnTransform<float>(
        t, [&t] { return t.localPosition().y; },
        [&t](float y) {
            Vector3 p = t.localPosition();
            p.y = y;
            t.SetLocalPosition(p);
        },
        to, duration);
}

Tween Tween::Scale(Transform& t, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        t, [&t] { return t.localScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, to, duration);
}

// Uses the same factor on all three axes, z included: 2 becomes (2, 2, 2).
Tween Tween::Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3(to, to, to), duration);
}

// The angle is driven as a plain float, with no wrap-around added here.
Tween Tween::RotateZ(Transform& t, float to, float duration) {
    return OnTransform<float>(
        t, [&t] { return t.eulerZ(); }, [&t](float z) { t.SetEulerZ(z); }, to, duration);
}

Tween Tween::LocalRotateZ(Transform& t, float to, float duration) {
    return OnTransform<float>(
        t, [&t] { return t.localEulerZ(); }, [&t](float z) { t.SetLocalEulerZ(z); }, to, duration);
}

// type_identity_t keeps the getter and setter out of deduction, so T comes from the end value
// alone and lambdas can be passed directly. No target is set here: whatever the functions capture
// must outlive the tween, or the caller must tie it with SetTarget.
template <class T>
requires TweenValue<T> Tween Tween::To(std::type_identity_t<std::function<T()>> getter,
                                       std::type_identity_t<std::function<void(T)>> setter, T to,
                                       float duration) {
    return Launch<Tween>(std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), to),
                         duration);
}

// One instantiation for each type that TweenValue admits. A type added to the concept needs a line
// here too, or calls with it will not link.
template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float to,
                     float duration) {
    return Launch<Tween>(std::make_shared<detail::AlphaTween>(std::move(getter), std::move(setter), to),
                         duration);
}

// Looks for the same address that OnTransform stored as the target. Without a running engine it
// returns 0.
int Tween::KillAll(const Transform& target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(&target, complete) : 0;
}

int Tween::KillAll(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(target, complete) : 0;
}

// ---------------------------------------------------------------- sequences

namespace {

// Returns null when the sequence cannot be changed: silently if the handle is dead, with a warning
// if it has started. The cast relies on callers passing the core of a Sequence handle, which
// Create always makes as a SequenceCore. The raw pointer owns nothing, so the caller must hold the
// shared pointer while using it.
detail::SequenceCore* Buildable(const std::shared_ptr<TweenCore>& c, const char* what) {
    if (!c || !c->Active()) return nullptr;
    if (c->started) {
        Log::Warning(std::string("Sequence::") + what + ": the sequence has already started; ignored.");
        return nullptr;
    }
    return static_cast<detail::SequenceCore*>(c.get());
}

// A tween can join a sequence while it is its own: active, not started, not nested.
std::shared_ptr<TweenCore> Joinable(const Tween& t, const TweenCore* seq, const char* what) {
    // The order of the tests matters: the first also catches a null core, which the later ones
    // would dereference.
    auto c = TweenAccess::Core(t);
    const char* why = nullptr;
    if (!c || !c->Active())
        why = "the tween is not active";
    else if (c.get() == seq)
        why = "a sequence cannot hold itself";
    else if (c->parent)
        why = "the tween is already in a sequence";
    else if (c->started)
        why = "the tween has already started";
    if (why) {
        Log::Warning(std::string("Sequence::") + what + ": " + why + "; ignored.");
        return nullptr;
    }
    // Catches indirect loops. If A holds B, appending A to B passes the tests above when A has no
    // parent, but walking up from B finds A. Such a loop would leave parent walks like the one in
    // IsPlaying without an end.
    for (const TweenCore* p = seq; p; p = p->parent)
        if (p == c.get()) {
            Log::Warning(std::string("Sequence::") + what + ": a sequence cannot hold itself; ignored.");
            return nullptr;
        }
    return c;
}

}  // namespace

// Starts with a duration of 0 and is registered like any other tween. Without an engine the handle
// is empty, and the building calls on it are ignored.
Sequence Sequence::Create() {
    return Launch<Sequence>(std::make_shared<detail::SequenceCore>(), 0);
}

namespace {

// At uses the time the caller gives; End and WithLast replace it with one worked out from the
// sequence.
enum class Place { At, End, WithLast };

void InsertTween(const std::shared_ptr<TweenCore>& self, Place place, double at, const Tween& tween,
                 const char* what) {
    // Checked before the tween, so if the sequence cannot take it, the tween is left as it was,
    // outside the sequence.
    auto* seq = Buildable(self, what);
    if (!seq) return;
    auto c = Joinable(tween, seq, what);
    if (!c) return;
    if (place == Place::End) at = seq->Length();
    if (place == Place::WithLast) at = seq->lastInsertAt;
    // Remembered for the next Join. In an empty sequence, Append of a 1 second tween goes in at 0,
    // a second Append at 1, and a Join after that also at 1. Insert sets it too, so a Join after
    // Insert at 3 lands at 3.
    seq->lastInsertAt = at;
    // An entry carries either a tween or a callback; the other is null.
    seq->Add({c, nullptr, at});
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    InsertTween(m_core.lock(), Place::End, 0, tween, "Append");
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    InsertTween(m_core.lock(), Place::WithLast, 0, tween, "Join");
    return *this;
}

// A negative or NaN time becomes 0. The time need not follow what is already there, so tweens may
// overlap.
Sequence& Sequence::Insert(float atTime, Tween tween) {
    InsertTween(m_core.lock(), Place::At, NonNegative(atTime), tween, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Holds the core alive while the raw pointer from Buildable is in use.
    auto self = m_core.lock();
    if (auto* seq = Buildable(self, "AppendInterval")) seq->Extend(NonNegative(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto self = m_core.lock();
    // The position is the length at this moment, stored as a number, so appending more later does
    // not move the callback.
    if (auto* seq = Buildable(self, "AppendCallback")) seq->Add({nullptr, std::move(fn), seq->Length()});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    auto self = m_core.lock();
    if (auto* seq = Buildable(self, "InsertCallback"))
        seq->Add({nullptr, std::move(fn), NonNegative(atTime)});
    return *this;
}

}  // namespace engine
