/*
 * Ages a trail's points and adds new ones as the object moves. Enabling hooks it to the current
 * AnimSystem, if there is one, and disabling or destruction unhooks it. New points go to the back,
 * so the list stays oldest first.
 */
#include "engine/anim/TrailRenderer.h"

#include <algorithm>

#include "engine/anim/AnimSystem.h"

namespace engine {

void TrailRenderer::CopySettings(const TrailRenderer& o) {
    m_time = o.m_time;
    m_widthMultiplier = o.m_widthMultiplier;
    m_startWidth = o.m_startWidth;
    m_endWidth = o.m_endWidth;
    m_startColor = o.m_startColor;
    m_endColor = o.m_endColor;
    m_minVertexDistance = o.m_minVertexDistance;
    m_emitting = o.m_emitting;
    m_sortingOrder = o.m_sortingOrder;
}

TrailRenderer::~TrailRenderer() {
    if (m_system) m_system->Remove(this);
}

void TrailRenderer::OnEnable() {
    m_system = AnimSystem::Current();
    if (m_system) m_system->Add(this);
}

void TrailRenderer::OnDisable() {
    if (m_system) m_system->Remove(this);
    m_system = nullptr;
    m_points.clear();
}

void TrailRenderer::Advance(double dt) {
    const float step = static_cast<float>(dt);
    for (auto& p : m_points) p.age += step;
    std::erase_if(m_points, [this](const Point& p) { return p.age > m_time; });
    if (!m_emitting) return;
    Vector3 here = transform().position();
    // An empty trail takes a point even at rest. With a minimum distance of 0.1, moving 0.05 from
    // the last point adds nothing.
    if (m_points.empty() || Vector3::Distance(m_points.back().position, here) >= m_minVertexDistance)
        m_points.push_back({here, 0});
}

}  // namespace engine
