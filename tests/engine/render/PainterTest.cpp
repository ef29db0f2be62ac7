#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace engine::render;

namespace {

std::array<uint8_t, 4> PixelAt(const std::vector<uint8_t>& px, int width, int x, int y) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

TEST(LetterboxTest, FitsTheReferenceCanvasCentredAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale, offX, offY;
    } cases[] = {
        {1080, 1920, 1, 0, 0},
        {540, 960, 0.5f, 0, 0},
        {1000, 960, 0.5f, 230, 0},  // wide window: bars left and right
        {540, 1200, 0.5f, 0, 120},  // tall window: bars top and bottom
    };
    for (auto& c : cases) {
        auto lb = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(lb.scale, c.scale);
        EXPECT_FLOAT_EQ(lb.offsetX, c.offX);
        EXPECT_FLOAT_EQ(lb.offsetY, c.offY);
        Vector2 ref{300, 1500};
        Vector2 back = lb.ToReference(lb.ToTarget(ref));
        EXPECT_NEAR(back.x, ref.x, 1e-3);
        EXPECT_NEAR(back.y, ref.y, 1e-3);
    }
    // Reference y grows upwards; the bottom-left corner is the target's bottom-left.
    auto lb = Letterbox::Fit(540, 960);
    EXPECT_EQ(lb.ToTarget({0, 0}), (Vector2{0, 960}));
}

TEST(PainterTest, DrawsShapesAndTextOffscreen) {
    auto p = Painter::CreateOffscreen(200, 100);
    ASSERT_NE(p, nullptr);
    p->Clear(Color(0, 0, 0, 1));
    p->FillRect({10, 10, 30, 30}, Color(1, 0, 0, 1));
    p->FillRoundedRect({60, 10, 40, 40}, 10, Color(0, 1, 0, 1));
    p->DrawText("Hi 你好 \xF0\x9F\x9B\xB8", 20, Color(1, 1, 1, 1), {0, 60, 200, 40}, TextAlign::MiddleCenter);
    p->Present();
    auto px = p->ReadPixels();
    EXPECT_EQ(PixelAt(px, 200, 20, 20), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(px, 200, 80, 30)[1], 255);
    EXPECT_EQ(PixelAt(px, 200, 61, 11)[1], 0) << "rounded corner stays clear";
    int lit = 0;
    for (int y = 60; y < 100; ++y)
        for (int x = 0; x < 200; ++x) lit += PixelAt(px, 200, x, y)[0] > 128;
    EXPECT_GT(lit, 50) << "the text left marks";
}

TEST(PainterTest, MissingImageAndBrokenMeshDrawNothingAndDoNotCrash) {
    testsupport::LogCapture log;
    auto p = Painter::CreateOffscreen(50, 50);
    p->Clear(Color(0, 0, 0, 1));
    Vector2 q[4] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    p->DrawImage("no/such/sprite", q, Color::White());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "resource not found: 'no/such/sprite'"));
    log.Clear();
    p->DrawMesh({{{0, 0}, Color::White(), {0, 0}}}, {0, 1, 2});
    auto px = p->ReadPixels();
    EXPECT_EQ(PixelAt(px, 50, 25, 25), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    EXPECT_TRUE(log.Lines().empty()) << "an index past the vertices is skipped quietly";
}

// Shapes whose numbers no screen has: what a chain of large scales or a bad asset can
// still produce after loading. They must never reach the rasteriser as they are.
TEST(PainterTest, AbsurdShapesAreClippedOrLeftOut) {
    constexpr int W = 64, H = 48;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Probe {
        int x, y;
        bool lit;
    };
    struct Case {
        const char* name;
        std::function<void(Painter&)> draw;
        std::vector<Probe> probes;  // pixels that must (not) be lit afterwards
    };
    const Color white = Color::White();
    const std::vector<Probe> nothing{{0, 0, false}, {32, 24, false}, {63, 47, false}};
    const std::vector<Probe> everything{{0, 0, true}, {32, 24, true}, {63, 47, true}};
    const Case cases[] = {
        {"a rectangle at NaN",
         [&](Painter& p) {
             p.FillRect({nan, 0, 10, 10}, white);
         },
         nothing},
        {"an infinitely wide rectangle",
         [&](Painter& p) {
             p.FillRect({0, 0, inf, 10}, white);
         },
         nothing},
        {"a rectangle far larger than the target",
         [&](Painter& p) {
             p.FillRect({-1e30f, -1e30f, 2e30f, 2e30f}, white);
         },
         everything},
        {"a rectangle that ends where the target starts",
         [&](Painter& p) {
             p.FillRect({-3e38f, 0, 3e38f, 48}, white);
         },
         nothing},
        {"a rounded rectangle far larger than the target",
         [&](Painter& p) {
             p.FillRoundedRect({-1e30f, -1e30f, 2e30f, 2e30f}, 1e29f, white);
         },
         everything},
        {"a rounded rectangle running off to the right",
         [&](Painter& p) {
             p.FillRoundedRect({10, 10, 1e30f, 30}, 8, white);
         },
         {{10, 10, false}, {30, 25, true}, {63, 25, true}, {63, 10, true}}},
        {"a rounded rectangle with a NaN radius",
         [&](Painter& p) {
             p.FillRoundedRect({0, 0, 64, 48}, nan, white);
         },
         nothing},
        {"a huge ellipse",
         [&](Painter& p) {
             p.FillEllipse({-1e30f, -1e30f, 2e30f, 2e30f}, white);
         },
         nothing},
        {"a quad with a NaN corner",
         [&](Painter& p) {
             Vector2 q[4] = {{0, 0}, {64, 0}, {nan, 48}, {0, 48}};
             p.FillQuad(q, white);
         },
         nothing},
        {"a mesh far off the target",
         [&](Painter& p) {
             p.DrawMesh({{{0, 0}, white, {0, 0}}, {{1e20f, 0}, white, {1, 0}}, {{0, 1e20f}, white, {0, 1}}},
                        {0, 1, 2});
         },
         nothing},
        {"text in a box at NaN",
         [&](Painter& p) {
             p.DrawText("Hi", 20, white, {nan, 0, 64, 48}, TextAlign::MiddleCenter);
         },
         nothing},
        {"text a billion pixels tall",
         [&](Painter& p) {
             p.DrawText("Hi", 1e9f, white, {0, 0, 64, 48}, TextAlign::MiddleCenter);
         },
         nothing},
        {"a clip that is not a number hides all",
         [&](Painter& p) {
             p.SetClip(Rect{0, 0, inf, nan});
             p.FillRect({0, 0, 64, 48}, white);
         },
         nothing},
        {"a huge clip shows all",
         [&](Painter& p) {
             p.SetClip(Rect{-1e30f, -1e30f, 2e30f, 2e30f});
             p.FillRect({0, 0, 64, 48}, white);
         },
         everything},
    };
    auto p = Painter::CreateOffscreen(W, H);
    ASSERT_NE(p, nullptr);
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        p->SetClip(std::nullopt);
        p->Clear(Color(0, 0, 0, 1));
        c.draw(*p);
        p->Present();
        auto px = p->ReadPixels();
        for (const Probe& probe : c.probes)
            EXPECT_EQ(PixelAt(px, W, probe.x, probe.y)[0] > 128, probe.lit)
                << c.name << " at (" << probe.x << ", " << probe.y << ")";
    }
    // Left-out shapes are said once, not once a frame.
    size_t said = 0;
    for (const auto& l : log.Lines()) said += l.text.find("is left out (said once)") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

// A picture under a temporary assets root: a vertical gradient of red, green in its left half
// and blue in its right, so a read beside it or a lost mirror shows.
class PictureRoot {
public:
    PictureRoot(int width, int height) : m_saved(Resources::Root()) {
        std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* o = &px[(static_cast<size_t>(y) * width + x) * 4];
                o[0] = static_cast<uint8_t>(255 * y / std::max(1, height - 1));
                o[1] = x < width / 2 ? 255 : 0;
                o[2] = x < width / 2 ? 0 : 255;
                o[3] = 255;
            }
        EXPECT_TRUE(Painter::SavePixelsPng(m_dir.Path() + "/pic.png", width, height, px));
        Resources::SetRoot(m_dir.Path());
    }
    ~PictureRoot() { Resources::SetRoot(m_saved); }

private:
    testsupport::TempDir m_dir;
    std::string m_saved;
};

// A large picture drawn near its own size fills exactly its quad with its own texels: nothing
// read beside the texture (garbage at the far edges, or a crash on a large target), in both
// of the target sizes the game is looked at.
TEST(PainterTest, LargePictureNearFullSizeDrawsOnlyItsTexels) {
    PictureRoot root(1000, 1000);
    for (int target : {540, 1080}) {
        const int W = target, H = target * 16 / 9;
        auto p = Painter::CreateOffscreen(W, H);
        ASSERT_NE(p, nullptr);
        for (float size : {static_cast<float>(W) - 0.5f, static_cast<float>(W), 1000.f * W / 1080}) {
            p->Clear(Color(0, 0, 0, 1));
            const float y0 = 100.25f;
            const Vector2 q[4] = {{0, y0}, {size, y0}, {size, y0 + size}, {0, y0 + size}};
            // As a nine-slice draws it: pieces of one mesh, here its left and right halves.
            const float mid = size / 2;
            p->DrawMesh({{q[0], Color::White(), {0, 1}},
                         {{mid, y0}, Color::White(), {0.5f, 1}},
                         {{mid, y0 + size}, Color::White(), {0.5f, 0}},
                         {q[3], Color::White(), {0, 0}},
                         {{mid, y0}, Color::White(), {0.5f, 1}},
                         {q[1], Color::White(), {1, 1}},
                         {q[2], Color::White(), {1, 0}},
                         {{mid, y0 + size}, Color::White(), {0.5f, 0}}},
                        {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, "pic");
            p->Present();
            auto px = p->ReadPixels();
            const int last = static_cast<int>(std::floor(size - 0.5f));
            const int bottom = static_cast<int>(std::floor(y0 + size - 0.5f));
            const std::string what = std::to_string(W) + " wide, picture " + std::to_string(size);
            // The right column is the picture's blue half, the left its green; the last row is
            // the gradient's red end; outside the quad nothing changed.
            for (int y : {static_cast<int>(y0) + 1, bottom}) {
                EXPECT_EQ(PixelAt(px, W, last, y)[2], 255) << what << " row " << y;
                EXPECT_EQ(PixelAt(px, W, last, y)[1], 0) << what << " row " << y;
                EXPECT_EQ(PixelAt(px, W, 0, y)[1], 255) << what << " row " << y;
            }
            EXPECT_GT(PixelAt(px, W, 10, bottom)[0], 240) << what;
            EXPECT_LT(PixelAt(px, W, 10, static_cast<int>(y0) + 1)[0], 15) << what;
            EXPECT_EQ(PixelAt(px, W, 10, bottom + 2), (std::array<uint8_t, 4>{0, 0, 0, 255})) << what;
        }
    }
}

// A picture scaled by -1 on an axis (its quad's corners swapped) is drawn mirrored.
TEST(PainterTest, MirroredPicturesAreDrawnMirrored) {
    PictureRoot root(64, 64);
    auto p = Painter::CreateOffscreen(200, 100);
    struct Case {
        const char* name;
        bool flipX, flipY;
    } cases[] = {{"as it is", false, false},
                 {"mirrored left to right", true, false},
                 {"upside down", false, true},
                 {"both", true, true}};
    for (const Case& c : cases) {
        p->Clear(Color(0, 0, 0, 1));
        const float x0 = c.flipX ? 140 : 40, x1 = c.flipX ? 40 : 140;
        const float y0 = c.flipY ? 90 : 10, y1 = c.flipY ? 10 : 90;
        p->DrawMesh({{{x0, y0}, Color::White(), {0, 1}},
                     {{x1, y0}, Color::White(), {1, 1}},
                     {{x1, y1}, Color::White(), {1, 0}},
                     {{x0, y1}, Color::White(), {0, 0}}},
                    {0, 1, 2, 0, 2, 3}, "pic");
        auto px = p->ReadPixels();
        // The picture's green half and its dark top row, where the mirror puts them.
        const int greenX = c.flipX ? 130 : 50, darkY = c.flipY ? 88 : 12, redY = c.flipY ? 12 : 88;
        const int blueX = c.flipX ? 50 : 130;
        EXPECT_EQ(PixelAt(px, 200, greenX, 50)[1], 255) << c.name;
        EXPECT_EQ(PixelAt(px, 200, blueX, 50)[2], 255) << c.name;
        EXPECT_LT(PixelAt(px, 200, greenX, darkY)[0], 30) << c.name;
        EXPECT_GT(PixelAt(px, 200, greenX, redY)[0], 225) << c.name;
    }
}

// Shapes at fractional places end on whole pixels: two rectangles that share an edge leave no
// seam between them, and a rounded rectangle has no gap where its corners meet its sides.
TEST(PainterTest, EdgesMeetWithoutSeamsOrGaps) {
    constexpr int W = 120, H = 80;
    auto p = Painter::CreateOffscreen(W, H);
    const Color white = Color::White();
    for (float offset : {0.f, 0.25f, 0.5f, 0.7f}) {
        p->Clear(Color(0, 0, 0, 1));
        // Pieces of a board whose pitch is not a whole number of pixels.
        const float pitch = 13.37f;
        for (int i = 0; i < 6; ++i) p->FillRect({offset + pitch * i, 2, pitch, 10}, white);
        // Two triangles of one quad, as the nine-slice pieces of a panel are drawn.
        const float a = 20.3f + offset, b = 77.6f + offset;
        const Vector2 left[4] = {
            {2.f + offset, a}, {40.3f + offset, a}, {40.3f + offset, b}, {2.f + offset, b}};
        const Vector2 right[4] = {{40.3f + offset, a}, {86.1f, a}, {86.1f, b}, {40.3f + offset, b}};
        p->FillQuad(left, white);
        p->FillQuad(right, white);
        p->FillRoundedRect({92.4f + offset, 20.6f, 25.3f, 40.2f}, 9.3f, white);
        auto px = p->ReadPixels();
        const std::string what = "offset " + std::to_string(offset);
        for (int x = 1; x < static_cast<int>(pitch * 6) - 1; ++x)
            EXPECT_EQ(PixelAt(px, W, x, 6)[0], 255) << what << ": a seam in the row at x " << x;
        for (int x = 3; x < 85; ++x)
            EXPECT_EQ(PixelAt(px, W, x, 40)[0], 255) << what << ": a seam between quads at x " << x;
        // Every row of the rounded rectangle is one run of lit pixels.
        for (int y = 21; y < 60; ++y) {
            int runs = 0;
            bool was = false;
            for (int x = 90; x < W; ++x) {
                const bool lit = PixelAt(px, W, x, y)[0] > 128;
                runs += lit && !was;
                was = lit;
            }
            EXPECT_EQ(runs, 1) << what << ": rounded rectangle row " << y;
        }
        // And every column of it.
        for (int x = 94; x < 117; ++x) {
            int runs = 0;
            bool was = false;
            for (int y = 15; y < H; ++y) {
                const bool lit = PixelAt(px, W, x, y)[0] > 128;
                runs += lit && !was;
                was = lit;
            }
            EXPECT_EQ(runs, 1) << what << ": rounded rectangle column " << x;
        }
    }
}

}  // namespace
