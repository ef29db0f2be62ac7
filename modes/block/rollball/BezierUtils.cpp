/*
 * Samples a quadratic curve from a start point to an end point, bent towards one control point,
 * into a list of positions that leaves out the start.
 */
#include "modes/block/rollball/BezierUtils.h"

#include <string>

#include "framework/debug/Debugger.h"

namespace BezierUtils {

engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                          engine::Vector3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<engine::Vector3> GetBeizerList(engine::Vector3 startPoint, engine::Vector3 controlPoint,
                                           engine::Vector3 endPoint, int segmentNum) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < segmentNum; ++i) {
        // Counting from i + 1 leaves out the start and ends exactly on endPoint: four segments
        // give t = 0.25, 0.5, 0.75 and 1. A segmentNum of zero or less gives an empty list.
        const float t = static_cast<float>(i + 1) / static_cast<float>(segmentNum);
        points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
        const engine::Vector3& p = points.back();
        tarvolen::Debugger::Log(std::to_string(i + 1) + " : (" + std::to_string(p.x) + ", " +
                                std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    }
    return points;
}

}  // namespace BezierUtils
