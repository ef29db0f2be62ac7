// Draws the two pictures of each mode (an emblem and the mode's name) with the engine's
// painter and writes them as PNG files under the assets, where the game-type table loads
// them. Tooling: run it after changing a picture and commit what it writes.
//   modes_draw --assets <assets root>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/tools/common/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::render::MeshVertex;
using engine::render::Painter;

constexpr int kIcon = 200;
constexpr int kNameWidth = 420, kNameHeight = 100;

Color Hex(const char* html) {
    Color c;
    Color::TryParseHtml(html, c);
    return c;
}

const Color kWhite = Color::White();
const Color kInk = Hex("#2B2B2B");
const Color kCell = Hex("#FFFFFF55");

void Dot(Painter& p, Vector2 at, float r, Color c) {
    p.FillEllipse({at.x - r, at.y - r, 2 * r, 2 * r}, c);
}

// A straight stroke of width w from a to b, with round ends so strokes join without gaps.
void Stroke(Painter& p, Vector2 a, Vector2 b, float w, Color c) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    float nx = -dy / len * w / 2, ny = dx / len * w / 2;
    Vector2 q[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    p.FillQuad(q, c);
    Dot(p, a, w / 2, c);
    Dot(p, b, w / 2, c);
}

void Triangle(Painter& p, Vector2 a, Vector2 b, Vector2 c, Color color) {
    p.DrawMesh({{a, color, {}}, {b, color, {}}, {c, color, {}}}, {0, 1, 2});
}

// The cells of an n x n board filling the icon's inner square, by row and column.
Rect Cell(int n, int row, int col) {
    const float inner = 140, gap = 8, size = (inner - gap * (n - 1)) / n;
    return {30 + col * (size + gap), 30 + row * (size + gap), size, size};
}
Vector2 Centre(Rect r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

struct Mode {
    const char* icon;  // file names under Sprites/achieve_page and Sprites/cash_challenge
    const char* name;
    const char* title;  // what the name picture shows
    const char* colour;
    std::function<void(Painter&)> emblem;
};

const std::vector<Mode>& Modes() {
    static const std::vector<Mode> modes = {
        {"rolling_paint", "name_RollingPaint", "Rolling Paint", "#F0813A",
         [](Painter& p) {  // cells painted behind a rolling ball
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 3; ++c)
                     p.FillRoundedRect(Cell(3, r, c), 8, r == 0 || c == 0 ? kWhite : kCell);
             Dot(p, Centre(Cell(3, 2, 0)), 20, Hex("#7A3C12"));
         }},
        {"LineGame", "name_DrawLine", "Draw Line", "#3D8BFF",
         [](Painter& p) {  // two pairs of dots joined by their lines
             Stroke(p, {50, 60}, {150, 60}, 14, Hex("#FF6B5E"));
             Stroke(p, {50, 140}, {100, 140}, 14, Hex("#FFD24A"));
             Stroke(p, {100, 140}, {100, 100}, 14, Hex("#FFD24A"));
             Stroke(p, {100, 100}, {150, 100}, 14, Hex("#FFD24A"));
             for (Vector2 at : {Vector2{50, 60}, Vector2{150, 60}}) Dot(p, at, 18, Hex("#FF6B5E"));
             for (Vector2 at : {Vector2{50, 140}, Vector2{150, 100}}) Dot(p, at, 18, Hex("#FFD24A"));
         }},
        {"FillGame", "name_FillPlay", "Fill Play", "#4CC36B",
         [](Painter& p) {  // one path through every cell
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 3; ++c) p.FillRoundedRect(Cell(3, r, c), 8, kCell);
             const int order[9][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
             for (int i = 0; i + 1 < 9; ++i)
                 Stroke(p, Centre(Cell(3, order[i][0], order[i][1])),
                        Centre(Cell(3, order[i + 1][0], order[i + 1][1])), 16, kWhite);
             Dot(p, Centre(Cell(3, 0, 0)), 16, kWhite);
         }},
        {"oneline", "name_OneTouch", "One Touch", "#A66BFF",
         [](Painter& p) {  // a figure drawn in one stroke
             const Vector2 pts[] = {{100, 35}, {165, 160}, {35, 160}, {100, 35}, {100, 160}};
             for (int i = 0; i + 1 < 5; ++i) Stroke(p, pts[i], pts[i + 1], 12, kWhite);
             for (Vector2 at : {pts[0], pts[1], pts[2], pts[4]}) Dot(p, at, 14, kInk);
         }},
        {"floding", "name_FoldingPuzzle", "Folding Puzzle", "#2FB7B0",
         [](Painter& p) {  // a coloured group folding over onto grey cells
             for (int r = 0; r < 2; ++r)
                 for (int c = 0; c < 3; ++c)
                     p.FillRoundedRect(Cell(3, r + 1, c), 8, c == 0 ? Hex("#FFD24A") : Hex("#B9C2CC"));
             Stroke(p, {55, 55}, {125, 55}, 12, kWhite);
             Triangle(p, {125, 35}, {160, 55}, {125, 75}, kWhite);
         }},
        {"Escape", "name_Escape", "Escape", "#8A94A6",
         [](Painter& p) {  // blocks in a frame; the marked one leaves through the door
             p.FillRoundedRect({25, 25, 150, 150}, 12, kInk);
             p.FillRect({35, 35, 130, 130}, Hex("#D9DEE4"));
             p.FillRect({165, 85, 12, 40}, Hex("#D9DEE4"));  // the door
             p.FillRoundedRect({95, 88, 70, 34}, 6, Hex("#FF4B3E"));
             p.FillRoundedRect({40, 40, 34, 70}, 6, Hex("#3D8BFF"));
             p.FillRoundedRect({80, 130, 70, 30}, 6, Hex("#4CC36B"));
         }},
        {"Jigsaw", "name_Tangram", "Tangram", "#FFB648",
         [](Painter& p) {  // a square of tangram triangles
             const Vector2 a{35, 35}, b{165, 35}, c{165, 165}, d{35, 165}, m{100, 100};
             Triangle(p, a, b, m, Hex("#FF6B5E"));
             Triangle(p, b, c, m, Hex("#3D8BFF"));
             Triangle(p, c, d, m, Hex("#4CC36B"));
             Triangle(p, d, a, m, Hex("#A66BFF"));
         }},
        {"six_fill", "name_HexagonJigsaw", "Hexagon Jigsaw", "#FF7BAC",
         [](Painter& p) {  // a hexagon of three pieces
             const Vector2 m{100, 100};
             Vector2 v[6];
             for (int i = 0; i < 6; ++i) {
                 float t = static_cast<float>(M_PI / 3 * i - M_PI / 2);
                 v[i] = {m.x + 72 * std::cos(t), m.y + 72 * std::sin(t)};
             }
             const Color piece[3] = {kWhite, Hex("#FFD24A"), Hex("#3D8BFF")};
             for (int i = 0; i < 6; ++i) Triangle(p, m, v[i], v[(i + 1) % 6], piece[i / 2]);
         }},
        {"roll_ball", "name_RollBall", "Roll Ball", "#5A6BFF",
         [](Painter& p) {  // track tiles that carry the ball to the end
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 3; ++c) p.FillRoundedRect(Cell(3, r, c), 8, kCell);
             Stroke(p, Centre(Cell(3, 0, 0)), Centre(Cell(3, 0, 2)), 14, Hex("#D9DEE4"));
             Stroke(p, Centre(Cell(3, 0, 2)), Centre(Cell(3, 2, 2)), 14, Hex("#D9DEE4"));
             Dot(p, Centre(Cell(3, 0, 0)), 20, kWhite);
             Dot(p, Centre(Cell(3, 2, 2)), 12, kInk);
         }},
    };
    return modes;
}

bool Write(Painter& p, const std::filesystem::path& file) {
    p.Present();
    std::filesystem::create_directories(file.parent_path());
    if (!p.SavePng(file.string())) return false;
    std::printf("wrote %s\n", file.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tools::CommandLine command("modes_draw", "Draws each mode's emblem and name picture into the assets.");
    std::string assets;
    command.Add("--assets", assets, "the assets root to write into").Required().ExistingFolder();
    if (auto stop = command.Parse(argc, argv, std::cout, std::cerr)) return *stop;

    const std::filesystem::path root(assets);
    for (const Mode& m : Modes()) {
        auto icon = Painter::CreateOffscreen(kIcon, kIcon);
        auto name = Painter::CreateOffscreen(kNameWidth, kNameHeight);
        if (!icon || !name) return 1;
        // Opaque squares: the windows round or frame them as they like.
        icon->Clear(Hex(m.colour));
        m.emblem(*icon);
        name->Clear(Hex(m.colour));
        const Rect box{12, 0, kNameWidth - 24.f, kNameHeight};
        float size = 56;
        while (size > 20 && name->MeasureText(m.title, size, true).x > box.width) size -= 2;
        name->DrawText(m.title, size, kWhite, box, engine::render::TextAlign::MiddleCenter, true, false);
        if (!Write(*icon, root / "Sprites/achieve_page" / (std::string(m.icon) + ".png")) ||
            !Write(*name, root / "Sprites/cash_challenge" / (std::string(m.name) + ".png")))
            return 1;
    }
    return 0;
}
