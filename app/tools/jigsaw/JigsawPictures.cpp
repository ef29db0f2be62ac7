// Draws the pictures the jigsaw pieces show with the engine's painter and writes them as PNG files
// under assets/Sprites/Jigsaw/ (pic_1 to pic_6, 512 x 512), where the board's picture list names
// them: a meadow, a sunset sea, a night lake, a reef, balloons over hills (the lesson's picture)
// and a mosaic of triangles. Tooling: run it after changing a picture and commit what it writes.
//   jigsaw_draw --assets <assets root>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/tools/common/pictures/PictureTool.h"
#include "engine/core/Random.h"
#include "engine/render/Painter.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::render::MeshVertex;
using engine::render::Painter;

constexpr int kSize = 512;
// The same size as a float, so that divisions such as S * i / kSteps keep their fractions.
constexpr float S = kSize;

Color Hex(const char* html, float alpha = 1) {
    Color c;
    Color::TryParseHtml(html, c);
    // Set after the parse, so the argument decides the alpha whatever the text held.
    c.a = alpha;
    return c;
}

// A band from y0 to y1 (y down) shading from `top` to `bottom`.
void Gradient(Painter& p, float y0, float y1, Color top, Color bottom) {
    // The colours sit on the four corners and are blended across the two triangles. The band
    // always spans the full width of the picture.
    std::vector<MeshVertex> v{
        {{0, y0}, top, {}}, {{S, y0}, top, {}}, {{S, y1}, bottom, {}}, {{0, y1}, bottom, {}}};
    p.DrawMesh(v, {0, 1, 2, 0, 2, 3});
}

// A filled polygon, convex or seen whole from its first point.
void Poly(Painter& p, const std::vector<Vector2>& pts, Color c) {
    std::vector<MeshVertex> v;
    for (Vector2 q : pts) v.push_back({q, c, {}});
    std::vector<int> idx;
    // A fan around the first point: five points give the triangles 0-1-2, 0-2-3 and 0-3-4. This is
    // why each outline must be seen whole from its first point. Fewer than three points give no
    // triangle.
    for (int k = 1; k + 1 < static_cast<int>(pts.size()); ++k) idx.insert(idx.end(), {0, k, k + 1});
    p.DrawMesh(v, idx);
}

void Circle(Painter& p, Vector2 c, float r, Color col) {
    p.FillEllipse({c.x - r, c.y - r, 2 * r, 2 * r}, col);
}

// A hill: the curve y = base - height * bump(x) down to the picture's bottom.
void Hill(Painter& p, float base, float height, float centre, float width, Color top, Color bottom) {
    // Vertices come in pairs, one on the curve (even index) and one straight below it on the
    // bottom edge (odd index), so each step after the first adds two triangles joining the last
    // pair to the new one.
    std::vector<MeshVertex> v;
    std::vector<int> idx;
    constexpr int kSteps = 48;
    for (int i = 0; i <= kSteps; ++i) {
        const float x = S * i / kSteps;
        const float d = (x - centre) / width;
        // y grows downwards, so the bump is subtracted. It is highest at centre and has fallen to
        // about 37 % at a distance of width: base 360, height 110, centre 120 and width 180 put
        // the top at y = 250 and the slope at about 319.5 where x = 300.
        const float y = base - height * std::exp(-d * d);
        v.push_back({{x, y}, top, {}});
        v.push_back({{x, S}, bottom, {}});
        if (i > 0) {
            const int a = 2 * (i - 1);
            idx.insert(idx.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    p.DrawMesh(v, idx);
}

// `at` is the middle of the left puff, not of the cloud, and k scales all offsets and radii. The
// rounded bar closes the gaps under the three puffs and gives a flat base.
void Cloud(Painter& p, Vector2 at, float k) {
    const Color white = Hex("#FFFFFF", 0.95f);
    Circle(p, at, 26 * k, white);
    Circle(p, at + Vector2{30 * k, -12 * k}, 32 * k, white);
    Circle(p, at + Vector2{64 * k, 0}, 24 * k, white);
    p.FillRoundedRect({at.x - 10 * k, at.y - 4 * k, 90 * k, 28 * k}, 14 * k, white);
}

void Flower(Painter& p, Vector2 at, float r, Color petal) {
    // Five petals 72 degrees apart, each reaching 1.75 r from the middle. The yellow centre is
    // drawn last to cover the place where they meet.
    for (int k = 0; k < 5; ++k) {
        const float a = static_cast<float>(k) * 2 * 3.14159f / 5;
        Circle(p, at + Vector2{std::cos(a) * r, std::sin(a) * r}, r * 0.75f, petal);
    }
    Circle(p, at, r * 0.6f, Hex("#FFD84A"));
}

// Painted from back to front, since later shapes cover earlier ones: sky and sun, clouds, hills,
// cottage, the near meadow and at last the flowers.
void Meadow(Painter& p) {
    Gradient(p, 0, 330, Hex("#7EC8F2"), Hex("#D6F0FF"));
    Circle(p, {400, 96}, 56, Hex("#FFE27A"));
    Circle(p, {400, 96}, 44, Hex("#FFD23F"));
    Cloud(p, {70, 90}, 1.1f);
    Cloud(p, {250, 150}, 0.8f);
    Hill(p, 360, 110, 120, 180, Hex("#8FD36B"), Hex("#5FAE45"));
    Hill(p, 400, 90, 420, 160, Hex("#74C257"), Hex("#4C9A38"));
    // The cottage.
    p.FillRect({300, 250, 110, 80}, Hex("#F6E3C4"));
    Poly(p, {{290, 252}, {355, 200}, {420, 252}}, Hex("#D9483B"));
    p.FillRect({340, 285, 30, 45}, Hex("#8C5A3C"));
    p.FillRect({312, 268, 20, 20}, Hex("#7FC4E8"));
    p.FillRect({380, 268, 20, 20}, Hex("#7FC4E8"));
    Gradient(p, 420, S, Hex("#5DB043"), Hex("#3E8A2E"));
    // A fixed seed repeats the same scatter of flowers, so drawing the picture again does not move
    // them.
    engine::Random random(5);
    const char* petals[] = {"#FF6F91", "#FFFFFF", "#B583FF", "#FF9F43", "#FF4D6D"};
    for (int i = 0; i < 46; ++i) {
        const float x = random.Range(10.f, 502.f), y = random.Range(400.f, 500.f);
        Flower(p, {x, y}, random.Range(5.f, 9.f), Hex(petals[random.Range(0, 5)]));
    }
}

void Sunset(Painter& p) {
    // This band ends in the colour the next one starts with, so no seam shows at y = 150.
    Gradient(p, 0, 150, Hex("#5B3C88"), Hex("#E0607E"));
    Gradient(p, 150, 300, Hex("#E0607E"), Hex("#FFB56B"));
    Circle(p, {256, 300}, 80, Hex("#FFE08A"));
    // The sea has to follow the sun: the disc is centred on the horizon at y = 300, and the water
    // hides its lower half.
    Gradient(p, 300, S, Hex("#2F6FA8"), Hex("#173A66"));
    // The sun's glitter on the water.
    for (int i = 0; i < 12; ++i) {
        // The strips shrink from 120 to 32 wide on their way down from y = 312 to 488, and
        // subtracting w / 2 keeps them centred under the sun at x = 256.
        const float y = 312 + i * 16.f, w = 120 - i * 8.f;
        p.FillRoundedRect({256 - w / 2, y, w, 5}, 2.5f, Hex("#FFD27A", 0.8f));
    }
    // A sailing boat.
    Poly(p, {{90, 380}, {190, 380}, {175, 402}, {105, 402}}, Hex("#6B3E26"));
    p.FillRect({138, 290, 5, 92}, Hex("#4A2A18"));
    // The two sails leave a small gap on either side of the mast, which spans x from 138 to 143.
    Poly(p, {{146, 292}, {146, 374}, {200, 374}}, Hex("#FFF4E0"));
    Poly(p, {{134, 300}, {134, 374}, {96, 374}}, Hex("#F7C8A0"));
    // Birds.
    for (Vector2 b : {Vector2{340, 110}, Vector2{380, 140}, Vector2{300, 150}}) {
        // Each bird is two thin triangles that meet at b, the second mirroring the first in x.
        Poly(p, {b, b + Vector2{-16, -8}, b + Vector2{-8, 0}}, Hex("#3A2552"));
        Poly(p, {b, b + Vector2{16, -8}, b + Vector2{8, 0}}, Hex("#3A2552"));
    }
    // An island on the horizon, a palm on it.
    Poly(p, {{360, 301}, {400, 286}, {450, 278}, {512, 284}, {512, 301}}, Hex("#3B2F5C"));
    p.FillRect({455, 232, 5, 48}, Hex("#3B2F5C"));
    // The angles fan the palm leaves out from the top of the trunk. The sine is damped and 8 is
    // added downwards, so the tips droop: 0.4 puts one at about (488, 245), below the start at y =
    // 232.
    for (float a : {-0.5f, 0.4f, 1.2f, 2.2f, 3.0f})
        Poly(p,
             {{457, 232},
              {457 + 34 * std::cos(a), 232 + 12 * std::sin(a) + 8},
              {457 + 30 * std::cos(a), 232 + 4 * std::sin(a)}},
             Hex("#3B2F5C"));
}

void Night(Painter& p) {
    Gradient(p, 0, 330, Hex("#0E1840"), Hex("#3A4F9A"));
    // The stars reach down to y = 260 and are drawn before the moon and the mountains, which cover
    // those that fall behind them.
    engine::Random random(11);
    for (int i = 0; i < 70; ++i)
        Circle(p, {random.Range(0.f, S), random.Range(0.f, 260.f)}, random.Range(1.f, 2.6f),
               Hex("#FFFFFF", 0.9f));
    // The faint larger disc goes under the moon, so it shows just as a ring around it.
    Circle(p, {380, 110}, 64, Hex("#FFF6C9", 0.12f));  // the glow
    Circle(p, {380, 110}, 44, Hex("#FFF6C9"));
    Circle(p, {366, 100}, 8, Hex("#EDE3B0"));
    Circle(p, {392, 124}, 6, Hex("#EDE3B0"));
    Poly(p, {{0, 330}, {0, 200}, {120, 120}, {230, 230}, {260, 330}}, Hex("#2B3770"));
    Poly(p, {{180, 330}, {330, 160}, {470, 260}, {512, 240}, {512, 330}}, Hex("#24306A"));
    // The snow caps start at the two peaks, (120, 120) and (330, 160), and their lower corners
    // follow the slopes; moving a mountain means moving its cap.
    Poly(p, {{120, 120}, {95, 136}, {150, 150}}, Hex("#E8ECFF"));
    Poly(p, {{330, 160}, {305, 190}, {360, 182}}, Hex("#E8ECFF"));
    // The lake begins at the mountains' base line. The strips of moonlight on it grow by 4 and
    // move left by 2 each time, so they stay centred on x = 380 under the moon: the first spans
    // 355 to 405, the last 341 to 419.
    Gradient(p, 330, S, Hex("#1E2D66"), Hex("#0B1434"));
    // The moon in the lake and the pines on the shore.
    for (int i = 0; i < 8; ++i)
        p.FillRoundedRect({355 - i * 2.f, 346 + i * 20.f, 50 + i * 4.f, 5}, 2.5f,
                          Hex("#FFF6C9", 0.35f - i * 0.035f));
    for (int i = 0; i < 9; ++i) {
        // The heights cycle through 50, 68 and 86. Trees stand 30 apart and are 32 wide, so their
        // feet overlap into one row.
        const float x = 20 + i * 30.f, h = 50 + (i % 3) * 18.f;
        Poly(p, {{x, 332 - h}, {x + 16, 334}, {x - 16, 334}}, Hex("#0F2A2A"));
    }
}

void Fish(Painter& p, Vector2 at, float k, Color body, bool left) {
    // d points from the head to the tail: a fish facing left has its tail at +x and its eye at -x.
    // The tail's tip at 28 k lies inside the body, which reaches 34 k, so no gap shows between
    // them.
    const float d = left ? 1.f : -1.f;
    Poly(p,
         {at + Vector2{d * 28 * k, 0}, at + Vector2{d * 50 * k, -16 * k}, at + Vector2{d * 50 * k, 16 * k}},
         body);
    p.FillEllipse({at.x - 34 * k, at.y - 18 * k, 68 * k, 36 * k}, body);
    p.FillRect({at.x - 4 * k, at.y - 17 * k, 8 * k, 34 * k}, Hex("#FFFFFF", 0.8f));
    Circle(p, at + Vector2{-d * 20 * k, -4 * k}, 4.5f * k, Hex("#1A1A2E"));
}

void Reef(Painter& p) {
    Gradient(p, 0, S, Hex("#38C6E0"), Hex("#1460A8"));
    // Slanting shafts of light, nearly clear so that the water's shading shows through. They are
    // 40 wide at the top and 50 at the foot.
    for (int i = 0; i < 5; ++i)
        Poly(p, {{60.f + i * 100, 0}, {100.f + i * 100, 0}, {20.f + i * 110, 400}, {-30.f + i * 110, 400}},
             Hex("#FFFFFF", 0.07f));
    Hill(p, 470, 60, 256, 300, Hex("#F2D39B"), Hex("#D9B574"));
    // Corals and weed.
    auto coral = [&](float x, float h, Color c) {
        // All parts are measured up from y = 460, where the coral stands. The last bar, at 0.3 h,
        // ties the two side branches to the stem.
        p.FillRoundedRect({x - 8, 460 - h, 16, h}, 8, c);
        p.FillRoundedRect({x - 30, 460 - h * 0.7f, 14, h * 0.5f}, 7, c);
        p.FillRoundedRect({x + 16, 460 - h * 0.8f, 14, h * 0.55f}, 7, c);
        p.FillRoundedRect({x - 30, 460 - h * 0.3f, 60, 14}, 7, c);
    };
    coral(90, 120, Hex("#FF6F61"));
    coral(420, 100, Hex("#B36BFF"));
    coral(260, 70, Hex("#FF9F43"));
    for (float x : {170.f, 330.f, 480.f}) {
        // The weed is a column of overlapping discs, every second one moved 8 to the right to make
        // it wave.
        for (int k = 0; k < 6; ++k) Circle(p, {x + (k % 2) * 8.f, 455 - k * 18.f}, 9, Hex("#3FAE5A"));
    }
    Fish(p, {150, 170}, 1.2f, Hex("#FFB703"), true);
    Fish(p, {360, 240}, 1.0f, Hex("#FF5D8F"), false);
    Fish(p, {260, 330}, 0.8f, Hex("#06D6A0"), true);
    Fish(p, {410, 110}, 0.7f, Hex("#FF8C42"), false);
    for (int i = 0; i < 10; ++i)
        Circle(p, {200.f + (i % 3) * 12, 140.f - i * 12}, 4.f + (i % 3), Hex("#FFFFFF", 0.6f));
}

void Balloon(Painter& p, Vector2 at, float k, const std::vector<const char*>& stripes) {
    // stripes[0] is read without a check, so the list must not be empty; it colours the disc and
    // the lower part alike.
    const float r = 52 * k;
    Circle(p, at, r, Hex(stripes[0]));
    // Stripes: narrower ellipses of the other colours.
    for (size_t i = 1; i < stripes.size(); ++i) {
        // Each further stripe is 0.3 r narrower on either side: 0.7 r, then 0.4 r. A fifth colour
        // would make the width negative, so four is the most a list can hold.
        const float w = r * (1 - 0.3f * static_cast<float>(i));
        p.FillEllipse({at.x - w, at.y - r, 2 * w, 2 * r}, Hex(stripes[i]));
    }
    // Drawn over the stripes to close their lower ends. At 0.5 r below the middle the disc is
    // about 0.87 r wide to each side, so the 0.85 r corners sit just inside its outline.
    Poly(p,
         {at + Vector2{-r * 0.85f, r * 0.5f}, at + Vector2{r * 0.85f, r * 0.5f},
          at + Vector2{16 * k, r + 30 * k}, at + Vector2{-16 * k, r + 30 * k}},
         Hex(stripes[0]));
    p.FillRect({at.x - 1.5f * k - 14 * k, at.y + r + 30 * k, 3 * k, 16 * k}, Hex("#6B4A2B"));
    p.FillRect({at.x - 1.5f * k + 14 * k, at.y + r + 30 * k, 3 * k, 16 * k}, Hex("#6B4A2B"));
    // The basket starts 2 k above the ends of the ropes, so they run into it.
    p.FillRoundedRect({at.x - 16 * k, at.y + r + 44 * k, 32 * k, 22 * k}, 4 * k, Hex("#A8713F"));
}

void Balloons(Painter& p) {
    Gradient(p, 0, S, Hex("#6EC3FF"), Hex("#FFE9C7"));
    Cloud(p, {40, 300}, 0.9f);
    Cloud(p, {330, 60}, 0.9f);
    Hill(p, 440, 90, 100, 200, Hex("#9BD770"), Hex("#6FB548"));
    Hill(p, 470, 80, 400, 180, Hex("#7CC45C"), Hex("#4F9A3A"));
    Balloon(p, {130, 150}, 1.2f, {"#FF4D6D", "#FFD166", "#FF4D6D"});
    Balloon(p, {360, 210}, 1.0f, {"#3A86FF", "#FFFFFF", "#3A86FF"});
    Balloon(p, {250, 90}, 0.6f, {"#06D6A0", "#FFF3B0"});
    Balloon(p, {440, 100}, 0.5f, {"#FF9F1C", "#8338EC"});
}

void Mosaic(Painter& p) {
    const char* colours[] = {"#F94144", "#F3722C", "#F8961E", "#F9C74F", "#90BE6D",
                             "#43AA8B", "#4D908E", "#577590", "#277DA1", "#B5179E"};
    engine::Random random(23);
    constexpr int kTiles = 8;
    const float t = S / kTiles;
    for (int i = 0; i < kTiles; ++i)
        for (int j = 0; j < kTiles; ++j) {
            const float x = i * t, y = j * t;
            // The factors 3 and 7 make the second colour run differently from the first. Where
            // both indices agree, as in tile i = 3, j = 0 (3 and 13 % 10), the tile shows one
            // plain colour.
            const Color a = Hex(colours[(i + j) % 10]), b = Hex(colours[(i * 3 + j * 7 + 4) % 10]);
            // Neighbouring tiles are split along opposite diagonals, so the cuts of four tiles
            // close into diamonds.
            if ((i + j) % 2 == 0) {
                Poly(p, {{x, y}, {x + t, y}, {x + t, y + t}}, a);
                Poly(p, {{x, y}, {x + t, y + t}, {x, y + t}}, b);
            } else {
                Poly(p, {{x + t, y}, {x + t, y + t}, {x, y + t}}, a);
                Poly(p, {{x, y}, {x + t, y}, {x, y + t}}, b);
            }
            if (random.Range(0, 3) == 0) Circle(p, {x + t / 2, y + t / 2}, t / 5, Hex("#FFFFFF", 0.85f));
        }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<tools::Picture> pictures;
    // Each row ties a file name to its drawing function. The names must match the board's picture
    // list, so reordering the functions changes which picture a level shows.
    const std::pair<const char*, void (*)(Painter&)> drawn[] = {{"pic_1", Meadow},   {"pic_2", Sunset},
                                                                {"pic_3", Night},    {"pic_4", Reef},
                                                                {"pic_5", Balloons}, {"pic_6", Mosaic}};
    for (const auto& [name, draw] : drawn) pictures.push_back({name, kSize, kSize, draw, Color{1, 1, 1, 1}});
    return tools::RunPictureTool(argc, argv, "jigsaw_draw", "Draws the jigsaw pictures into the assets.",
                                 "Sprites/Jigsaw", pictures);
}
