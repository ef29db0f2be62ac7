#pragma once
// What every picture tool does once its pictures are drawn in code: read `--assets <root>` (the
// assets folder to write into, always given: no tool writes into the source tree by default),
// paint each picture on its own offscreen canvas and save it as <root>/<folder>/<name>.png.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace tools {

struct Picture {
    std::string name;  // the file's base name
    int width = 0, height = 0;
    std::function<void(engine::render::Painter&)> draw;
    engine::Color background{1, 1, 1, 0};  // what the canvas holds before `draw`
};

// The whole program: its status (tools/ToolFiles.h) after the help, a command line it cannot
// use, a canvas it cannot make or a file it cannot write (one line naming the file).
int RunPictureTool(int argc, const char* const* argv, const std::string& program, const std::string& about,
                   const std::string& folder, const std::vector<Picture>& pictures);

}  // namespace tools
