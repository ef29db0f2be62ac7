/*
 * Keeps a body's settings in the component and passes them to a Box2D body while one exists.
 * Settings made without a body are stored for later, whereas velocities, forces and torques given
 * then are dropped and velocities read as zero. Changes that upset the mass raise m_massDirty, and
 * the mass is worked out from the colliders when it is next needed.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/core/Log.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

namespace {
b2Body* AsBody(void* p) {
    return static_cast<b2Body*>(p);
}
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
}  // namespace

// The fields not listed take their initialisers, so a copy has no body or world and its mass
// counts as unset.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Cloneable<Rigidbody2D>(o),
      m_type(o.m_type),
      m_simulated(o.m_simulated),
      m_gravityScale(o.m_gravityScale),
      m_mass(o.m_mass) {}

void Rigidbody2D::OnEnable() {
    if (Physics2D* p = Physics2D::Current()) p->Add(this);
}

void Rigidbody2D::OnDisable() {
    if (m_world) m_world->Remove(this);
}

// An unsimulated body becomes static in Box2D, which stops gravity and velocity from moving it.
// m_type is left alone, so simulating it again brings back the chosen type.
void Rigidbody2D::ApplyType() {
    if (!m_body) return;
    b2Body* body = AsBody(m_body);
    b2BodyType want = !m_simulated                           ? b2_staticBody
                      : m_type == RigidbodyType2D::Dynamic   ? b2_dynamicBody
                      : m_type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    if (body->GetType() != want) {
        body->SetType(want);
        // Box2D recomputes mass from the fixtures when the type changes, which discards the mass
        // set here.
        m_massDirty = true;
    }
    body->SetAwake(true);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_type = type;
    ApplyType();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    ApplyType();
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) AsBody(m_body)->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(mass > 0)) {
        Log::Warning("Rigidbody2D on '" + name() + "': a mass of " + std::to_string(mass) + " refused.");
        return;
    }
    m_mass = mass;
    m_massDirty = true;
}

Vector2 Rigidbody2D::velocity() const {
    if (!m_body) return {};
    b2Vec2 v = AsBody(m_body)->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (m_body) AsBody(m_body)->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians: pi radians per second reads as 180 degrees per second.
    return m_body ? AsBody(m_body)->GetAngularVelocity() / kDegToRad : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (m_body) AsBody(m_body)->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!m_body) return;
    b2Body* body = AsBody(m_body);
    if (body->GetType() != b2_dynamicBody) return;
    // The mass the colliders give, before the first step has set it.
    if (m_massDirty && m_world) {
        b2MassData md;
        body->ResetMassData();
        body->GetMassData(&md);
        // Inertia scales with mass to keep the shape's distribution: fixtures giving mass 4 and
        // inertia 2, with m_mass 1, scale by 0.25 to inertia 0.5. Fixtures without mass keep a
        // scale of 1, which avoids dividing by zero.
        float scale = md.mass > 0 ? m_mass / md.mass : 1;
        md.I *= scale;
        md.mass = m_mass;
        body->SetMassData(&md);
        m_massDirty = false;
    }
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_body) return;
    b2Body* body = AsBody(m_body);
    if (body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyAngularImpulse(torque, true);
    else
        body->ApplyTorque(torque, true);
}

}  // namespace engine
