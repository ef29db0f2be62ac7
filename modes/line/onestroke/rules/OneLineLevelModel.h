#pragma once
// One one-stroke level as its level line gives it: the stroke of the solution, point by point,
// with the type of each line on the way. The figure is what that stroke draws.
#include <vector>

namespace onestroke {

// File coordinates times this are board coordinates.
inline constexpr float kDataScale = 2.78f;

// What a line of the figure is.
enum LineType : int {
    kOrdinaryLine = 0,
    kDoubleLine = 1,  // drawn twice; its two segments both carry the type
    kOneWayLine = 2,  // drawn only from the segment's start to its end
};

struct OneLineVec2 {
    float x = 0;
    float y = 0;
    bool operator==(const OneLineVec2&) const = default;
};

// A segment of the solution: the point indices of its start and its end.
struct OneLineSegment {
    int a = 0;
    int b = 0;
    bool operator==(const OneLineSegment&) const = default;
};

struct OneLineLevelModel {
    int level = 0;                         // its number in the file, from 1
    int PointCount = 0;                    // distinct points
    int LineCount = 0;                     // segments of the solution; a double line counts twice
    std::vector<OneLineVec2> position;     // distinct points by first appearance, scaled
    std::vector<OneLineSegment> DrawLine;  // the solution's segments in order
    std::vector<int> bestPath;             // the points the solution visits, LineCount + 1 of them
    std::vector<int> lineType;             // the type of each segment of DrawLine

    bool operator==(const OneLineLevelModel&) const = default;
};

}  // namespace onestroke
