#pragma once
// Where the hand of the beginner hint makes its gesture. A page's board says it just before it
// sends NewbieTip (24), in canvas units: one point is a tap there, more are a drag through them in
// order. The play window moves its hand there; with no gesture the hand stays where its layout
// puts it. A board that shows no gesture for a state clears it, so a stale one never shows.
#include <vector>

#include "engine/core/Math.h"

class HintGesture {
public:
    static void Set(std::vector<engine::Vector2> points);
    static void Clear() { Set({}); }
    static const std::vector<engine::Vector2>& Points();
};
