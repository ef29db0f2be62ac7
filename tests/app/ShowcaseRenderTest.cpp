/*
 * Runs the showcase on a manual clock, draws its windows into an offscreen picture and checks
 * pixels at the places where widgets lie. Each test begins once the showcase reports ready; input
 * goes in through the input backend and takes effect as frames are ticked. Widget centres are
 * found in reference units, and the same letterbox that placed the drawing turns them into pixel
 * positions.
 */
#include <gtest/gtest.h>

#include "app/game/Boot.h"
#include "app/game/Showcase.h"
#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIManager.h"
#include "tests/framework/ui/WindowTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kW = 540, kH = 960;

struct Shot {
    std::vector<uint8_t> px;
    std::array<uint8_t, 4> At(Vector2 ref) const {
        Vector2 t = Letterbox::Fit(kW, kH).ToTarget(ref);
        // Pixels are four bytes each, row by row: the target point (270, 480) starts at byte (480
        // * 540 + 270) * 4 = 1037880. The point has to lie inside the picture.
        size_t i = (static_cast<size_t>(t.y) * kW + static_cast<size_t>(t.x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    size_t DistinctColours() const {
        std::set<uint32_t> seen;
        // One pixel in 97 is sampled, about 5345 of the 518400; 97 does not divide the width of
        // 540, so the samples shift column from row to row.
        for (size_t i = 0; i + 3 < px.size(); i += 4 * 97)
            seen.insert(uint32_t(px[i]) << 24 | uint32_t(px[i + 1]) << 16 | uint32_t(px[i + 2]) << 8 |
                        px[i + 3]);
        return seen.size();
    }
};

class ShowcaseRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameLibraries();
        showcase = game::Showcase::Launch();
        for (int i = 0; i < 90 && !showcase->Ready(); ++i) Frame();
        ASSERT_TRUE(showcase->Ready());
        uitest::ExpectUnmadePreloadsLogged(*UIManager::Instance(), log);
    }
    void Frame() { eng.Tick(1.0 / 60); }
    Shot Render() {
        auto p = Painter::CreateOffscreen(kW, kH);
        p->Clear(Color(0, 0, 0, 1));
        DrawUi(*p, Letterbox::Fit(kW, kH));
        p->Present();
        return {p->ReadPixels()};
    }
    // Centre of a child of a window, in reference units.
    Vector2 CentreOf(UIWindowType type, const char* path) {
        BaseUIWindow* w = UIManager::Instance()->GetUIWindow(type);
        GameObject* go = w ? w->gameObject()->Find(path) : nullptr;
        EXPECT_NE(go, nullptr) << path;
        // EXPECT_NE lets the test go on, so a missing child must not be dereferenced below.
        if (!go) return {};
        Vector3 corners[4];
        RectTransform::Of(go)->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Declared before the engine, so it is made first and destroyed last.
    testsupport::LogCapture log;
    Engine eng{std::make_shared<ManualClock>()};
    game::Showcase* showcase = nullptr;
};

TEST_F(ShowcaseRenderTest, RendersTheWindowsWithTheirColours) {
    Shot shot = Render();
    ASSERT_EQ(shot.px.size(), size_t(kW) * kH * 4);
    EXPECT_GT(shot.DistinctColours(), 4u) << "not a blank picture";
    // The yes button is drawn in the green of its sprite (drawn sprites: tinted white).
    auto yes = shot.At(CentreOf(UIWindowType::Sure_Page, "Panel/YesButton"));
    EXPECT_GT(yes[1], 150);
    EXPECT_LT(yes[0], 120);
    EXPECT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Sure_Page));
}

TEST_F(ShowcaseRenderTest, TappingYesClosesTheQuestionAndShowsTheToast) {
    Vector2 yes = CentreOf(UIWindowType::Sure_Page, "Panel/YesButton");
    auto before = Render().At(yes);
    InputBackend::PointerDown(0, yes);
    // The press is held over two ticks, so that down and up fall in different frames.
    Frame();
    Frame();
    InputBackend::PointerUp(0, yes);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Sure_Page));
    EXPECT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Lock_Page));
    auto after = Render().At(yes);
    EXPECT_NE(before, after) << "the next picture no longer shows the button";
}

}  // namespace
