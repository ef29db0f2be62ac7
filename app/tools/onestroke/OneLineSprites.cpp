// Draws the one-stroke pictures that are no plain shape (the arrow of a one-way line pointing
// right, the double-line look: two stripes along its length) as white PNG files under
// assets/Sprites/OneLine/; the layouts tint them. Tooling: run it after changing a picture and
// commit what it writes.
//   onestroke_draw --assets <assets root>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/pictures/PictureTool.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::render::Painter;

using tools::Picture;

std::vector<Picture> Pictures() {
    return {
        {"arrow", 64, 64,
         [](Painter& p) {
             // A chevron's two arms meeting at the right.
             const Vector2 upper[4] = {{10, 6}, {28, 6}, {58, 32}, {40, 32}};
             const Vector2 lower[4] = {{40, 32}, {58, 32}, {28, 58}, {10, 58}};
             p.FillQuad(upper, Color::White());
             p.FillQuad(lower, Color::White());
         }},
        {"line_double", 64, 45,
         [](Painter& p) {
             p.FillRect({0, 4, 64, 13}, Color::White());
             p.FillRect({0, 28, 64, 13}, Color::White());
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunPictureTool(argc, argv, "onestroke_draw",
                                 "Draws the one-stroke pictures into the assets.", "Sprites/OneLine",
                                 Pictures());
}
