// Draws the hexagon-fill pictures with the engine's painter and writes them as PNG files under
// assets/Sprites/SixFill/: a board cell to fill, an obstacle, the coloured face of a placed piece
// (also its shadow and the dragged piece, tinted), the hint's ring, a tray hexagon and an empty
// one, and the tray's panel (nine-sliced by the entry "panel" of Sprites/SixFill/sprites.json). The faces are
// white so the page tints them with the piece's colour. Tooling: run it after changing a picture and commit
// what it writes.
//   hexfill_draw --assets <assets root>
#include <cmath>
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
using engine::render::MeshVertex;
using engine::render::Painter;

Color Hex(const char* html) {
    Color c;
    Color::TryParseHtml(html, c);
    return c;
}

// A flat-topped hexagon centred at c, `r` from the centre to a corner, squashed to height h,
// its colour running from `top` to `bottom` (y down).
void Hexagon(Painter& p, Vector2 c, float r, float h, Color top, Color bottom) {
    std::vector<MeshVertex> v;
    auto at = [&](float y) {
        const float t = std::clamp((y - (c.y - h / 2)) / h, 0.f, 1.f);
        return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    };
    v.push_back({c, at(c.y), {}});
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(M_PI / 3 * k);
        const Vector2 q{c.x + r * std::cos(a),
                        c.y + h / 2 * std::sin(a) / std::sin(static_cast<float>(M_PI / 3))};
        v.push_back({q, at(q.y), {}});
    }
    std::vector<int> index;
    for (int i = 1; i <= 6; ++i) index.insert(index.end(), {0, i, i % 6 + 1});
    p.DrawMesh(v, index);
}

using tools::Picture;

// Board-sized hexagons: 144 x 126 (a column every 107.7 units, a row every 125.8).
constexpr float kW = 144, kH = 126;
const Vector2 kC{kW / 2, kH / 2};

std::vector<Picture> Pictures() {
    return {
        // A cell to fill: a soft sunk well with a light rim.
        {"cell", 144, 126,
         [](Painter& p) {
             Hexagon(p, kC, 70, 122, Hex("#C9D6EA"), Hex("#E8EEF8"));
             Hexagon(p, kC, 62, 108, Hex("#DCE5F3"), Hex("#F4F7FC"));
         }},
        // An obstacle: a dark stone with a bevel and a cross.
        {"box", 144, 126,
         [](Painter& p) {
             Hexagon(p, kC, 70, 122, Hex("#4A5568"), Hex("#2D3748"));
             Hexagon(p, kC, 60, 104, Hex("#718096"), Hex("#4A5568"));
             const Color mark{1, 1, 1, 0.28f};
             for (int s : {-1, 1}) {
                 const Vector2 q[4] = {{kC.x - 24, kC.y - 24.f * s - 5},
                                       {kC.x - 24, kC.y - 24.f * s + 5},
                                       {kC.x + 24, kC.y + 24.f * s + 5},
                                       {kC.x + 24, kC.y + 24.f * s - 5}};
                 p.FillQuad(q, mark);
             }
         }},
        // The face of a piece, white for tinting: a darker rim, a lit top.
        {"fill", 144, 126,
         [](Painter& p) {
             Hexagon(p, kC, 68, 118, Color{0.78f, 0.78f, 0.78f, 1}, Color{0.62f, 0.62f, 0.62f, 1});
             Hexagon(p, {kC.x, kC.y - 3}, 60, 102, Color{1, 1, 1, 1}, Color{0.86f, 0.86f, 0.86f, 1});
             Hexagon(p, {kC.x, kC.y - 28}, 38, 30, Color{1, 1, 1, 0.55f}, Color{1, 1, 1, 0.05f});
         }},
        // The hint: a ring round the cell, white for tinting.
        {"tip", 144, 126,
         [](Painter& p) {
             Hexagon(p, kC, 70, 122, Color{1, 1, 1, 1}, Color{1, 1, 1, 1});
             Hexagon(p, kC, 58, 100, Color{1, 1, 1, 0}, Color{1, 1, 1, 0});
         }},
        // A tray hexagon (60 x 52), white for tinting, and the outline of an empty place.
        {"tray", 60, 52,
         [](Painter& p) {
             Hexagon(p, {30, 26}, 29, 50, Color{0.8f, 0.8f, 0.8f, 1}, Color{0.66f, 0.66f, 0.66f, 1});
             Hexagon(p, {30, 25}, 25, 43, Color{1, 1, 1, 1}, Color{0.88f, 0.88f, 0.88f, 1});
         }},
        {"tray_empty", 60, 52,
         [](Painter& p) {
             Hexagon(p, {30, 26}, 29, 50, Color{1, 1, 1, 0.9f}, Color{1, 1, 1, 0.9f});
             Hexagon(p, {30, 26}, 24, 41, Color{1, 1, 1, 0.35f}, Color{1, 1, 1, 0.35f});
         }},
        // The tray's panel: a pale card with a soft edge. Border 40.
        {"panel_card", 120, 120,
         [](Painter& p) {
             p.FillRoundedRect({0, 2, 120, 118}, 36, Hex("#B9C6DD"));
             p.FillRoundedRect({3, 3, 114, 110}, 33, Hex("#EEF3FB"));
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunPictureTool(argc, argv, "hexfill_draw",
                                 "Draws the hexagon-fill pictures into the assets.", "Sprites/SixFill",
                                 Pictures());
}
