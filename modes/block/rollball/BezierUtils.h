#pragma once
// The ball's curve through a bend: a quadratic curve with one control point.
#include <vector>

#include "engine/core/Math.h"

namespace BezierUtils {

// (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                          engine::Vector3 p2);

// segmentNum points of the curve, the i-th (from 0) at t = (i + 1) / segmentNum, each also logged.
std::vector<engine::Vector3> GetBeizerList(engine::Vector3 startPoint, engine::Vector3 controlPoint,
                                           engine::Vector3 endPoint, int segmentNum);

}  // namespace BezierUtils
