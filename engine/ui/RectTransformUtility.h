#pragma once
// Conversions between screen points and the local space of rectangles. Canvases
// are drawn over the screen, so world space is screen space (units, y up from
// the bottom-left corner) and the camera of the engine's versions is not needed.
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

namespace RectTransformUtility {

// The point in the rectangle's local space (its pivot at the origin). False
// when it cannot be mapped (no rectangle, or a zero scale on the way).
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector3& worldPoint);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
Vector2 WorldToScreenPoint(Vector3 worldPoint);
// A local point of `from` as a local point of `to`; false when it cannot be mapped.
bool LocalPointToLocalPoint(const RectTransform* from, Vector2 localPoint, const RectTransform* to,
                            Vector2& out);

}  // namespace RectTransformUtility
}  // namespace engine
