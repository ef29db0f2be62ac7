/*
 * Holds the settings of 2D colliders and gives each kind's outline in local units. Setters only
 * mark the shape dirty; Physics2D reads LocalShape and rebuilds the fixture at its next sync.
 * OverlapPoint does not touch the physics world and works straight from the transform.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

// Copies settings only. The world, fixture and body pointers start null, so a copy never shares
// its source's fixture and joins through its own OnEnable.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o), m_isTrigger(o.m_isTrigger), m_offset(o.m_offset) {}

void Collider2D::OnEnable() {
    if (Physics2D* p = Physics2D::Current()) p->Add(this);
}

void Collider2D::OnDisable() {
    if (m_world) m_world->Remove(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    m_isTrigger = trigger;
    m_shapeDirty = true;
}

void Collider2D::SetOffset(Vector2 offset) {
    m_offset = offset;
    m_shapeDirty = true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A body of its own carries no user pointer; a shared one was made for a Rigidbody2D and
    // carries that component.
    if (!m_body || m_ownsBody) return nullptr;
    return reinterpret_cast<Rigidbody2D*>(static_cast<b2Body*>(m_body)->GetUserData().pointer);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // From the shape as the transform has it now, so it holds before the first step too.
    Shape s = LocalShape();
    const Transform& t = transform();
    Vector3 lp = t.InverseTransformPoint(Vector3(worldPoint.x, worldPoint.y, 0));
    Vector2 p{lp.x, lp.y};
    if (s.circle) {
        Vector3 sc = t.lossyScale();
        // Same rule as the fixture: radius 0.5 under scale (2, -3) reaches 1.5 world units.
        float k = std::max(std::fabs(sc.x), std::fabs(sc.y));
        if (k <= 0) return false;
        // The world radius is the largest scale's, so measure in world units.
        Vector3 wc = t.TransformPoint(Vector3(s.center.x, s.center.y, 0));
        return Vector2::Distance(Vector2(wc.x, wc.y), worldPoint) <= s.radius * k;
    }
    if (s.points.size() < 3) return false;
    // Inside means on the same side of every edge, in either winding. A zero cross product lies on
    // the edge's line and is skipped, so the border counts as inside: for a 1 by 1 box at the
    // origin, (0.5, 0) passes and (1, 0) fails at the right edge.
    int sign = 0;
    for (size_t i = 0; i < s.points.size(); ++i) {
        Vector2 a = s.points[i], b = s.points[(i + 1) % s.points.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        int sg = cross > 0 ? 1 : -1;
        if (sign != 0 && sg != sign) return false;
        sign = sg;
    }
    return true;
}

void CircleCollider2D::SetRadius(float r) {
    m_radius = r;
    ShapeChanged();
}

Collider2D::Shape CircleCollider2D::LocalShape() const {
    Shape s;
    s.circle = true;
    s.center = offset();
    s.radius = m_radius;
    return s;
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    ShapeChanged();
}

Collider2D::Shape PolygonCollider2D::LocalShape() const {
    Shape s;
    for (Vector2 p : m_points) s.points.push_back(p + offset());
    return s;
}

void BoxCollider2D::SetSize(Vector2 size) {
    m_size = size;
    ShapeChanged();
}

Collider2D::Shape BoxCollider2D::LocalShape() const {
    Shape s;
    Vector2 h = m_size * 0.5f, o = offset();
    s.points = {
        {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    return s;
}

}  // namespace engine
