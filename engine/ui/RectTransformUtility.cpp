/*
 * Maps points between the screen and rectangles by way of each object's world transform. The
 * functions that need a local point all go through ScreenPointToLocalPointInRectangle, which
 * reports a failed mapping by returning false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine.h"
#include "engine/ui/RectTransform.h"

namespace engine::RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint) {
    if (!rect || !rect->gameObject()) return false;
    // Updating the rectangle can move its Transform, so it has to come before the world transform
    // is read.
    rect->ForceUpdateRectTransforms();
    return Affine::World(rect->gameObject()).InverseApply(screenPoint, localPoint);
}

// The point need not lie inside the rectangle; only z comes from it, at the pivot.
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector3& worldPoint) {
    if (!rect || !rect->gameObject()) return false;
    float z = rect->gameObject()->transform().position().z;
    worldPoint = {screenPoint.x, screenPoint.y, z};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->rect().Contains(local);
}

Vector2 WorldToScreenPoint(Vector3 worldPoint) {
    return {worldPoint.x, worldPoint.y};
}

bool LocalPointToLocalPoint(const RectTransform* from, Vector2 localPoint, const RectTransform* to,
                            Vector2& out) {
    if (!from || !to || !from->gameObject() || !to->gameObject()) return false;
    from->ForceUpdateRectTransforms();
    // World and screen points are the same here, so the second half is an ordinary screen lookup,
    // which also updates `to`.
    Vector2 world = Affine::World(from->gameObject()).Apply(localPoint);
    return ScreenPointToLocalPointInRectangle(to, world, out);
}

}  // namespace engine::RectTransformUtility
