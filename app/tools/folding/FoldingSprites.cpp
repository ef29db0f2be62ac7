// Draws the folding mode's pictures with the engine's painter and writes them as PNG files under
// assets/Sprites/FlodingBlock/: the six coloured blocks (each in the colour of its set's burst),
// their hint marks on a grey cell, the grey cell, the brick, the beginner hand and the board's
// frame. Tooling: run
// it after changing a picture and commit what it writes.
//   folding_draw --assets <assets root>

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

constexpr int kCell = 256;

Color Hex(const char* html) {
    Color c;
    Color::TryParseHtml(html, c);
    return c;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A rounded rectangle as one fan of triangles: no seams where pieces would meet, smooth corners.
void RoundRect(Painter& p, Rect r, float radius, Color c) {
    radius = std::min({radius, r.width / 2, r.height / 2});
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const struct {
        float cx, cy, start;
    } corners[] = {{r.xMax() - radius, r.y + radius, -90},
                   {r.xMax() - radius, r.yMax() - radius, 0},
                   {r.x + radius, r.yMax() - radius, 90},
                   {r.x + radius, r.y + radius, 180}};
    std::vector<engine::render::MeshVertex> v{{centre, c, {}}};
    constexpr int kSegments = 16;
    for (const auto& k : corners)
        for (int i = 0; i <= kSegments; ++i) {
            const float a = (k.start + 90.f * static_cast<float>(i) / kSegments) * 3.14159265f / 180.f;
            v.push_back({{k.cx + radius * std::cos(a), k.cy + radius * std::sin(a)}, c, {}});
        }
    std::vector<int> idx;
    const int rim = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= rim; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i == rim ? 1 : i + 1);
    }
    p.DrawMesh(v, idx);
}

// A raised block: a darker base whose face sits a little higher, and a soft shine on top.
void Block(Painter& p, Rect r, Color colour) {
    const float radius = r.width * 0.19f, lip = r.height * 0.07f;
    RoundRect(p, {r.x, r.y + r.height * 0.02f, r.width, r.height * 0.98f}, radius,
              Mix(colour, Hex("#000000"), 0.32f));
    RoundRect(p, {r.x, r.y, r.width, r.height - lip}, radius, colour);
    // Opaque: the painter's rounded pieces overlap, so a see-through one shows seams.
    RoundRect(p, {r.x + r.width * 0.09f, r.y + r.height * 0.07f, r.width * 0.82f, r.height * 0.30f},
              radius * 0.7f, Mix(colour, Color::White(), 0.3f));
    p.FillEllipse({r.x + r.width * 0.16f, r.y + r.height * 0.13f, r.width * 0.13f, r.height * 0.10f},
                  Mix(colour, Color::White(), 0.8f));
}

// A grey cell sunk into the board: its top edge in shadow.
void Slot(Painter& p, Rect r) {
    const float radius = r.width * 0.19f;
    RoundRect(p, r, radius, Hex("#A9B1BF"));
    RoundRect(p, {r.x, r.y + r.height * 0.06f, r.width, r.height * 0.94f}, radius, Hex("#D5DAE3"));
}

const Rect kFace{14, 14, kCell - 28, kCell - 28};

using tools::Picture;

// A hand pointing up with its index finger, the fingertip at the top: the palm, the three folded
// fingers side by side, the thumb across, the finger last; each piece outlined so they part.
void Hand(Painter& p) {
    const Color ink = Hex("#3B3B48"), skin = Hex("#FFE2C4"), nail = Hex("#FFF4E8");
    const float o = 6;
    auto piece = [&](Rect r, float radius) {
        RoundRect(p, {r.x - o, r.y - o, r.width + 2 * o, r.height + 2 * o}, radius + o, ink);
        RoundRect(p, r, radius, skin);
    };
    piece({44, 104, 116, 92}, 30);  // the palm
    piece({146, 118, 24, 44}, 12);  // the little finger
    piece({122, 104, 28, 50}, 14);  // the ring finger
    piece({96, 94, 30, 56}, 15);    // the middle finger
    piece({18, 120, 66, 36}, 18);   // the thumb, across the palm
    piece({56, 8, 40, 132}, 20);    // the index finger
    RoundRect(p, {63, 15, 26, 24}, 10, nail);
}

std::vector<Picture> Pictures() {
    // The sets' cell colours, in the order of the looks table (RG, R, G, B, RB, GB).
    const std::vector<std::pair<std::string, Color>> sets = {
        {"RG", Hex("#FF9A1F")}, {"R", Hex("#3DD64B")},  {"G", Hex("#B35CFF")},
        {"B", Hex("#FFCC12")},  {"RB", Hex("#FF4F9A")}, {"GB", Hex("#1FB8FF")},
    };
    std::vector<Picture> pictures;
    for (const auto& [name, colour] : sets) {
        pictures.push_back({name, kCell, kCell, [c = colour](Painter& p) { Block(p, kFace, c); }});
        // The hint: a grey cell with a small block of the colour it asks for.
        pictures.push_back({name + "_T", kCell, kCell, [c = colour](Painter& p) {
                                Slot(p, kFace);
                                const float s = kCell * 0.42f;
                                RoundRect(p,
                                          {kCell / 2.f - s / 2 - 8, kCell / 2.f - s / 2 - 4, s + 16, s + 16},
                                          s * 0.3f, Hex("#F4F6FA"));
                                Block(p, {kCell / 2.f - s / 2, kCell / 2.f - s / 2 + 4, s, s}, c);
                            }});
    }
    pictures.push_back({"Gray", kCell, kCell, [](Painter& p) { Slot(p, kFace); }});
    pictures.push_back(
        {"Nil", kCell, kCell, [](Painter& p) {
             const Rect r = kFace;
             RoundRect(p, r, r.width * 0.12f, Hex("#4A4F5C"));
             // Three courses of bricks, each course shifted by half a brick.
             const float gap = 8, courseHeight = (r.height - 4 * gap) / 3;
             for (int course = 0; course < 3; ++course) {
                 const float y = r.y + gap + course * (courseHeight + gap);
                 const float brick = (r.width - 3 * gap) / 2;
                 const float shift = course % 2 ? -brick / 2 - gap / 2 : 0;
                 for (int b = -1; b < 3; ++b) {
                     float x0 = r.x + gap + shift + b * (brick + gap), x1 = x0 + brick;
                     x0 = std::max(x0, r.x + gap);
                     x1 = std::min(x1, r.xMax() - gap);
                     if (x1 - x0 < 6) continue;
                     RoundRect(p, {x0, y, x1 - x0, courseHeight}, 8, Hex("#6E7485"));
                     p.FillRect({x0 + 6, y + 4, std::max(0.f, x1 - x0 - 12), 6}, Hex("#80879A"));
                 }
             }
         }});
    pictures.push_back({"hand", 176, 208, Hand});
    // The board's frame, white for the layout to tint, sliced by the sprite table: a rim and a
    // slightly darker floor.
    pictures.push_back({"board_frame", 160, 160, [](Painter& p) {
                            RoundRect(p, {0, 0, 160, 160}, 56, Color::White());
                            RoundRect(p, {12, 12, 136, 136}, 46, Hex("#C9CED8"));
                        }});
    return pictures;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunPictureTool(
        argc, argv, "folding_draw",
        "Draws the folding mode's blocks, hint marks, grey cell, brick and hand into the assets.",
        "Sprites/FlodingBlock", Pictures());
}
