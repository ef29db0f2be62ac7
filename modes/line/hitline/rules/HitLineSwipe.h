#pragma once
// Turns one finger's drag into swipes: each time the finger has travelled more than
// DETECTION_DISTANCE from where the last swipe (or the touch) began, one swipe in the main
// direction of that travel, and the count starts again from the finger's point.
#include <optional>

#include "modes/line/hitline/rules/HitLineBoard.h"

namespace hitline {

struct Point {
    float x = 0.f;
    float y = 0.f;  // grows towards the top of the screen
};

class HitLineSwipe {
public:
    static constexpr float DETECTION_DISTANCE = 100.f;

    void Began(Point p) { m_startPos = m_endPos = p; }
    // A swipe when the travel since the start is longer than the distance. An equal diagonal
    // counts as horizontal.
    std::optional<HitLineInputStatus> Moved(Point p);

private:
    Point m_startPos;
    Point m_endPos;
};

}  // namespace hitline
