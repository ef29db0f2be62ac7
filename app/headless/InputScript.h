#pragma once
// A small script of player actions for headless runs, one action a line:
//
//   wait 0.5                 # seconds of game time (60 frames a second)
//   frames 10                # a number of frames
//   tap 540 960              # reference coordinates, y up from the bottom
//   drag 100 200 900 200 0.4 # from, to, over seconds
//   key escape               # the back key
//   shot out/home.png        # a screenshot now
//   advance 3600             # the device clock (real and UTC time) jumps on, as over a night
//                            # the game slept through; no frame runs
//   net 5                    # frames at real pace until no game-server request is on its way,
//                            # at most this many seconds of real time
//   pref Guidance 5          # set-up: an int preference, stored before start-up wherever the line stands
//
// Blank lines and text after '#' are ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

struct ScriptStep {
    enum class Kind { Wait, Frames, Tap, Drag, Key, Shot, Advance, Net, Pref };
    Kind kind;
    double seconds = 0;
    int frames = 0;  // also the value of a pref
    float x = 0, y = 0, x2 = 0, y2 = 0;
    std::string text;
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::vector<std::string> errors;  // "line N: ..." for each line that was skipped
};

ParsedScript ParseInputScript(const std::string& text);

// Script text fit for a log line: control bytes (below 0x20, and 0x7f) as \xNN, so a script
// cannot move the cursor or retitle the terminal that shows the warnings.
std::string EscapeControlBytes(std::string_view text);

}  // namespace headless
