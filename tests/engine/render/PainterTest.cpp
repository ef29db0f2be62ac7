#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/render/Painter.h"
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

}  // namespace
