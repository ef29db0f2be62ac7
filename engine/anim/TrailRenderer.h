#pragma once
// A trail stand-in: while emitting it keeps the world positions its object
// passed through over the last `time` seconds, for front ends to draw as a
// fading band. Hiding the object clears it, so a trail shown again does not
// streak from where it was hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AnimSystem;

class TrailRenderer : public Cloneable<TrailRenderer> {
public:
    struct Point {
        Vector3 position;
        float age;
    };

    TrailRenderer() = default;
    // A copy keeps the settings, not the points.
    TrailRenderer(const TrailRenderer& other) : Cloneable<TrailRenderer>(other) { CopySettings(other); }
    ~TrailRenderer() override;

    // Seconds a point stays.
    float time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds > 0 ? seconds : 0; }
    float widthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float w) { m_widthMultiplier = w; }
    float startWidth() const { return m_startWidth; }
    void SetStartWidth(float w) { m_startWidth = w; }
    float endWidth() const { return m_endWidth; }
    void SetEndWidth(float w) { m_endWidth = w; }
    Color startColor() const { return m_startColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    Color endColor() const { return m_endColor; }
    void SetEndColor(Color c) { m_endColor = c; }
    float minVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float d) { m_minVertexDistance = d; }
    bool emitting() const { return m_emitting; }
    void SetEmitting(bool on) { m_emitting = on; }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    void Clear() { m_points.clear(); }
    // Oldest first.
    const std::vector<Point>& Points() const { return m_points; }
    bool IsVisible() const { return isActiveAndEnabled(); }

    // One step; the animation phase calls it.
    void Advance(double deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_time = 0.5f;
    float m_widthMultiplier = 1;
    float m_startWidth = 1, m_endWidth = 0;
    Color m_startColor = Color::White();
    Color m_endColor = Color(1, 1, 1, 0);
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
    int m_sortingOrder = 0;
    std::vector<Point> m_points;
    AnimSystem* m_system = nullptr;

    void CopySettings(const TrailRenderer& o);
};

}  // namespace engine
