// Draws the roll-ball pictures as PNG files under assets/Sprites/RollBall/: the three tile faces
// (a loose maple tile, a bolted slate one, the terminals' plate), the track grooves the tiles turn
// (a straight one top to bottom, a bend from the top side to the right one along the curve the ball
// follows, a terminal's cup open to the left), their bright hint strokes, the ball and the
// tutorial's pointing hand. The board's frame and tray are drawn shapes (sprites.json). Tooling:
// run it after changing a picture and commit what it writes.
//   rollball_draw --assets <assets root>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tools/common/pictures/PictureTool.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::render::Painter;

constexpr int kTile = 200;  // the tile template's design size
constexpr float kMid = kTile / 2.f;

Color Hex(const char* html) {
    Color c;
    Color::TryParseHtml(html, c);
    return c;
}

void Disc(Painter& p, Vector2 at, float r, Color c) {
    p.FillEllipse({at.x - r, at.y - r, 2 * r, 2 * r}, c);
}

// A rounded rectangle of one opaque colour: the body, and a disc in each corner. (A translucent
// colour would show where the pieces overlap.)
void Plate(Painter& p, Rect r, float radius, Color c) {
    p.FillRect({r.x + radius, r.y, r.width - 2 * radius, r.height}, c);
    p.FillRect({r.x, r.y + radius, r.width, r.height - 2 * radius}, c);
    for (const Vector2 at :
         {Vector2{r.x + radius, r.y + radius}, Vector2{r.xMax() - radius, r.y + radius},
          Vector2{r.x + radius, r.yMax() - radius}, Vector2{r.xMax() - radius, r.yMax() - radius}})
        Disc(p, at, radius, c);
}

// The centre line of each track, sampled; the bend is the curve the ball rolls along (from the top
// side's middle, drawn towards the centre, to the right side's middle).
std::vector<Vector2> LineCentre() {
    std::vector<Vector2> pts;
    for (int i = 0; i <= 100; ++i) pts.push_back({kMid, kTile * i / 100.f});
    return pts;
}
std::vector<Vector2> BendCentre() {
    std::vector<Vector2> pts;
    const Vector2 a{kMid, 0}, c{kMid, kMid}, b{kTile, kMid};
    for (int i = 0; i <= 200; ++i) {
        const float t = i / 200.f, u = 1 - t;
        pts.push_back(a * (u * u) + c * (2 * u * t) + b * (t * t));
    }
    return pts;
}
std::vector<Vector2> TerminalCentre() {
    std::vector<Vector2> pts;
    for (int i = 0; i <= 50; ++i) pts.push_back({kMid * i / 50.f, kMid});
    return pts;
}

// A stroke of round pen stamps along the points.
void Stroke(Painter& p, const std::vector<Vector2>& pts, float width, Color c) {
    for (size_t i = 0; i < pts.size(); ++i) {
        Disc(p, pts[i], width / 2, c);
        if (i == 0) continue;
        const Vector2 a = pts[i - 1], b = pts[i];
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        if (len <= 0) continue;
        const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
        const Vector2 q[4] = {
            {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
        p.FillQuad(q, c);
    }
}

// A groove the ball runs in: a dark channel between raised rims.
void Groove(Painter& p, const std::vector<Vector2>& pts) {
    Stroke(p, pts, 78, Hex("#00000030"));
    Stroke(p, pts, 72, Hex("#6E5438"));
    Stroke(p, pts, 58, Hex("#2E231B"));
    Stroke(p, pts, 40, Hex("#3A2D22"));
}

// The cup a terminal holds the ball in.
void Cup(Painter& p) {
    const Vector2 c{kMid, kMid};
    Disc(p, c, 54, Hex("#00000030"));
    Disc(p, c, 50, Hex("#E8B04A"));
    Disc(p, c, 44, Hex("#A8742A"));
    Disc(p, c, 38, Hex("#2E231B"));
    Disc(p, {c.x + 5, c.y + 6}, 30, Hex("#1C1510"));
}

// A tile face: a rounded plate with a darker lower lip and a light upper edge.
void Face(Painter& p, const char* lip, const char* face, const char* shine) {
    const float m = 5, r = 28;
    Plate(p, {m, m, kTile - 2 * m, kTile - 2 * m}, r, Hex(lip));
    Plate(p, {m + 3, m + 3, kTile - 2 * m - 6, kTile - 2 * m - 16}, r - 3,
          Color::Lerp(Hex(face), Hex(shine), 0.6f));
    Plate(p, {m + 3, m + 8, kTile - 2 * m - 6, kTile - 2 * m - 21}, r - 3, Hex(face));
}

void Bolt(Painter& p, Vector2 at) {
    Disc(p, {at.x, at.y + 1.5f}, 9, Hex("#00000050"));
    Disc(p, at, 8.5f, Hex("#C9D1DB"));
    Disc(p, at, 5.5f, Hex("#8A96A5"));
    const Vector2 q[4] = {
        {at.x - 5, at.y - 1}, {at.x + 5, at.y - 1}, {at.x + 5, at.y + 1}, {at.x - 5, at.y + 1}};
    p.FillQuad(q, Hex("#4C5663"));
}

// A shaded sphere, lit from the upper left.
void Sphere(Painter& p, float size, const char* dark, const char* light) {
    const Vector2 c{size / 2, size / 2}, lit{size * 0.38f, size * 0.36f};
    const float r = size / 2 - 1;
    Disc(p, c, r, Hex(dark));
    for (int i = 0; i <= 40; ++i) {
        const float t = i / 40.f;
        const Vector2 at = c + (lit - c) * t;
        Disc(p, at, r * (1 - 0.8f * t), Color::Lerp(Hex(dark), Hex(light), std::pow(t, 0.7f)));
    }
    Disc(p, {size * 0.34f, size * 0.3f}, size * 0.12f, Hex("#FFFFFFCC"));
    Disc(p, {size * 0.31f, size * 0.27f}, size * 0.06f, Hex("#FFFFFF"));
}

using tools::Picture;

std::vector<Picture> Pictures() {
    const Color hint = Hex("#FFE14DDD"), hintCore = Hex("#FFFFFFEE");
    auto hintStroke = [=](Painter& p, const std::vector<Vector2>& pts) {
        Stroke(p, pts, 34, Hex("#FF9F1A66"));
        Stroke(p, pts, 24, hint);
        Stroke(p, pts, 8, hintCore);
    };
    return {
        {"tile_normal", kTile, kTile, [](Painter& p) { Face(p, "#B97F3E", "#EFC887", "#FFF1D0"); }},
        {"tile_fixed", kTile, kTile,
         [](Painter& p) {
             Face(p, "#4A5462", "#7C8898", "#B5BFCC");
             for (const Vector2 at : {Vector2{30, 30}, Vector2{170, 30}, Vector2{30, 164}, Vector2{170, 164}})
                 Bolt(p, at);
         }},
        {"tile_terminal", kTile, kTile,
         [](Painter& p) {
             Face(p, "#2F3C8F", "#5364C8", "#8E9BEA");
             Plate(p, {24, 24, kTile - 48, kTile - 58}, 20, Hex("#5B6CD0"));
         }},
        {"track_line", kTile, kTile, [](Painter& p) { Groove(p, LineCentre()); }},
        {"track_bend", kTile, kTile, [](Painter& p) { Groove(p, BendCentre()); }},
        {"track_terminal", kTile, kTile,
         [](Painter& p) {
             Groove(p, TerminalCentre());
             Cup(p);
         }},
        {"tip_line", kTile, kTile, [=](Painter& p) { hintStroke(p, LineCentre()); }},
        {"tip_bend", kTile, kTile, [=](Painter& p) { hintStroke(p, BendCentre()); }},
        {"tip_terminal", kTile, kTile,
         [=](Painter& p) {
             hintStroke(p, TerminalCentre());
             Disc(p, {kMid, kMid}, 40, Hex("#FF9F1A66"));
             Disc(p, {kMid, kMid}, 34, hint);
             Disc(p, {kMid, kMid}, 18, hintCore);
         }},
        {"ball", 64, 64, [](Painter& p) { Sphere(p, 64, "#7A0A0A", "#FF6B5B"); }},
        {"hand", 120, 160,
         [](Painter& p) {
             const Color ink = Hex("#6D4C41"), skin = Hex("#FFD9B8"), shade = Hex("#F2B98F");
             auto shape = [&](float grow, Color c) {
                 Plate(p, {44 - grow, 6 - grow, 32 + 2 * grow, 92 + 2 * grow}, 16 + grow,
                       c);  // finger
                 Plate(p, {22 - grow, 70 - grow, 84 + 2 * grow, 84 + 2 * grow}, 26 + grow,
                       c);  // palm
                 Plate(p, {6 - grow, 86 - grow, 40 + 2 * grow, 28 + 2 * grow}, 14 + grow,
                       c);  // thumb
             };
             shape(5, ink);
             shape(0, skin);
             Plate(p, {50, 12, 20, 22}, 9, Hex("#FFF1E4"));  // the nail
             for (const float x : {52.f, 72.f, 92.f}) Plate(p, {x - 8, 74, 16, 10}, 5, shade);
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunPictureTool(argc, argv, "rollball_draw", "Draws the roll-ball pictures into the assets.",
                                 "Sprites/RollBall", Pictures());
}
