/*
 * Drives particle, slider and flash widgets through a headless UI, advancing time by frames or
 * seconds and then reading back the engine state they changed. Where a component takes up its
 * fields on waking, its object is deactivated first, the fields are filled and the object is
 * activated again, so that order must be kept. The slider tests share one fixture whose fixed
 * sizes explain the expected numbers. The flash tests go from the texture offset alone to the
 * pixels that the renderer draws from it.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "framework/widgets/ParticleOncePlayer.h"
#include "framework/widgets/ParticleScaler.h"
#include "framework/widgets/ParticleUtil.h"
#include "framework/widgets/ProcessSlider.h"
#include "framework/widgets/UIFlashController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UIDriver.h"

namespace {

TEST(ParticleOncePlayerTest, HidesAfterItsDurationAndRestartsTheCount) {
    testsupport::UIDriver ui;
    engine::GameObject* go = ui.Add("Effect");
    auto* player = go->AddComponent<ParticleOncePlayer>();
    player->duration = 1;
    go->SetActive(false);

    player->Play();
    EXPECT_TRUE(go->activeSelf());
    ui.Seconds(0.6);
    player->Play();  // the count starts again
    // Now 1.2 s have passed since the first Play but only 0.6 s since the second. If the first
    // count were still running, the object would already be hidden.
    ui.Seconds(0.6);
    EXPECT_TRUE(go->activeSelf());
    // This brings the second count to 1.05 s, just over the duration of 1.
    ui.Seconds(0.45);
    EXPECT_FALSE(go->activeSelf());

    player->duration = 0;
    // The object is hidden again at this point, so this Play also has to show it. The 3 s that
    // follow are well past the old duration.
    player->Play();
    ui.Seconds(3);
    EXPECT_TRUE(go->activeSelf()) << "without a duration it stays";
}

TEST(ParticleScalerTest, ScalesSizeAndConstantSpeedsEachCallAgain) {
    testsupport::UIDriver ui;
    engine::GameObject* root = ui.Add("Effects");
    // Every system gets all the speed fields, whatever its mode, and each field has its own value.
    // The checks can then tell which fields the scaler touches for a given mode and which it
    // leaves alone.
    auto make = [&](const char* name, engine::MinMaxValue::Mode mode) {
        auto* ps = ui.Add(name, {}, {10, 10}, root)->AddComponent<engine::ParticleSystem>();
        ps->main().startSpeed.mode = mode;
        ps->main().startSpeed.constant = 5;
        ps->main().startSpeed.constantMin = 2;
        ps->main().startSpeed.constantMax = 4;
        ps->main().startSpeed.curveMultiplier = 3;
        return ps;
    };
    auto* constant = make("Constant", engine::MinMaxValue::Mode::Constant);
    auto* two = make("Two", engine::MinMaxValue::Mode::TwoConstants);
    auto* curve = make("Curve", engine::MinMaxValue::Mode::Curve);

    // The scaler does its first scaling on waking, so the root is inactive while the scaler is
    // added and its list is filled.
    root->SetActive(false);
    auto* scaler = root->AddComponent<ParticleScaler>();
    scaler->_partiles = {constant, two, curve};
    root->SetActive(true);  // wakes: takes the canvas ratio (1 on this screen) and scales by it
    EXPECT_FLOAT_EQ(scaler->_scale, 1);
    EXPECT_FLOAT_EQ(constant->main().startSpeed.constant, 5);

    scaler->_scale = 0.5f;
    scaler->SetScale(4);  // a = 2
    // The repeated call is deliberate: scaling starts from the present speeds, not from the
    // original ones. With a factor of 2 each time, 5 goes to 10 and then 20, the minimum 2 to 8
    // and the maximum 4 to 16.
    scaler->SetScale(4);
    EXPECT_FLOAT_EQ(constant->transform().localScale().x, 4);
    EXPECT_FLOAT_EQ(constant->main().startSpeed.constant, 20);
    EXPECT_FLOAT_EQ(two->main().startSpeed.constantMin, 8);
    EXPECT_FLOAT_EQ(two->main().startSpeed.constantMax, 16);
    EXPECT_FLOAT_EQ(curve->main().startSpeed.curveMultiplier, 3) << "curves keep their multiplier";
    EXPECT_FLOAT_EQ(curve->main().startSpeed.constant, 5);
    // A system in curve mode is still scaled through its transform, although its speed fields stay
    // as they were.
    EXPECT_FLOAT_EQ(curve->transform().localScale().y, 4);
}

TEST(ParticleUtilTest, DurationOfOneShotSystems) {
    testsupport::UIDriver ui;
    auto* ps = ui.Add("Fx")->AddComponent<engine::ParticleSystem>();
    struct Case {
        bool loop, emission;
        float rate, delay, duration, lifetime, expected;
    };
    const Case cases[] = {
        {true, true, 10, 0.5f, 2, 3, 0},      // loops
        {false, false, 10, 0.5f, 2, 3, 0},    // emits nothing
        {false, true, 0, 0.5f, 2, 3, 3.5f},   // bursts only: delay + lifetime
        {false, true, 10, 0.5f, 2, 3, 3.5f},  // the longer of duration and lifetime
        {false, true, 10, 0.5f, 4, 3, 4.5f},
    };
    // One particle system serves all the cases, so each round sets every field again; a field left
    // out would keep the value of the case before.
    for (const Case& c : cases) {
        ps->main().loop = c.loop;
        ps->emission().enabled = c.emission;
        ps->emission().rateOverTime = c.rate;
        ps->main().startDelay = c.delay;
        ps->main().duration = c.duration;
        ps->main().startLifetime = c.lifetime;
        // A one-shot system with a steady rate lasts delay + max(duration, lifetime): 0.5 + max(2,
        // 3) = 3.5 and 0.5 + max(4, 3) = 4.5. Only the last case has a duration longer than the
        // lifetime, so it alone shows that the duration counts.
        EXPECT_FLOAT_EQ(ParticleUtil::GetParticleSystemDuration(ps), c.expected);
    }
    // Null gives 0, the same answer as a looping or silent system, so a caller cannot tell these
    // apart by the result.
    EXPECT_FLOAT_EQ(ParticleUtil::GetParticleSystemDuration(nullptr), 0);
}

// The fill area is 600 wide and centred, so its edges lie at -300 and 300. The expected positions
// and widths in the slider tests follow from these numbers.
class ProcessSliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* root = ui.Add("Slider", {}, {700, 60});
        engine::GameObject* area = ui.Add("FillArea", {}, {600, 40}, root);
        auto* fill = ui.Add("Fill", {0, 0}, {600, 40}, area)->AddComponent<engine::Image>();
        // The height of 5 differs from the fill's 0, so a slider that changed the handle's y while
        // moving it would be noticed.
        auto* handle = ui.Add("Handle", {-300, 5}, {50, 50}, root)->AddComponent<engine::Image>();
        // Keeps the slider from waking before its fill, handle and area are set, since it takes
        // its measurements from them.
        root->SetActive(false);
        slider = root->AddComponent<ProcessSlider>();
        slider->fill = fill;
        slider->handle = handle;
        slider->fillArea = engine::RectTransform::Of(area);
        root->SetActive(true);
    }
    engine::RectTransform* fill() { return slider->fill->rectTransform(); }
    float handleX() { return slider->handle->rectTransform()->localPosition().x; }

    testsupport::UIDriver ui;
    ProcessSlider* slider = nullptr;
};

TEST_F(ProcessSliderTest, FillGrowsFromTheLeftEdgeAndValuesAreClamped) {
    EXPECT_FLOAT_EQ(slider->fillHeight, 40);
    EXPECT_FLOAT_EQ(slider->fillStartPoint.x, -300);
    EXPECT_FLOAT_EQ(slider->handleMoveLength, 600);

    struct Case {
        float value, width, fillX, handleX;
    };
    // With v clamped to 0..1, the width is 600v, the fill's centre is at -300 + width / 2 and the
    // handle at -300 + width. For 0.25 that gives 150, -225 and -150. The centre has to move as
    // the width grows, or the left edge would not stay at -300.
    const Case cases[] = {
        {0.5f, 300, -150, 0}, {1.7f, 600, 0, 300}, {-0.2f, 0, -300, -300}, {0.25f, 150, -225, -150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        EXPECT_FLOAT_EQ(fill()->rect().width, c.width);
        EXPECT_FLOAT_EQ(fill()->rect().height, 40);
        EXPECT_FLOAT_EQ(fill()->localPosition().x, c.fillX);
        EXPECT_FLOAT_EQ(handleX(), c.handleX);
        EXPECT_FLOAT_EQ(slider->handle->rectTransform()->localPosition().y, 5);
    }
}

TEST_F(ProcessSliderTest, ValueIsShownInTheNextFrameAndTweensLinearly) {
    slider->SetValue(0);
    // Writing the field changes nothing on screen until the next frame, whereas SetValue applies
    // its value at once.
    slider->value = 0.5f;
    EXPECT_FLOAT_EQ(fill()->rect().width, 0);
    ui.Frame();
    EXPECT_FLOAT_EQ(slider->cur_value, 0.5f);
    EXPECT_FLOAT_EQ(fill()->rect().width, 300);

    // The loading screen: from 0 to 0.98 over 1.5 s.
    slider->value = 0;
    bool done = false;
    slider->DowTween(0.98f, 1.5f, [&] { done = true; });
    ui.Seconds(0.75);
    // Half of the 1.5 s has passed, so the value should be half of 0.98. The tolerance leaves room
    // for about one frame, which moves the value by roughly 0.011.
    EXPECT_NEAR(slider->value, 0.49f, 0.02f);
    EXPECT_FALSE(done);
    ui.Seconds(0.8);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(slider->value, 0.98f);
    // The tween has already set the value, but the fill follows it a frame later.
    ui.Frame();
    EXPECT_FLOAT_EQ(fill()->rect().width, 0.98f * 600);
}

// A shining image: its material carries the flow-light texture the controller moves.
engine::Image* ShiningImage(testsupport::UIDriver& ui, float speed, engine::Vector2 size = {100, 100}) {
    engine::GameObject* go = ui.AddImage("Shine", {0, 0}, size);
    auto* image = go->GetComponent<engine::Image>();
    engine::Material m;
    // Without this texture property the controller would only log a warning and move nothing, as
    // the test with the plain image shows.
    m.AddTexture(UIFlashController::TEXTURE_PROPERTY);
    image->SetMaterial(m);
    go->AddComponent<UIFlashController>()->speed = speed;
    return image;
}

TEST(UIFlashControllerTest, OffsetRunsDownAndWrapsPastMinusOne) {
    testsupport::UIDriver ui;  // 60 frames a second
    engine::Image* image = ShiningImage(ui, 0.5f);
    const char* tex = UIFlashController::TEXTURE_PROPERTY;
    image->material()->SetTextureOffset(tex, {0, 0.25f});
    int frames = 0;
    float last = 0;
    // The offset falls from 0, so a value above the last one means it has wrapped. At 0.5 a second
    // each frame takes off 1/120, which reaches -1 after 120 frames; rounding and the need to go
    // past -1 can add one or two. The limit of 200 turns a missing wrap into a failed check
    // instead of an endless loop.
    while (frames < 200) {
        ui.Frame();
        ++frames;
        const float x = image->material()->GetTextureOffset(tex).x;
        if (x > last) break;  // wrapped
        last = x;
    }
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 122) << "just over two seconds";
    // The wrap goes back to exactly 0; the small amount past -1 is not carried over.
    EXPECT_FLOAT_EQ(image->material()->GetTextureOffset(tex).x, 0);
    EXPECT_FLOAT_EQ(image->material()->GetTextureOffset(tex).y, 0.25f) << "the vertical offset stays";
    ui.Frame();
    EXPECT_LT(image->material()->GetTextureOffset(tex).x, 0);
}

TEST(UIFlashControllerTest, WithoutTheTextureOnItsImageItSaysSoAndMovesNothing) {
    testsupport::UIDriver ui;
    engine::GameObject* go = ui.AddImage("Plain");
    go->GetComponent<engine::Image>()->SetMaterial(engine::Material{});
    go->AddComponent<UIFlashController>()->speed = 0.5f;
    // Capturing begins after the component is added but before the first frame, so the warning has
    // to come from a frame.
    testsupport::LogCapture log;
    ui.Frame();
    ui.Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "UIFlashController on 'Plain': its image has no material with _FlowlightTex"));
    EXPECT_EQ(go->GetComponent<engine::Image>()->material()->GetTextureOffset("_FlowlightTex"),
              (engine::Vector2{}));
}

TEST(UIFlashControllerTest, TheRendererDrawsTheLightWhereTheOffsetPutsIt) {
    testsupport::UIDriver ui;
    engine::Image* image = ShiningImage(ui, 0.5f, {600, 200});
    image->SetColor(engine::Color(0.1f, 0.2f, 0.6f, 1));
    constexpr int kW = 540, kH = 960;
    // The same fit is used for drawing and for finding the image's edges in pixels, so both agree
    // on where the image is.
    const auto box = engine::render::Letterbox::Fit(kW, kH);
    // The middle of the lit columns along the image's middle row, as a share of the image's width.
    auto lightAt = [&] {
        // Each sample gets a fresh, cleared target, so light from an earlier sample cannot be
        // counted again.
        auto painter = engine::render::Painter::CreateOffscreen(kW, kH);
        painter->Clear(engine::Color(0, 0, 0, 1));
        engine::render::DrawUi(*painter, box);
        painter->Present();
        const auto px = painter->ReadPixels();
        const engine::Rect r = ui.WorldRectOf("Shine");
        const engine::Vector2 left = box.ToTarget({r.x, r.y + r.height / 2});
        const engine::Vector2 right = box.ToTarget({r.xMax(), r.y + r.height / 2});
        const int y = static_cast<int>(left.y);
        float litSum = 0;
        int lit = 0;
        // One pixel is left out at each end, where the edge of the image may be blended with the
        // background.
        for (int x = static_cast<int>(left.x) + 1; x < static_cast<int>(right.x) - 1; ++x) {
            // Pixels are stored row by row with four bytes each, and the first byte is red.
            const size_t i = (static_cast<size_t>(y) * kW + x) * 4;
            if (px[i] > 100) litSum += static_cast<float>(x), ++lit;  // the image's own red is 26
        }
        // If no pixel is lit the result is -1, which fails the checks for a position above 0 and
        // avoids dividing by zero.
        return lit ? (litSum / lit - left.x) / (right.x - left.x) : -1.f;
    };
    std::vector<float> seen;
    for (int step = 0; step < 3; ++step) {
        // Each step lowers the offset by 0.25, so the three samples are taken at about -0.25, -0.5
        // and -0.75.
        ui.Seconds(0.5);  // a quarter of the sweep
        seen.push_back(lightAt());
    }
    EXPECT_GT(seen[0], 0.f) << "the light is on the image";
    EXPECT_LT(seen[0], seen[1]);
    EXPECT_LT(seen[1], seen[2]);
    EXPECT_GT(seen[2] - seen[0], 0.4f) << "half the sweep moves it across most of the image";
    // The total is now 2.4 s and a sweep takes about 2 s, so the offset is near -0.2. That is less
    // far along than the first sample's -0.25, which is why the light must be to the left of
    // seen[0].
    ui.Seconds(0.9);  // past -1: it starts again at the left
    const float again = lightAt();
    EXPECT_GT(again, 0.f);
    EXPECT_LT(again, seen[0]);
}

}  // namespace
