#pragma once
// The track from the start terminal, followed through the tiles' openings as they stand now, and
// the hint pictures along a level's solution.
#include <vector>

#include "modes/block/rollball/rules/RollBallLevelModel.h"

namespace rollball {

struct TrackWalk {
    bool complete = false;   // the ball reaches a terminal facing it
    std::vector<int> cells;  // the cells walked, start first; on a complete track the terminal last
};

// `codeAt` holds the code on each cell (0 empty). The start cell's code gives the first step (a
// start terminal's opening; anything else fails). Each next cell must hold a tile open towards the
// ball: a terminal ends the track there, a track piece turns it out by its other opening. An empty
// cell, a closed side or a step off the board fails.
TrackWalk WalkTrack(const std::vector<int>& codeAt, int width, int height, int startCell);
// The same check without the cells walked, for the solver's many layouts.
bool TrackIsComplete(const std::vector<int>& codeAt, int width, int height, int startCell);

// The hint picture of each cell of `succPath`: at the ends the code of the level's tile there (0
// without one), between them the straight or bend that joins the cells before and after; 0 where
// the path does not turn or run straight between neighbours (its picture is hidden).
std::vector<int> HintCodes(const RollBallLevelModel& level);

}  // namespace rollball
