#pragma once
// Inside of a tween, shared by the handles, sequences and the manager. Game
// code uses Tween.h.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // settings
    Ease ease = Ease::OutQuad;
    double delay = 0;
    double duration = 0;
    bool unscaled = false;
    bool relative = false;
    bool snapping = false;
    std::function<void()> onStart, onUpdate, onComplete;

    // what it animates: the key KillAll looks for, and the life that kills it
    const void* targetKey = nullptr;
    std::weak_ptr<ObjectLife> targetLife;
    bool hasTarget = false;

    // state
    double elapsed = 0;  // delay included
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    TweenCore* parent = nullptr;  // the sequence that owns it
    bool bornInFrame = false;
    uint64_t bornFrame = 0;

    bool Active() const { return !completed && !killed; }
    bool TargetAlive() const {
        if (!hasTarget) return true;
        auto life = targetLife.lock();
        return life && life->alive;
    }
    void SetTarget(const void* key, const std::shared_ptr<ObjectLife>& life) {
        targetKey = key;
        targetLife = life;
        hasTarget = life != nullptr;
    }

    virtual double Length() const { return duration; }
    double TotalLength() const { return delay + Length(); }

    // Moves the tween to `time` (delay included, clamped to its length) and
    // raises its callbacks on the way. Killed silently when its target is gone.
    void GoTo(double time);
    // Jumps to the end, raising what has not been raised yet.
    void CompleteNow() { GoTo(TotalLength()); }
    virtual void Kill();

    // Counts the active tweens (itself and nested ones) aimed at `key`, killing them.
    virtual int KillTarget(const void* key, bool complete);

protected:
    virtual void Capture() {}
    virtual void Apply(float /*eased*/) {}
    virtual void ApplyEnd() {}
    // Sequences run their timeline here instead of Apply.
    virtual void Advance(double /*local*/) {}
    virtual bool IsSequence() const { return false; }
};

template <class T>
struct Lerper;

template <>
struct Lerper<float> {
    static float At(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Snap(float v) { return std::round(v); }
};
template <>
struct Lerper<int> {
    static int At(int a, int b, float t) {
        return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static int Snap(int v) { return v; }
};
template <>
struct Lerper<Vector2> {
    static Vector2 At(Vector2 a, Vector2 b, float t) {
        return {Lerper<float>::At(a.x, b.x, t), Lerper<float>::At(a.y, b.y, t)};
    }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};
template <>
struct Lerper<Vector3> {
    static Vector3 At(Vector3 a, Vector3 b, float t) {
        return {Lerper<float>::At(a.x, b.x, t), Lerper<float>::At(a.y, b.y, t),
                Lerper<float>::At(a.z, b.z, t)};
    }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};
template <>
struct Lerper<Color> {
    static Color At(Color a, Color b, float t) {
        return {Lerper<float>::At(a.r, b.r, t), Lerper<float>::At(a.g, b.g, t),
                Lerper<float>::At(a.b, b.b, t), Lerper<float>::At(a.a, b.a, t)};
    }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Snap(Color v) { return v; }  // colours have no whole units
};

// A value read through a getter when the tween starts and written through a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
        : m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}

protected:
    void Capture() override {
        m_from = m_get ? m_get() : T{};
        m_to = relative ? Lerper<T>::Add(m_from, m_end) : m_end;
    }
    void Apply(float e) override { Write(Lerper<T>::At(m_from, m_to, e)); }
    void ApplyEnd() override { Write(m_to); }

private:
    void Write(T v) {
        if (snapping) v = Lerper<T>::Snap(v);
        if (m_set) m_set(v);
    }
    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_end;
    T m_from{};
    T m_to{};
};

// Only the alpha of a colour; the other channels are read fresh on every write.
class AlphaTween final : public TweenCore {
public:
    AlphaTween(std::function<Color()> get, std::function<void(Color)> set, float end)
        : m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}

protected:
    void Capture() override {
        m_from = m_get ? m_get().a : 0.f;
        m_to = relative ? m_from + m_end : m_end;
    }
    void Apply(float e) override { Write(Lerper<float>::At(m_from, m_to, e)); }
    void ApplyEnd() override { Write(m_to); }

private:
    void Write(float a) {
        if (!m_get || !m_set) return;
        Color c = m_get();
        c.a = a;
        m_set(c);
    }
    std::function<Color()> m_get;
    std::function<void(Color)> m_set;
    float m_end;
    float m_from = 0, m_to = 0;
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double at = 0;
        bool fired = false;
        size_t order = 0;
        double End() const { return at + (tween ? tween->TotalLength() : 0); }
    };

    SequenceCore() { ease = Ease::Linear; }

    double Length() const override { return m_length; }
    void Kill() override;
    int KillTarget(const void* key, bool complete) override;

    void Add(Item item);
    // An empty stretch at the end (AppendInterval).
    void Extend(double seconds);
    // Where Join puts the next tween: the start of the one added last.
    double lastInsertAt = 0;

protected:
    void Advance(double local) override;
    bool IsSequence() const override { return true; }

private:
    std::vector<Item> m_items;  // by start time, then by order of adding
    double m_length = 0;
    size_t m_next = 0;
};

}  // namespace engine::detail
