/*
 * Works on closed outlines: the last point joins the first. RunScale is the way in for moving
 * edges; it fills the shared lists in a fixed order, points, edge vectors, unit directions, moved
 * corners, and each step reads what the one before left. The steps append, so InitPList has to
 * clear the lists first.
 */
#include "modes/block/jigsaw/rules/JigsawScaler.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

std::vector<Vec2> JigsawScaler::pList, JigsawScaler::dpList, JigsawScaler::ndpList, JigsawScaler::newList;

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

std::vector<Vec2> JigsawScaler::CellLinePoint(const std::vector<Vec2>& vs) {
    const size_t n = vs.size();
    std::vector<Vec2> marked;
    for (size_t i = 0; i < n; ++i) {
        // The angle is measured between the directions to both neighbours. For (0, 0), (50, 0),
        // (100, 0) the middle point has dot -2500 and cross 0, which gives 180, and it is dropped.
        const Vec2 prev = vs[i == 0 ? n - 1 : i - 1], next = vs[i + 1 == n ? 0 : i + 1];
        const Vec2 a = vs[i] - prev, b = vs[i] - next;
        // A point equal to a neighbour has no angle and is not marked.
        if (Length(a) == 0 || Length(b) == 0) continue;
        // From the cross and dot products: an exact straight line reads 180, never a rounding
        // error past it (the cosine's arc can fall outside its domain there).
        const double dot = double(a.x) * b.x + double(a.y) * b.y;
        const double cross = std::fabs(double(a.x) * b.y - double(a.y) * b.x);
        const double angle = std::atan2(cross, dot) * 180.0 / 3.14159265358979323846;
        if (angle > 179 && angle < 181 && std::find(marked.begin(), marked.end(), vs[i]) == marked.end())
            marked.push_back(vs[i]);
    }
    std::vector<Vec2> out;
    for (const Vec2& p : vs)
        if (std::find(marked.begin(), marked.end(), p) == marked.end()) out.push_back(p);
    return out;
}

bool JigsawScaler::IsClockwise(const std::vector<Vec2>& vList) {
    const size_t n = vList.size();
    if (n < 3) return false;
    double s = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = vList[i], b = vList[(i + 1) % n];
        s += double(a.x) * b.y - double(a.y) * b.x;
    }
    return s * 0.5 > 0;
}

void JigsawScaler::InitPList(const std::vector<Vec2>& vList) {
    pList = vList;
    dpList.clear();
    ndpList.clear();
    newList.clear();
}

void JigsawScaler::InitDPList() {
    const size_t n = pList.size();
    for (size_t i = 0; i < n; ++i) dpList.push_back(pList[(i + 1) % n] - pList[i]);
}

void JigsawScaler::InitNDPList() {
    // Needs edges of non-zero length, as it divides by that length.
    for (const Vec2& e : dpList) ndpList.push_back(e / Length(e));
}

void JigsawScaler::ComputeLine(float dist) {
    const size_t n = pList.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = ndpList[i == 0 ? n - 1 : i - 1], b = ndpList[i];
        // Moves the corner to where its two shifted edges meet. At (0, 0) of a counter-clockwise
        // square, a is (0, -1) and b is (1, 0), so Cross is 1 and dist 5 gives (5, 5). Edges in
        // one line have Cross 0, so straight-through points must be gone beforehand.
        newList.push_back(pList[i] + (b - a) * (dist / Cross(a, b)));
    }
}

const std::vector<Vec2>& JigsawScaler::RunScale(const std::vector<Vec2>& vList, float dist) {
    const bool o = IsClockwise(vList);
    InitPList(vList);
    InitDPList();
    InitNDPList();
    // ComputeLine moves a counter-clockwise outline inward for a positive distance and a clockwise
    // one outward; the flip makes negative mean inward for both.
    ComputeLine(o ? -dist : dist);
    return newList;
}

}  // namespace jigsaw
