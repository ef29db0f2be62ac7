#pragma once
// Trigger and solid shapes of 2D physics (see Physics2D.h). A collider joins
// the body of the nearest Rigidbody2D on its object or above it; without one
// it is a static body that follows its object. Its shape is given in the
// object's local units and follows the object's position, rotation and scale.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;
class Collider2D;

// Implemented by components that hear the trigger reports of their object's colliders.
// `other` is the collider on the far side; on an exit it is null when that one is gone.
class TriggerHandler2D {
public:
    virtual ~TriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& o);

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset);

    // The body it is part of now; null for a collider on its own static body or out of the world.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies in the shape as it stands now.
    bool OverlapPoint(Vector2 worldPoint) const;

    // The shape in the object's local units, offset included: a circle, or a convex polygon.
    struct Shape {
        bool circle = false;
        Vector2 center{};
        float radius = 0;
        std::vector<Vector2> points;
    };
    virtual Shape LocalShape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A subclass calls it when its shape changed.
    void ShapeChanged() { m_shapeDirty = true; }

private:
    friend class Physics2D;

    bool m_isTrigger = false;
    Vector2 m_offset{};

    class Physics2D* m_world = nullptr;
    void* m_fixture = nullptr;
    void* m_body = nullptr;  // the body the fixture is on
    bool m_ownsBody = false;
    bool m_shapeDirty = true;
    uint64_t m_seq = 0;  // order of joining the world
    Shape m_builtShape;  // in the body's frame, physics units, as the fixture was made
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius() const { return m_radius; }
    void SetRadius(float r);
    Shape LocalShape() const override;

private:
    float m_radius = 0.5f;
};

// A convex polygon of 3 to 8 points; another shape is refused with a log line and takes no part.
class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    const std::vector<Vector2>& points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points);
    Shape LocalShape() const override;

private:
    std::vector<Vector2> m_points;
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 size);
    Shape LocalShape() const override;

private:
    Vector2 m_size{1, 1};
};

}  // namespace engine
