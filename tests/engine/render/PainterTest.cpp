#include <gtest/gtest.h>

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

}  // namespace
