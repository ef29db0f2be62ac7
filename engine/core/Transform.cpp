/*
 * Converts points, angles and scales between local and world space by walking the owner's chain of
 * parents. Only local values are stored, so a world query costs time in proportion to depth, and a
 * world setter first converts its input into the parent's space. The hierarchy calls are passed to
 * GameObject, which holds the tree.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

static Vector3 Rotate(Vector3 p, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * math::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// Each level applies scale, then rotation, then translation, from this object out to the root.
// With scale 2, angle 90 and position (5,0,0), the point (1,0,0) becomes (2,0,0), then (0,2,0),
// then (5,2,0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const GameObject* g = m_owner; g; g = g->parent()) {
        const Transform& t = g->transform();
        p = Vector3::Scale(p, t.m_localScale);
        p = Rotate(p, t.m_localEulerZ);
        p = p + t.m_localPosition;
    }
    return p;
}

// Recursion undoes the root first and this level last, with the steps of TransformPoint reversed.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = m_owner->parent() ? m_owner->parent()->transform().InverseTransformPoint(world) : world;
    p = p - m_localPosition;
    p = Rotate(p, -m_localEulerZ);
    // A zero scale has no inverse; that axis yields 0 instead of infinity.
    auto inv = [](float s) { return s == 0 ? 0.f : 1.f / s; };
    return {p.x * inv(m_localScale.x), p.y * inv(m_localScale.y), p.z * inv(m_localScale.z)};
}

Vector3 Transform::position() const {
    GameObject* p = m_owner->parent();
    return p ? p->transform().TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 world) {
    GameObject* p = m_owner->parent();
    m_localPosition = p ? p->transform().InverseTransformPoint(world) : world;
}

// The sum is not wrapped: 270 under 180 gives 450.
float Transform::eulerZ() const {
    float z = 0;
    for (const GameObject* g = m_owner; g; g = g->parent()) z += g->transform().m_localEulerZ;
    return z;
}

void Transform::SetEulerZ(float degrees) {
    GameObject* p = m_owner->parent();
    m_localEulerZ = degrees - (p ? p->transform().eulerZ() : 0.f);
}

// Rotation is ignored, so the result is inexact for a rotated child of an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s{1, 1, 1};
    for (const GameObject* g = m_owner; g; g = g->parent())
        s = Vector3::Scale(s, g->transform().m_localScale);
    return s;
}

Transform* Transform::parent() const {
    GameObject* p = m_owner->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    m_owner->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return m_owner->ChildCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = m_owner->GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = m_owner->Find(path);
    return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return m_owner->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    m_owner->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    m_owner->SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    m_owner->SetSiblingIndex(1 << 30);
}

}  // namespace engine
