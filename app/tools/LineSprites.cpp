// Draws the line pieces that the line modes' cells show and turn (a half line from the centre to
// the bottom side, a straight line top to bottom, a bend from the top side to the right one) as
// white PNG files under assets/Sprites/Line/; the layouts tint them. Tooling: run it after
// changing a piece and commit what it writes.
//   line_draw --assets <assets root>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/tools/common/pictures/PictureTool.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::render::Painter;

constexpr int kCell = 180;    // the cell pitch of the boards
constexpr float kWidth = 64;  // of a line
constexpr float kMid = kCell / 2.f;

void Dot(Painter& p, Vector2 at, float r) {
    p.FillEllipse({at.x - r, at.y - r, 2 * r, 2 * r}, Color::White());
}

// A straight stroke from a to b with round ends, so pieces of neighbouring cells meet without gaps.
void Stroke(Painter& p, Vector2 a, Vector2 b, bool roundEnds) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    const float nx = -dy / len * kWidth / 2, ny = dx / len * kWidth / 2;
    const Vector2 q[4] = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    p.FillQuad(q, Color::White());
    if (roundEnds) Dot(p, a, kWidth / 2);
}

std::vector<tools::Picture> Pieces() {
    const Vector2 centre{kMid, kMid}, top{kMid, 0}, bottom{kMid, kCell}, right{kCell, kMid};
    return {
        {"line_half", kCell, kCell, [=](Painter& p) { Stroke(p, centre, bottom, true); }},
        {"line_straight", kCell, kCell, [=](Painter& p) { Stroke(p, top, bottom, false); }},
        {"line_bend", kCell, kCell,
         [=](Painter& p) {
             Stroke(p, centre, top, true);
             Stroke(p, centre, right, false);
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunPictureTool(argc, argv, "line_draw",
                                 "Draws the line pieces of the line modes' cells into the assets.",
                                 "Sprites/Line", Pieces());
}
