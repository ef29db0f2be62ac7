/*
 * Moves a tween to an absolute time and raises its callbacks on the way. Stepping and completing
 * both go through GoTo, which captures the start value once the delay is over, then writes an
 * eased value or the exact end. A sequence takes the Advance branch instead and calls GoTo on its
 * items with times relative to their own start. User callbacks may kill the tween, so Active() is
 * tested again after them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"

namespace engine::detail {
namespace {

void Raise(const std::function<void()>& fn, const char* what) {
    if (fn) SafeCall(what, fn);
}

// A getter or setter that throws would throw every frame: log once and stop the tween.
template <class F>
bool Guard(TweenCore& t, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween's value access; the tween is killed: ") + e.what());
    } catch (...) {
        Log::Error("Exception in a tween's value access; the tween is killed: unknown exception");
    }
    t.Kill();
    return false;
}

}  // namespace

void TweenCore::GoTo(double time) {
    if (!Active()) return;
    if (!TargetAlive()) {
        Kill();
        return;
    }
    const double total = TotalLength();
    // The negated test also turns NaN into 0.
    if (!(time > 0)) time = 0;
    if (time > total) time = total;
    elapsed = time;
    if (time < delay) return;
    if (!started) {
        started = true;
        if (!Guard(*this, [&] { Capture(); })) return;
        Raise(onStart, "a tween's OnStart");
        if (!Active()) return;
    }
    const double local = time - delay;
    const double len = Length();
    // A zero length counts as done, so the division below is not reached with 0. With delay 1 and
    // duration 2, time 2 gives local 1 and t 0.5.
    const bool done = local >= len;
    if (IsSequence()) {
        Advance(local);
    } else if (done) {
        if (!Guard(*this, [&] { ApplyEnd(); })) return;
    } else {
        float t = static_cast<float>(local / len);
        if (!Guard(*this, [&] { Apply(EaseValue(ease, t)); })) return;
    }
    if (!Active()) return;
    Raise(onUpdate, "a tween's OnUpdate");
    if (!Active()) return;
    if (done) {
        completed = true;
        Raise(onComplete, "a tween's OnComplete");
    }
}

void TweenCore::Kill() {
    killed = true;
}

int TweenCore::KillTarget(const void* key, bool complete) {
    if (!Active() || targetKey != key) return 0;
    if (complete) CompleteNow();
    Kill();
    return 1;
}

void SequenceCore::Kill() {
    if (killed) return;
    killed = true;
    for (auto& it : m_items)
        if (it.tween) it.tween->Kill();
}

int SequenceCore::KillTarget(const void* key, bool complete) {
    if (!Active()) return 0;
    // A key set on the sequence itself takes the whole sequence and counts as 1; otherwise the
    // nested kills are summed.
    if (targetKey == key) return TweenCore::KillTarget(key, complete);
    int n = 0;
    for (auto& it : m_items)
        if (it.tween) n += it.tween->KillTarget(key, complete);
    return n;
}

void SequenceCore::Add(Item item) {
    item.order = m_next++;
    if (item.tween) item.tween->parent = this;
    m_length = std::max(m_length, item.End());
    // upper_bound lands after items with an equal start, so those keep their order of adding.
    auto pos = std::upper_bound(m_items.begin(), m_items.end(), item.at,
                                [](double at, const Item& i) { return at < i.at; });
    m_items.insert(pos, std::move(item));
}

void SequenceCore::Extend(double seconds) {
    m_length += seconds;
}

void SequenceCore::Advance(double local) {
    double t = local;
    if (ease != Ease::Linear && m_length > 0)
        t = EaseValue(ease, static_cast<float>(local / m_length)) * m_length;
    // Items run in timeline order, so a tween that follows another on the
    // same value starts from where the first one ended.
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& it = m_items[i];
        if (it.tween) {
            if (!it.tween->Active()) continue;
            // An item that has started is still moved when t falls before its start, and GoTo
            // clamps it to 0.
            if (t < it.at && !it.tween->started) continue;
            std::shared_ptr<TweenCore> keep = it.tween;
            keep->GoTo(t - it.at);
        } else if (!it.fired && t >= it.at) {
            it.fired = true;
            Raise(it.callback, "a sequence callback");
        }
        if (!Active()) return;
    }
}

}  // namespace engine::detail
