#pragma once
// A 2D rigid body on its object: the object's colliders, and those of its
// children without a body of their own, move with it.
//   Dynamic    moved by gravity (times gravityScale), forces and impulses
//   Kinematic  moved by its velocity, or by its object's transform
//   Static     moved only by its object's transform
// A body that is not simulated stays where its object puts it whatever its
// type; its colliders still take part in trigger reports and queries.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    // A copy takes the settings, not the live body.
    Rigidbody2D(const Rigidbody2D& o);

    RigidbodyType2D bodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    // Kilograms; the rotational inertia follows the colliders' shapes.
    float mass() const { return m_mass; }
    void SetMass(float mass);

    // Physics units per second; degrees per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // At the body's centre of mass; Force acts over the next step, Impulse at once.
    // Only a simulated dynamic body takes them.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Newton metres (Force) or their impulse, counter-clockwise.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Whether the body is in the physics world now (its object active, the component enabled).
    bool HasBody() const { return m_body != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    void ApplyType();

    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    bool m_simulated = true;
    float m_gravityScale = 1;
    float m_mass = 1;

    void* m_body = nullptr;  // the world's body while enabled
    class Physics2D* m_world = nullptr;
    Vector3 m_lastPosition{};
    float m_lastAngle = 0;
    bool m_massDirty = true;
};

}  // namespace engine
