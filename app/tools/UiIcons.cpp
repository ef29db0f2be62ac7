// Draws the icon of every button of the game (gift, wheel, settings, back...) with the engine's
// painter and writes them as PNG files under assets/Sprites/Icons/, which the layouts name as
// "Sprites/Icons/<name>". Tooling: run it after changing an icon and commit what it writes.
//   ui_draw --assets <assets root>
//
// Icons are drawn on a 128-unit square at four times their size and filtered down, so their
// edges are smooth. Shapes come in groups: each group gets one dark outline around its
// silhouette, drawn before its fills, so a sticker-like outline reads on any button colour.
#include <algorithm>
#include <cmath>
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

// The shapes below use these units whatever the PNG's size, so the 384-pixel guide has three
// written pixels per unit.
constexpr int kSize = 128;     // design units, one per pixel of the written icon
// A 128-pixel icon is drawn in a 512 x 512 buffer, and Downsample turns each 4 x 4 block into one
// pixel.
constexpr int kSamples = 4;    // drawn at this many times the size, then averaged down
// Shapes grow by this much on each side in the outline pass, so art closer than 5 units to the
// edge of the square has its outline cut off.
constexpr float kOutline = 5;  // width of the dark outline, in design units
constexpr float kPi = 3.14159265f;

// Takes the colour through an out parameter, which lets the palette be written as constants
// initialised in one expression.
Color Hex(const char* html) {
    Color c;
    Color::TryParseHtml(html, c);
    return c;
}

const Color kInk = Hex("#33284F");
const Color kWhite = Color::White();
// Translucent white for highlights. The fill underneath shows through, so highlights come after
// that fill and are added without an outline.
const Color kShine = Color{1, 1, 1, 0.45f};

// Pixels of the drawing buffer per design unit: kSamples for a 128-pixel icon, more for a larger one.
float g_penScale = kSamples;

// Records shapes and draws nothing until Paint. The delay is needed because a group's outline has
// to go down before its first fill, so all the group's shapes must be known by then. Each shape is
// stored as a function that can be run twice: once grown by kOutline in ink, once at its true size
// in its own colour.
class Pen {
public:
    // A new group: its outline goes over everything drawn so far.
    void Group() { m_groups.emplace_back(); }

    // The lambda runs after this method has returned, so it captures its values by copy. At scale
    // 4 a circle of radius 10 is inked with a radius of (10 + 5) * 4 = 60 pixels and then filled
    // with one of 40.
    void Circle(Vector2 c, float r, Color colour, bool outlined = true) {
        Add(outlined, colour, [c, r](Painter& p, float g, Color k) {
            const float rr = (r + g) * g_penScale;
            p.FillEllipse({c.x * g_penScale - rr, c.y * g_penScale - rr, 2 * rr, 2 * rr}, k);
        });
    }
    void Ellipse(Rect r, Color colour, bool outlined = true) {
        // Grows the rectangle by g on all four sides, so {30, 14, 34, 28} is inked as {25, 9, 44,
        // 38} around the same centre.
        Add(outlined, colour, [r](Painter& p, float g, Color k) {
            p.FillEllipse(Scaled({r.x - g, r.y - g, r.width + 2 * g, r.height + 2 * g}), k);
        });
    }
    void Box(Rect r, float radius, Color colour, bool outlined = true) {
        // The corner radius grows together with the sides, which keeps the outline equally wide
        // around the corners.
        Add(outlined, colour, [r, radius](Painter& p, float g, Color k) {
            p.FillRoundedRect(Scaled({r.x - g, r.y - g, r.width + 2 * g, r.height + 2 * g}),
                              (radius + g) * g_penScale, k);
        });
    }
    // A polygon that every ray from its vertices' centre crosses once (convex shapes, stars, gears).
    void Poly(std::vector<Vector2> pts, Color colour, bool outlined = true) {
        Add(outlined, colour, [pts](Painter& p, float g, Color k) {
            FillFan(p, pts, k);
            // A polygon has no radius to grow, so its edges are stroked 2 * g wide instead. Half
            // of that width lies outside the shape and forms the outline, and the fill later
            // covers the inner half. The modulo closes the last edge back to the first point.
            if (g > 0)
                for (size_t i = 0; i < pts.size(); ++i)
                    StrokeOn(p, pts[i], pts[(i + 1) % pts.size()], 2 * g, k);
        });
    }
    void Line(Vector2 a, Vector2 b, float width, Color colour, bool outlined = true) {
        // The width grows by g on both sides, and the round ends of StrokeOn carry the outline
        // past the end points too.
        Add(outlined, colour,
            [a, b, width](Painter& p, float g, Color k) { StrokeOn(p, a, b, width + 2 * g, k); });
    }
    // An arc of a circle, angles in degrees clockwise from the right (y runs down).
    void Arc(Vector2 c, float r, float from, float to, float width, Color colour, bool outlined = true) {
        // The points are computed once, in design units, when the arc is recorded. StrokeOn
        // applies g_penScale later, while painting.
        std::vector<Vector2> pts = ArcPoints(c, r, from, to);
        Add(outlined, colour, [pts, width](Painter& p, float g, Color k) {
            for (size_t i = 0; i + 1 < pts.size(); ++i) StrokeOn(p, pts[i], pts[i + 1], width + 2 * g, k);
        });
    }
    // Text is added without an outline, so the lambda runs in the fill pass alone and ignores the
    // growth it is given.
    void Text(const std::string& text, Rect box, float size, Color colour) {
        Add(false, colour, [text, box, size](Painter& p, float, Color k) {
            p.DrawText(text, size * g_penScale, k, Scaled(box), engine::render::TextAlign::MiddleCenter, true,
                       false);
        });
    }

    // Groups go from back to front, two passes each. Inking all the shapes of a group before
    // filling them leaves no dark line where they touch, while the ink of a later group does cut
    // across the groups behind it.
    void Paint(Painter& p) const {
        for (const auto& group : m_groups) {
            for (const auto& item : group)  // widened by the outline, in ink
                if (item.outlined) item.step(p, kOutline, &kInk);
            // Fills follow the order in which shapes were added, so details and highlights must be
            // added after the shape they lie on.
            for (const auto& item : group) item.step(p, 0, &item.colour);
        }
    }

    // Approximates an arc by points at most 6 degrees apart, with both ends included. A 45 degree
    // arc gets 45 / 6 = 7, plus 1, so 8 steps and 9 points.
    static std::vector<Vector2> ArcPoints(Vector2 c, float r, float from, float to) {
        // The minimum of 2 steps keeps short arcs usable. The absolute value lets an arc run
        // backwards, from a larger angle to a smaller one.
        const int n = std::max(2, static_cast<int>(std::fabs(to - from) / 6) + 1);
        std::vector<Vector2> pts;
        for (int i = 0; i <= n; ++i) {
            // Angles are not wrapped, so a sweep may go past 360 degrees. As y runs down, growing
            // angles turn clockwise on the icon.
            const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(n)) * kPi / 180;
            pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        return pts;
    }

private:
    // One recorded shape. The colour is handed to step separately from the stored one, so the
    // outline pass can put kInk in its place. The pointer is dereferenced without a check and must
    // not be null.
    struct Call {
        bool outlined;
        Color colour;
        std::function<void(Painter&, float, Color)> fn;
        void step(Painter& p, float g, const Color* k) const { fn(p, g, *k); }
    };
    void Add(bool outlined, Color colour, std::function<void(Painter&, float, Color)> fn) {
        // Opens the first group on demand, which is why the icons start adding shapes without
        // calling Group first.
        if (m_groups.empty()) Group();
        m_groups.back().push_back({outlined, colour, std::move(fn)});
    }
    // Converts design units to buffer pixels. It reads g_penScale at painting time, so the scale
    // must be set before Paint runs.
    static Rect Scaled(Rect r) {
        return {r.x * g_penScale, r.y * g_penScale, r.width * g_penScale, r.height * g_penScale};
    }
    // Fills a polygon as triangles that share a centre vertex, the mean of the points. This is
    // where the limit on Poly's shapes comes from: if the outline folds back as seen from that
    // centre, triangles overlap or spill outside it.
    static void FillFan(Painter& p, const std::vector<Vector2>& pts, Color k) {
        Vector2 mid{0, 0};
        for (Vector2 v : pts) mid = {mid.x + v.x / pts.size(), mid.y + v.y / pts.size()};
        std::vector<MeshVertex> v{{{mid.x * g_penScale, mid.y * g_penScale}, k, {}}};
        std::vector<int> idx;
        for (size_t i = 0; i < pts.size(); ++i) {
            v.push_back({{pts[i].x * g_penScale, pts[i].y * g_penScale}, k, {}});
            // Vertex 0 is the centre and point i is vertex i + 1. Three points give the triangles
            // (0,1,2), (0,2,3) and (0,3,1), the last one closing the fan.
            idx.insert(idx.end(), {0, static_cast<int>(i + 1), static_cast<int>((i + 1) % pts.size() + 1)});
        }
        p.DrawMesh(v, idx);
    }
    // A stroke with round ends, so strokes that meet join without gaps.
    static void StrokeOn(Painter& p, Vector2 a, Vector2 b, float w, Color k) {
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // Half the stroke width in buffer pixels, which serves both as the radius of the end discs
        // and as the offset of the quad's long sides.
        const float h = w / 2 * g_penScale;
        p.FillEllipse({a.x * g_penScale - h, a.y * g_penScale - h, 2 * h, 2 * h}, k);
        p.FillEllipse({b.x * g_penScale - h, b.y * g_penScale - h, 2 * h, 2 * h}, k);
        // Equal end points leave just the discs and avoid a division by zero below. It happens in
        // the contest cup, where the first arc point falls on the rim corner (100, 20).
        if (len <= 0) return;
        // The stroke's direction turned by 90 degrees and given the length h. For {30, 64} to
        // {100, 64} at width 20 and scale 4, h is 40 and the offset (0, 40), so the quad spans x
        // 120 to 400 and y 216 to 296.
        const float nx = -dy / len * h, ny = dx / len * h;
        const Vector2 A{a.x * g_penScale, a.y * g_penScale}, B{b.x * g_penScale, b.y * g_penScale};
        // The corners go around the quad in order, down one long side and back along the other.
        // Swapping two would make its sides cross.
        const Vector2 q[4] = {
            {A.x + nx, A.y + ny}, {B.x + nx, B.y + ny}, {B.x - nx, B.y - ny}, {A.x - nx, A.y - ny}};
        p.FillQuad(q, k);
    }
    // The outer order is back to front, and the inner order is that of the fills within a group.
    std::vector<std::vector<Call>> m_groups;
};

// A five-pointed star around c.
std::vector<Vector2> Star(Vector2 c, float outer, float inner, float turn = -90) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, even ones on the outer radius and odd ones on the inner.
        // The default turn of -90 puts the first tip straight up: Star({64, 24}, 18, 8) starts at
        // (64, 6).
        const float a = (turn + 36.f * i) * kPi / 180, r = i % 2 ? inner : outer;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// A filled arrow head pointing along `dir` (degrees) with its tip at `tip`.
std::vector<Vector2> Head(Vector2 tip, float dir, float length, float halfWidth) {
    // (ux, uy) is the unit vector towards the tip, and (-uy, ux) is the same vector turned
    // sideways.
    const float a = dir * kPi / 180, ux = std::cos(a), uy = std::sin(a);
    // The middle of the back edge. For Head({24, 84}, 90, 30, 22) it is (24, 54), and the back
    // corners are (2, 54) and (46, 54), so the head points down.
    const Vector2 base{tip.x - ux * length, tip.y - uy * length};
    return {tip,
            {base.x - uy * halfWidth, base.y + ux * halfWidth},
            {base.x + uy * halfWidth, base.y - ux * halfWidth}};
}

// One entry of the icon table. The name becomes the PNG's file name, so two entries with the same
// name would write the same file and the later one would win.
struct Icon {
    const char* name;
    std::function<void(Pen&)> draw;
    int pixels = kSize;  // of the written PNG; the drawing stays on the 128-unit square
};

const Color kRed = Hex("#FF5A5F"), kRedDark = Hex("#D63C48"), kYellow = Hex("#FFD23F"),
            kGold = Hex("#FFC21A"), kGoldDark = Hex("#E59A00"), kBlue = Hex("#3DA5FF"),
            kBlueDark = Hex("#2477D6"), kGreen = Hex("#4CD16B"), kGreenDark = Hex("#2EA94E"),
            kPurple = Hex("#A66BFF"), kOrange = Hex("#FF9E3D"), kPink = Hex("#FF7BAC"),
            kGrey = Hex("#B7C0CC"), kGreyDark = Hex("#7E8A99"), kPaper = Hex("#FFF8EC"),
            kBrown = Hex("#C9844A"), kTeal = Hex("#2FC7C0");

// The table is built on the first call and kept for the rest of the run, so references into it
// stay valid. A new icon needs just a new entry here, as main walks the whole list.
const std::vector<Icon>& Icons() {
    static const std::vector<Icon> icons = {
        {"gift",
         [](Pen& p) {
             p.Ellipse({30, 14, 34, 28}, kYellow);  // the bow's loops
             p.Ellipse({64, 14, 34, 28}, kYellow);
             // The box is a later group than the loops, so the lid and its outline cover their
             // lower ends.
             p.Group();
             p.Box({22, 56, 84, 58}, 8, kRed);
             p.Box({16, 38, 96, 24}, 8, kRedDark);
             // The ribbon runs from the lid's top at 38 to the box's bottom at 114. It has no
             // outline, as ink would split the box in three.
             p.Box({56, 38, 16, 76}, 0, kYellow, false);
             p.Circle({64, 38}, 9, kYellow);
             p.Box({26, 64, 10, 30}, 5, kShine, false);
         }},
        {"wheel",
         [](Pen& p) {
             // The centre lies 4 units below the middle of the square, which leaves room for the
             // pointer above.
             const Vector2 c{64, 68};
             const float r = 50;
             p.Circle(c, r, kWhite);
             const Color wedge[8] = {kRed, kYellow, kBlue, kGreen, kOrange, kPurple, kTeal, kPink};
             // Wedges of 45 degrees, clockwise from the right. Their radius is 5 less than the
             // disc's, so a white rim stays visible around them.
             for (int i = 0; i < 8; ++i) {
                 std::vector<Vector2> pts{c};
                 for (Vector2 v : Pen::ArcPoints(c, r - 5, i * 45.f, (i + 1) * 45.f)) pts.push_back(v);
                 p.Poly(pts, wedge[i], false);
             }
             p.Circle(c, 10, kWhite);
             p.Group();
             // The tip at y 30 reaches 12 units into the wheel, whose top is at 18. A separate
             // group puts the pointer's outline over the wedges.
             p.Poly({{64, 30}, {52, 6}, {76, 6}}, kRedDark);
         }},
        {"sign",
         [](Pen& p) {
             p.Box({16, 22, 96, 92}, 12, kPaper);
             p.Box({16, 22, 96, 28}, 12, kRed, false);
             // Squares off the lower corners of the red header. Both boxes end at y 50, so the
             // header meets the paper in a straight edge while its top corners stay round.
             p.Box({16, 38, 96, 12}, 0, kRed, false);
             p.Group();
             p.Box({36, 10, 12, 26}, 6, kGrey);
             p.Box({80, 10, 12, 26}, 6, kGrey);
             p.Group();
             // The two strokes of the tick share the point (58, 94), where their round ends form
             // the joint.
             p.Line({44, 80}, {58, 94}, 10, kGreen);
             p.Line({58, 94}, {86, 64}, 10, kGreen);
         }},
        {"tasks",
         [](Pen& p) {
             p.Box({20, 16, 88, 104}, 12, kBrown);
             p.Box({30, 28, 68, 84}, 6, kPaper, false);
             p.Group();
             p.Box({44, 8, 40, 18}, 8, kGreyDark);
             for (int i = 0; i < 3; ++i) {
                 // The rows lie at y 48, 70 and 92, each a small tick with a line beside it.
                 const float y = 48 + i * 22;
                 p.Line({38, y}, {44, y + 6}, 6, kGreen, false);
                 p.Line({44, y + 6}, {54, y - 5}, 6, kGreen, false);
                 p.Line({62, y}, {88, y}, 6, kGreyDark, false);
             }
         }},
        {"mail",
         [](Pen& p) {
             p.Box({12, 30, 104, 72}, 10, kPaper);
             // The flap's two strokes meet at x 64, the middle of the envelope.
             p.Line({20, 38}, {64, 72}, 7, kBlue, false);
             p.Line({64, 72}, {108, 38}, 7, kBlue, false);
             p.Line({20, 94}, {50, 64}, 5, kGrey, false);
             p.Line({108, 94}, {78, 64}, 5, kGrey, false);
             p.Group();
             p.Circle({104, 30}, 12, kRed);
         }},
        {"rank",
         [](Pen& p) {
             // The three steps all end at y 116 and overlap their neighbour by 2 units. Being in
             // one group, they get a single outline around the whole podium. Change a height
             // together with y to keep the common base.
             p.Box({46, 46, 36, 70}, 4, kGold);
             p.Box({12, 66, 36, 50}, 4, kGrey);
             p.Box({80, 78, 36, 38}, 4, kOrange);
             // The digits come after the boxes in the same group, so they are painted over the
             // fills.
             p.Text("1", {46, 54, 36, 30}, 26, kWhite);
             p.Text("2", {12, 72, 36, 30}, 22, kWhite);
             p.Text("3", {80, 82, 36, 28}, 20, kWhite);
             p.Group();
             p.Poly(Star({64, 24}, 18, 8), kYellow);
         }},
        {"contest",
         [](Pen& p) {
             // 90 to 270 degrees passes through the left side and -90 to 90 through the right,
             // which gives the two handles. They form the first group so that the cup covers their
             // inner ends.
             p.Arc({30, 44}, 16, 90, 270, 8, kGold);
             p.Arc({98, 44}, 16, -90, 90, 8, kGold);
             p.Group();
             p.Box({48, 84, 32, 16}, 2, kGoldDark);
             p.Box({34, 98, 60, 18}, 6, kBrown);
             p.Group();
             std::vector<Vector2> cup{{28, 20}, {100, 20}};
             // With y running down, 0 to 180 degrees is the lower half of the circle. It continues
             // from the right end of the rim and closes at the left one.
             for (Vector2 v : Pen::ArcPoints({64, 20}, 36, 0, 180)) cup.push_back(v);
             p.Poly(cup, kGold);
             p.Poly(Star({64, 44}, 14, 6), kYellow, false);
             p.Box({36, 26, 8, 28}, 4, kShine, false);
         }},
        {"painter",
         [](Pen& p) {
             p.Ellipse({10, 22, 100, 86}, kPaper);
             p.Circle({36, 56}, 10, kRed, false);
             p.Circle({58, 40}, 10, kYellow, false);
             p.Circle({84, 44}, 10, kBlue, false);
             p.Circle({38, 84}, 10, kGreen, false);
             p.Group();
             // The handle and the tip are groups of their own, so each is outlined against what
             // lies behind it.
             p.Line({70, 110}, {112, 62}, 12, kBrown);
             p.Group();
             p.Poly({{104, 56}, {122, 40}, {118, 70}}, kPurple);
         }},
        {"cash",
         [](Pen& p) {
             // The back note has the size of the front one, moved 8 units left and 16 down. The
             // front group's outline is what separates the two greens.
             p.Box({8, 44, 104, 62}, 8, kGreenDark);
             p.Group();
             p.Box({16, 28, 104, 62}, 8, kGreen);
             p.Circle({68, 59}, 20, kGreenDark, false);
             // The text box is centred on (68, 59), the centre of the circle behind it, and must
             // move along with it.
             p.Text("$", {48, 39, 40, 40}, 34, kWhite);
         }},
        {"settings",
         [](Pen& p) {
             std::vector<Vector2> gear;
             const Vector2 c{64, 64};
             for (int i = 0; i < 8; ++i) {
                 const float a = i * 45.f;
                 // Four points per tooth, at these angles from its middle: the outer pair at the
                 // root radius 38 and the inner pair at the tip radius 52. A tooth ends at +13
                 // degrees and the next one starts at 45 - 13 = 32, which leaves the gap between
                 // them.
                 for (float d : {-13.f, -7.f, 7.f, 13.f}) {
                     // Comparing floats exactly works here because d takes its values from the
                     // same literals.
                     const float r = (d == -13.f || d == 13.f) ? 38 : 52;
                     const float t = (a + d) * kPi / 180;
                     gear.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
                 }
             }
             p.Poly(gear, kGrey);
             p.Group();
             // The hub is a white disc and not a transparent hole. Its own group gives it an ink
             // ring.
             p.Circle(c, 17, kWhite);
         }},
        {"shop",
         [](Pen& p) {
             // 180 to 360 degrees is the upper half of the circle. The arc ends at y 42, just
             // below the bag's top edge at 40, so the bag hides both ends.
             p.Arc({64, 42}, 20, 180, 360, 9, kPurple);
             p.Group();
             p.Poly({{20, 40}, {108, 40}, {114, 118}, {14, 118}}, kPink);
             p.Box({26, 48, 10, 50}, 5, kShine, false);
             p.Poly(Star({64, 80}, 20, 9), kYellow, false);
         }},
        {"hint",
         [](Pen& p) {
             for (int i = 0; i < 5; ++i) {
                 // Five rays from -180 to 0 degrees in steps of 45, so they fan out over the upper
                 // half of the bulb.
                 const float a = (-180 + 45.f * i) * kPi / 180;
                 p.Line({64 + 50 * std::cos(a), 54 + 50 * std::sin(a)},
                        {64 + 60 * std::cos(a), 54 + 60 * std::sin(a)}, 7, kYellow);
             }
             p.Group();
             p.Box({46, 88, 36, 28}, 8, kGreyDark);
             p.Group();
             p.Circle({64, 56}, 36, kYellow);
             // Narrows the bulb towards its base. It has no outline but belongs to the bulb's
             // group, so no ink line separates the two.
             p.Poly({{46, 76}, {82, 76}, {78, 94}, {50, 94}}, kYellow, false);
             p.Circle({52, 44}, 9, kShine, false);
         }},
        {"gold",
         [](Pen& p) {
             p.Circle({64, 64}, 52, kGold);
             // A dark disc of radius 38 under a gold one of 34 leaves a ring 4 units wide.
             p.Circle({64, 64}, 38, kGoldDark, false);
             p.Circle({64, 64}, 34, kGold, false);
             p.Poly(Star({64, 66}, 22, 10), kYellow, false);
             p.Arc({64, 64}, 44, 200, 250, 7, kShine, false);
         }},
        {"diamond",
         [](Pen& p) {
             // The whole silhouette comes first and is the one shape here with an outline. The
             // larger facets reuse its corners, so a moved corner has to be changed in them as
             // well. What they leave uncovered stays plain blue.
             p.Poly({{34, 24}, {94, 24}, {118, 50}, {64, 114}, {10, 50}}, kBlue);
             p.Poly({{34, 24}, {94, 24}, {82, 50}, {46, 50}}, Hex("#8CD3FF"), false);
             p.Poly({{46, 50}, {82, 50}, {64, 114}}, Hex("#6BC2FF"), false);
             p.Poly({{10, 50}, {46, 50}, {64, 114}}, kBlueDark, false);
             p.Poly({{40, 30}, {54, 30}, {48, 44}}, kShine, false);
         }},
        {"video",
         [](Pen& p) {
             p.Box({10, 26, 108, 76}, 18, kRed);
             p.Poly({{50, 44}, {86, 64}, {50, 84}}, kWhite, false);
         }},
        {"close",
         [](Pen& p) {
             p.Circle({64, 64}, 52, kRed);
             p.Line({44, 44}, {84, 84}, 14, kWhite, false);
             p.Line({84, 44}, {44, 84}, 14, kWhite, false);
         }},
        {"back",
         [](Pen& p) {
             // The three strokes share the point (30, 64) and one group, so the arrow gets a
             // single outline with no ink at the joint.
             p.Line({30, 64}, {100, 64}, 20, kWhite);
             p.Line({30, 64}, {62, 32}, 20, kWhite);
             p.Line({30, 64}, {62, 96}, 20, kWhite);
         }},
        {"home",
         [](Pen& p) {
             p.Box({28, 58, 72, 58}, 6, kWhite);
             // The chimney stands behind the roof, whose later group hides its lower end.
             p.Box({82, 22, 14, 30}, 3, kRedDark);
             p.Group();
             p.Poly({{64, 14}, {118, 62}, {10, 62}}, kRed);
             p.Group();
             // The door ends at y 116, level with the bottom of the walls.
             p.Box({54, 80, 20, 36}, 5, kOrange);
         }},
        {"restart",
         [](Pen& p) {
             p.Arc({64, 66}, 38, -50, 230, 16, kWhite);
             const float a = -50 * kPi / 180;
             // The direction of 40 degrees is the circle's clockwise tangent at -50 degrees, that
             // is -50 + 90. Turning the start of the arc means turning the head by the same
             // amount.
             p.Poly(Head({64 + 38 * std::cos(a) + 14, 66 + 38 * std::sin(a) + 12}, 40, 36, 22), kWhite);
         }},
        {"undo",
         [](Pen& p) {
             // 450 is 90 degrees plus a full turn. The sweep goes from the left over the top and
             // the right to the bottom, while an end of 90 would draw just the quarter at the
             // lower left.
             p.Arc({70, 70}, 32, 180, 450, 16, kWhite, true);
             p.Poly(Head({24, 84}, 90, 30, 22), kWhite);
         }},
        {"skip",
         [](Pen& p) {
             // The triangles overlap by 2 units and the bar starts at the second one's tip, so the
             // group reads as one connected shape.
             p.Poly({{14, 30}, {58, 64}, {14, 98}}, kWhite);
             p.Poly({{56, 30}, {100, 64}, {56, 98}}, kWhite);
             p.Box({100, 30, 16, 68}, 4, kWhite);
         }},
        {"lock",
         [](Pen& p) {
             p.Arc({64, 52}, 26, 180, 360, 14, kGrey);
             // Straight legs lengthen the shackle down to y 62, below the body's top edge at 56,
             // so the body covers their round ends.
             p.Line({38, 52}, {38, 62}, 14, kGrey);
             p.Line({90, 52}, {90, 62}, 14, kGrey);
             p.Group();
             p.Box({20, 56, 88, 64}, 12, kGold);
             p.Circle({64, 80}, 9, kInk, false);
             p.Box({60, 82, 8, 20}, 4, kInk, false);
         }},
        {"language",
         [](Pen& p) {
             p.Circle({64, 64}, 50, kBlue);
             const Color line = Hex("#DDF1FF");
             p.Line({18, 64}, {110, 64}, 5, line, false);
             p.Line({64, 16}, {64, 112}, 5, line, false);
             p.Line({26, 40}, {102, 40}, 5, line, false);
             p.Line({26, 88}, {102, 88}, 5, line, false);
             for (float side : {-1.f, 1.f}) {  // two meridians, half ellipses
                 // Arc draws circles only, so the half ellipse is built from a unit half circle
                 // stretched by 24 across and 48 down. The sign of side mirrors it to the left.
                 std::vector<Vector2> m = Pen::ArcPoints({0, 0}, 1, -90, 90);
                 for (size_t i = 0; i + 1 < m.size(); ++i)
                     p.Line({64 + side * 24 * m[i].x, 64 + 48 * m[i].y},
                            {64 + side * 24 * m[i + 1].x, 64 + 48 * m[i + 1].y}, 5, line, false);
             }
         }},
        {"sound",
         [](Pen& p) {
             p.Poly({{14, 48}, {38, 48}, {68, 20}, {68, 108}, {38, 80}, {14, 80}}, kWhite);
             p.Group();
             // Both waves are centred on the speaker's right edge and spread 50 degrees up and
             // down from it.
             p.Arc({68, 64}, 22, -50, 50, 10, kWhite);
             p.Arc({68, 64}, 42, -50, 50, 10, kWhite);
         }},
        {"music",
         [](Pen& p) {
             p.Line({50, 30}, {50, 96}, 10, kWhite);
             p.Line({104, 20}, {104, 86}, 10, kWhite);
             p.Poly({{46, 22}, {108, 10}, {108, 32}, {46, 44}}, kWhite);
             p.Group();
             p.Ellipse({18, 82, 36, 28}, kWhite);
             p.Ellipse({72, 72, 36, 28}, kWhite);
         }},
        {"vibrate",
         [](Pen& p) {
             // The zigzag on the right mirrors this one, with x replaced by 128 - x: 10 becomes
             // 118 and 18 becomes 110.
             p.Line({10, 44}, {18, 54}, 7, kWhite);
             p.Line({18, 54}, {10, 64}, 7, kWhite);
             p.Line({10, 64}, {18, 74}, 7, kWhite);
             p.Line({118, 44}, {110, 54}, 7, kWhite);
             p.Line({110, 54}, {118, 64}, 7, kWhite);
             p.Line({118, 64}, {110, 74}, 7, kWhite);
             p.Group();
             p.Box({34, 12, 60, 104}, 12, kWhite);
             p.Box({42, 24, 44, 72}, 4, kBlue, false);
             p.Circle({64, 106}, 5, kGreyDark, false);
         }},
        {"facebook",  // the social account: two friends side by side
         [](Pen& p) {
             // The figure behind is darker and drawn first, and the front one's outline then cuts
             // it off where they overlap.
             p.Circle({84, 44}, 18, kBlueDark);
             p.Ellipse({56, 66, 56, 56}, kBlueDark);
             p.Group();
             p.Circle({48, 46}, 20, kBlue);
             p.Ellipse({16, 72, 64, 56}, kBlue);
         }},
        {"rate",
         [](Pen& p) {
             p.Poly(Star({64, 68}, 56, 24), kYellow);
             p.Poly(Star({56, 56}, 14, 6), kShine, false);
         }},
        {"plus",
         [](Pen& p) {
             p.Circle({64, 64}, 52, kGreen);
             p.Line({64, 38}, {64, 90}, 16, kWhite, false);
             p.Line({38, 64}, {90, 64}, 16, kWhite, false);
         }},
        // Not buttons: the beginner hint's pointing hand (its fingertip at the top, x 0.41) and the
        // glow around a side button whose feature is open but was never pressed.
        {"hand",
         [](Pen& p) {
             const Color skin = Hex("#FFD9B3");
             p.Ellipse({20, 66, 26, 30}, skin);  // the thumb
             p.Group();
             // x 52 of 128 gives the 0.41 stated above, so moving this line also moves the
             // fingertip that the note describes.
             p.Line({52, 14}, {52, 70}, 24, skin);  // the pointing finger
             p.Group();
             // The palm is a later group than the thumb and the finger, and covers the ends of
             // both.
             p.Box({36, 56, 66, 54}, 18, skin);
             p.Line({70, 60}, {70, 74}, 5, Hex("#E8B48A"), false);
             p.Line({86, 62}, {86, 76}, 5, Hex("#E8B48A"), false);
             p.Group();
             p.Box({40, 104, 58, 18}, 6, kBlue);
         }},
        {"glow",
         [](Pen& p) {
             // Rings of radius 58, 55, 52 and 49 with alpha 0.35, 0.5, 0.65 and 0.8, so the glow
             // fades outwards. An ink outline would turn it into a dark ring.
             for (int i = 0; i < 4; ++i)
                 p.Arc({64, 64}, 58 - 3.f * i, 0, 360, 6, Color{1, 0.93f, 0.45f, 0.35f + 0.15f * i}, false);
         }},
        // Not a button either: the tutorial's guide, head and shoulders, drawn larger than an
        // icon because the overlay shows her big.
        {"guide",
         [](Pen& p) {
             const Color hair = Hex("#6B3E26"), skin = Hex("#FFD9B3"), cheek = Color{1, 0.48f, 0.6f, 0.55f};
             p.Circle({24, 62}, 15, hair);  // the pigtails and the back of the hair
             p.Circle({104, 62}, 15, hair);
             p.Circle({64, 54}, 40, hair);
             p.Group();
             // The box runs to y 140, past the square's lower edge at 128, so the picture cuts the
             // figure off at the shoulders.
             p.Box({26, 100, 76, 40}, 18, kTeal);  // the shoulders
             p.Box({54, 84, 20, 20}, 6, skin, false);
             p.Box({58, 104, 12, 10}, 5, Hex("#22A39D"), false);
             p.Group();
             p.Circle({64, 60}, 31, skin);
             // The fringe belongs to the face's group without an outline, so it lies on the skin
             // with no ink between them.
             p.Ellipse({31, 22, 66, 30}, hair, false);  // the fringe
             p.Ellipse({40, 38, 20, 14}, hair, false);
             p.Ellipse({66, 36, 24, 15}, hair, false);
             p.Circle({52, 64}, 5, kInk, false);
             p.Circle({76, 64}, 5, kInk, false);
             // The glints sit 1.5 units right of and above the centres of the eyes, and come after
             // them so as not to be covered.
             p.Circle({53.5f, 62.5f}, 1.6f, kWhite, false);
             p.Circle({77.5f, 62.5f}, 1.6f, kWhite, false);
             p.Circle({44, 74}, 5, cheek, false);
             p.Circle({84, 74}, 5, cheek, false);
             // 25 to 155 degrees is the lower part of the circle, since y runs down. That is what
             // curves the mouth upwards at its ends.
             p.Arc({64, 70}, 9, 25, 155, 3.5f, kInk, false);  // the smile
             p.Group();
             p.Poly({{92, 26}, {80, 18}, {80, 34}}, kPink);  // the bow
             p.Poly({{92, 26}, {104, 18}, {104, 34}}, kPink);
             // The knot covers the point (92, 26) where both halves of the bow meet.
             p.Circle({92, 26}, 4, kRed);
         },
         384},
        {"check",
         [](Pen& p) {
             p.Circle({64, 64}, 52, kGreen);
             p.Line({38, 66}, {56, 84}, 16, kWhite, false);
             p.Line({56, 84}, {90, 46}, 16, kWhite, false);
         }},
    };
    return icons;
}

// Averages each block of kSamples x kSamples pixels, weighted by coverage so that edges fade
// to transparent without a dark fringe.
std::vector<uint8_t> Downsample(const std::vector<uint8_t>& big, int size) {
    // The buffer must hold bigSize * bigSize RGBA pixels, which is not checked here. For a size of
    // 128 that is 512 * 512 * 4 bytes.
    const int bigSize = size * kSamples;
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const uint8_t* px =
                        &big[(static_cast<size_t>(y * kSamples + sy) * bigSize + x * kSamples + sx) * 4];
                    // Colours are weighted by alpha, so the transparent white background adds
                    // nothing. With 4 opaque red samples out of 16, red stays 255 and the alpha
                    // becomes 4 / 16 * 255, rounded to 64.
                    const double w = px[3] / 255.0;
                    r += px[0] * w;
                    g += px[1] * w;
                    b += px[2] * w;
                    a += w;
                }
            uint8_t* o = &out[(static_cast<size_t>(y) * size + x) * 4];
            // A block with no coverage would divide by zero. It is skipped and keeps the zeros
            // that the output was created with.
            if (a > 0) {
                o[0] = static_cast<uint8_t>(std::lround(r / a));
                o[1] = static_cast<uint8_t>(std::lround(g / a));
                o[2] = static_cast<uint8_t>(std::lround(b / a));
            }
            // Alpha is divided by all 16 samples and not by the covered ones, because it has to
            // express how much of the block is filled.
            o[3] = static_cast<uint8_t>(std::lround(a / (kSamples * kSamples) * 255));
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    tools::CommandLine command("ui_draw", "Draws the icon of every button of the game into the assets.");
    std::string assets;
    command.Add("--assets", assets, "the assets root to write into").Required().ExistingFolder();
    // A value means the run ends here, with that value as the exit code. It is set after the help
    // text as well as after a bad argument.
    if (auto stop = command.Parse(argc, argv, std::cout, std::cerr)) return *stop;

    const std::filesystem::path folder = std::filesystem::path(assets) / "Sprites/Icons";
    // The assets root must exist already, but the icon folders below it are created when missing.
    std::filesystem::create_directories(folder);
    for (const Icon& icon : Icons()) {
        // Must be set before Paint, as the recorded shapes read it while drawing. It gives 128 * 4
        // / 128 = 4 for a normal icon and 384 * 4 / 128 = 12 for the guide.
        g_penScale = static_cast<float>(icon.pixels * kSamples) / kSize;
        auto p = Painter::CreateOffscreen(icon.pixels * kSamples, icon.pixels * kSamples);
        if (!p) return 1;
        // Starts from full transparency, so the area around the icon stays clear in the PNG.
        p->Clear(Color{1, 1, 1, 0});
        Pen pen;
        icon.draw(pen);
        pen.Paint(*p);
        p->Present();
        const auto file = folder / (std::string(icon.name) + ".png");
        // The first failure ends the run with exit code 1. Icons written before it stay on disk.
        if (!Painter::SavePixelsPng(file.string(), icon.pixels, icon.pixels,
                                    Downsample(p->ReadPixels(), icon.pixels))) {
            engine::Log::Error("ui_draw: cannot write " + file.string());
            return 1;
        }
        std::cout << "wrote " << file.string() << "\n";
    }
    return 0;
}
