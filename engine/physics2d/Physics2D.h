#pragma once
// 2D rigid bodies and trigger colliders of one engine, on Box2D: a service,
// Physics2D::Of(engine), stepped at a fixed rate in the frame's fixed-step slot.
//
// Positions and shapes are in world units (the canvas's units on an overlay
// canvas); velocities, forces, impulses and gravity are in physics units,
// pixelsPerUnit world units to one. Before each step the bodies and shapes
// follow their objects' transforms (a moved, rotated or rescaled object is
// picked up); after it, simulated dynamic bodies write their pose back.
//
// Triggers: a pair of colliders of different bodies, at least one a trigger,
// whose shapes overlap, reports OnTriggerEnter2D on the step it starts,
// OnTriggerStay2D on each later step, OnTriggerExit2D on the step it ends
// (or when either collider is disabled or destroyed). Each side's object hears
// it, in pair order, after the step: a handler may destroy bodies and colliders,
// its own included, and later reports for a destroyed one are dropped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The physics of `engine`, hooked into its fixed-step slot on first use.
    static Physics2D& Of(Engine& engine);
    // The current engine's physics; null when no engine runs.
    static Physics2D* Current();

    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    Vector2 gravity() const { return m_gravity; }
    void SetGravity(Vector2 g);
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu);
    // A frame runs at most this many steps, so a long frame does not stall the next.
    static constexpr int kMaxStepsPerFrame = 8;

    // Runs the fixed steps due for `deltaTime` seconds of scaled game time.
    void Simulate(double deltaTime);
    // One step of `seconds`, with its trigger reports.
    void Step(float seconds);
    uint64_t stepCount() const { return m_stepCount; }

    // Colliders whose shape holds the point, or overlaps the circle, in creation order.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
    Collider2D* OverlapPoint(Vector2 point);

    size_t ColliderCount() const;
    size_t BodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct World;

    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void SyncToWorld();
    void SyncFromWorld();
    void ReportTriggers();

    std::unique_ptr<World> m_world;
    Engine* m_engine = nullptr;
    int m_hook = 0;
    float m_fixedDeltaTime = 0.02f;
    double m_accumulator = 0;
    Vector2 m_gravity{0, -9.81f};
    float m_pixelsPerUnit = 100;
    uint64_t m_stepCount = 0;
};

}  // namespace engine
