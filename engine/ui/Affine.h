#pragma once
// Internal: the 2D part of a transform chain, so the canvas walker composes
// each object's matrix once instead of walking up for every point.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct Affine {
    // x' = a x + c y + tx ; y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Local(const Transform& t) {
        Vector3 p = t.localPosition(), s = t.localScale();
        float deg = t.localEulerZ();
        float cs = 1, sn = 0;
        if (deg != 0) {
            float r = deg * math::kDeg2Rad;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
    }
    // World matrix of a transform (walks up once).
    static Affine World(const GameObject* go);

    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The local point of a world point; false when the matrix is degenerate (a zero scale).
    bool InverseApply(Vector2 w, Vector2& out) const {
        float det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return false;
        float x = w.x - tx, y = w.y - ty;
        out = {(d * x - c * y) / det, (-b * x + a * y) / det};
        return true;
    }
};

}  // namespace engine
