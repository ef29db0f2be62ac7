// Draws the escape board's pictures with the engine's painter and writes them as PNG files under
// assets/Sprites/Escape/, where the board, the block template and the tutorial's hand load them:
// the blocks (an ordinary horizontal and vertical one, the escape block), their slide arrows and
// exit arrow, the door, the frame, a floor cell and the pointing hand. The board's sprites
// ("Escape/Y_H", "Escape/B_V", "Escape/P_H", "Escape/P_V", the frame and the floor) are entries of
// Sprites/Escape/sprites.json over these pictures, nine-sliced there. Tooling: run it after
// changing a picture and commit what it writes.
//   escape_draw --assets <assets root>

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
using engine::render::MeshVertex;
using engine::render::Painter;

Color Hex(const char* html) {
    Color c;
    Color::TryParseHtml(html, c);
    return c;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A rounded rectangle filled from `top` at its upper edge to `bottom` at its lower one (y down).
void Rounded(Painter& p, Rect r, float radius, Color top, Color bottom) {
    radius = std::min({radius, r.width / 2, r.height / 2});
    std::vector<MeshVertex> v;
    auto colourAt = [&](float y) { return Mix(top, bottom, std::clamp((y - r.y) / r.height, 0.f, 1.f)); };
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    v.push_back({centre, colourAt(centre.y), {}});
    const Vector2 corners[4] = {{r.x + r.width - radius, r.y + radius},
                                {r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius},
                                {r.x + radius, r.y + radius}};
    constexpr int kSteps = 14;
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s <= kSteps; ++s) {
            const float a = static_cast<float>(M_PI / 2 * (k - 1 + static_cast<float>(s) / kSteps));
            const Vector2 at{corners[k].x + radius * std::cos(a), corners[k].y + radius * std::sin(a)};
            v.push_back({at, colourAt(at.y), {}});
        }
    std::vector<int> index;
    const int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) index.insert(index.end(), {0, i, i % n + 1});
    p.DrawMesh(v, index);
}

// A straight stroke of width w with round ends.
void Stroke(Painter& p, Vector2 a, Vector2 b, float w, Color c) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    const float nx = -dy / len * w / 2, ny = dx / len * w / 2;
    const Vector2 q[4] = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    p.FillQuad(q, c);
    p.FillEllipse({a.x - w / 2, a.y - w / 2, w, w}, c);
    p.FillEllipse({b.x - w / 2, b.y - w / 2, w, w}, c);
}

void Triangle(Painter& p, Vector2 a, Vector2 b, Vector2 c, Color colour) {
    p.DrawMesh({{a, colour, {}}, {b, colour, {}}, {c, colour, {}}}, {0, 1, 2});
}

// A wooden block seen from above: a darker rim and a lower edge for depth, the face lighter at its
// top, a soft shine along the upper edge. The border of the table entry (44) holds the corners.
void Block(Painter& p, const char* edge, const char* face, const char* light) {
    const float s = 160;
    Rounded(p, {2, 2, s - 4, s - 2}, 32, Hex(edge), Hex(edge));
    Rounded(p, {6, 4, s - 12, s - 18}, 27, Hex(light), Hex(face));
    Rounded(p, {16, 9, s - 32, 26}, 13, Color{1, 1, 1, 0.42f}, Color{1, 1, 1, 0.05f});
}

using tools::Picture;

std::vector<Picture> Pictures() {
    const Color white{1, 1, 1, 0.92f};
    return {
        {"block_yellow", 160, 160, [](Painter& p) { Block(p, "#B8791B", "#F6A623", "#FFD86B"); }},
        {"block_blue", 160, 160, [](Painter& p) { Block(p, "#1D5FA8", "#3B8FEA", "#8CC6FF"); }},
        {"block_red", 160, 160, [](Painter& p) { Block(p, "#A3162B", "#E8364F", "#FF8A94"); }},
        // A chevron pointing right; the markers turn it.
        {"arrow", 48, 48,
         [white](Painter& p) {
             Stroke(p, {16, 10}, {32, 24}, 8, white);
             Stroke(p, {32, 24}, {16, 38}, 8, white);
         }},
        // The escape block's sign: an arrow towards the door, pointing right.
        {"exit", 96, 64,
         [](Painter& p) {
             const Color c{1, 1, 1, 0.95f};
             Stroke(p, {14, 32}, {60, 32}, 14, c);
             Triangle(p, {54, 8}, {88, 32}, {54, 56}, c);
         }},
        // The door in the frame, the way out to the right: an opening with two chevrons.
        {"door", 58, 196,
         [](Painter& p) {
             Rounded(p, {4, 2, 50, 192}, 14, Hex("#2E7D4F"), Hex("#2E7D4F"));
             Rounded(p, {9, 8, 40, 180}, 10, Hex("#B8F5CB"), Hex("#6FDC98"));
             const Color c = Hex("#1F6B3E");
             for (float y : {70.f, 126.f}) {
                 Stroke(p, {20, y - 14}, {36, y}, 7, c);
                 Stroke(p, {36, y}, {20, y + 14}, 7, c);
             }
         }},
        // The frame: dark wood round a lighter floor. Border 60 on each side.
        {"frame", 200, 200,
         [](Painter& p) {
             Rounded(p, {0, 0, 200, 200}, 54, Hex("#7A4A24"), Hex("#5C3516"));
             Rounded(p, {8, 6, 184, 186}, 48, Hex("#A86B3A"), Hex("#8A5228"));
             Rounded(p, {36, 36, 128, 128}, 22, Hex("#6B4020"), Hex("#6B4020"));
             Rounded(p, {40, 40, 120, 120}, 18, Hex("#E6C58F"), Hex("#D9B57C"));
         }},
        // One cell of the floor, slightly sunk. Border 22.
        {"floor", 100, 100,
         [](Painter& p) {
             Rounded(p, {2, 2, 96, 96}, 16, Hex("#C79D63"), Hex("#D4AD76"));
             Rounded(p, {5, 6, 90, 88}, 13, Hex("#DDBA84"), Hex("#E3C38F"));
         }},
        // A pointing hand, the fingertip at the top left quarter (its pivot in the table).
        {"hand", 120, 150,
         [](Painter& p) {
             const Color skin = Hex("#FFD9B8"), shade = Hex("#F2B991"), line = Hex("#B9754A");
             Rounded(p, {30, 8, 34, 92}, 17, line, line);    // the finger's outline
             Rounded(p, {34, 12, 26, 86}, 13, skin, skin);   // the finger
             Rounded(p, {22, 62, 88, 70}, 28, line, line);   // the fist's outline
             Rounded(p, {26, 66, 80, 62}, 24, skin, shade);  // the fist
             for (float x : {60.f, 78.f}) Stroke(p, {x, 72}, {x, 90}, 4, Mix(line, skin, 0.5f));
             Rounded(p, {10, 80, 28, 40}, 14, line, line);  // the thumb
             Rounded(p, {14, 84, 20, 32}, 10, skin, shade);
             Rounded(p, {30, 124, 72, 22}, 8, Hex("#4B6FD6"), Hex("#3556B8"));  // the cuff
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunPictureTool(argc, argv, "escape_draw",
                                 "Draws the escape board's pictures into the assets.", "Sprites/Escape",
                                 Pictures());
}
