/*
 * Builds small scenes, ticks the engine, paints them with DrawUi on an offscreen painter and
 * checks single pixels of the result. Positions in a scene are units of a 1080 by 1920 reference
 * canvas with y upwards, while pixels count from the top left with y downwards, so every probe is
 * converted between the two. The order is the same throughout: the Engine first, then the objects,
 * a Tick, and only then the drawing. Tests that load sprites from the assets folder change the
 * shared Resources root and put it back at their end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace engine::render;

namespace {

// Reads one RGBA pixel, four bytes each, rows from the top. Nothing checks the range, so x and y
// must lie inside the picture. In a picture 540 wide, pixel (270, 480) starts at byte (480 * 540 +
// 270) * 4 = 1037880.
std::array<uint8_t, 4> PixelAt(const std::vector<uint8_t>& px, int width, int x, int y) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

TEST(UiRendererTest, DrawsImagesInSortingOrderAtTheirScaledPlace) {
    Engine eng(std::make_shared<ManualClock>());
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* panel = GameObject::Create("Panel", root);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->SetSizeDelta({540, 480});  // centred: x 270..810, y 720..1200
    panel->AddComponent<Image>()->SetColor(Color(1, 0, 0, 1));
    auto* top = GameObject::Create("Top", root);
    auto* trt = top->AddComponent<RectTransform>();
    trt->SetSizeDelta({100, 100});
    trt->SetAnchoredPosition({200, 0});  // x 690..790 over the panel
    top->AddComponent<Image>()->SetColor(Color(0, 0, 1, 1));
    auto* label = GameObject::Create("Label", root);
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->SetSizeDelta({1000, 200});
    lrt->SetAnchoredPosition({0, -700});
    auto* text = label->AddComponent<Text>();
    text->SetText("<color=#ffffff>Hello</color>");
    text->SetFontSize(120);
    text->SetAlignment(TextAnchor::MiddleCenter);
    eng.Tick(0.016);

    auto painter = Painter::CreateOffscreen(540, 960);  // half the reference size
    painter->Clear(Color(0, 0, 0, 1));
    // The fit gives scale 0.5 and no bars, so the centre of Top at reference x 540 + 200 = 740
    // lands on pixel 370, which is probed below.
    auto stats = DrawUi(*painter, Letterbox::Fit(540, 960));
    painter->Present();
    // The root carries neither an Image nor a Text, so only Panel and Top count as images.
    EXPECT_EQ(stats.images, 2);
    EXPECT_EQ(stats.texts, 1);
    auto px = painter->ReadPixels();
    // Panel centre (540, 960) in reference units -> (270, 480) in target pixels.
    EXPECT_EQ(PixelAt(px, 540, 270, 480), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    // The later sibling is drawn over it.
    EXPECT_EQ(PixelAt(px, 540, 370, 480), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    // This pixel is reference point (20, 1900), outside all three objects, so the clear colour
    // must remain.
    EXPECT_EQ(PixelAt(px, 540, 10, 10), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    int lit = 0;  // the label sits at reference y 260 -> target rows around 830
    for (int y = 780; y < 880; ++y)
        for (int x = 0; x < 540; ++x) lit += PixelAt(px, 540, x, y)[0] > 128;
    EXPECT_GT(lit, 200);
}

TEST(UiRendererTest, ScalesThatMultiplyPastAnyScreenDrawWithoutHarm) {
    // Each scale is one a layout may give; together they overflow float on the way to
    // the target, and the painter must not hand that to the rasteriser.
    Engine eng(std::make_shared<ManualClock>());
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* parent = root;
    // Eight nested scales of 1e6 multiply to 1e48. Float ends near 3.4e38, so the product already
    // overflows at the seventh level, where it would be 1e42.
    for (int depth = 0; depth < 8; ++depth) {
        auto* level = GameObject::Create("Level" + std::to_string(depth), parent);
        level->AddComponent<RectTransform>()->SetAnchoredPosition({100, 100});
        level->transform().SetLocalScale({1e6f, 1e6f, 1});
        parent = level;
    }
    auto round = std::make_shared<Sprite>();
    round->name = "round";
    round->size = {100, 100};
    round->shape = SpriteShape::RoundedRect;
    round->cornerRadius = 20;
    for (const char* name : {"Rounded", "Circle", "Plain"}) {
        auto* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
        auto* img = go->AddComponent<Image>();
        // Plain keeps an Image without a sprite, which covers the ordinary rectangle beside the
        // two shaped ones.
        if (std::string(name) == "Plain") continue;
        // Each image gets its own copy, since changing the shape on a shared sprite would turn
        // Rounded into a circle too.
        auto sprite = std::make_shared<Sprite>(*round);
        if (std::string(name) == "Circle") sprite->shape = SpriteShape::Circle;
        img->SetSprite(sprite);
    }
    auto* label = GameObject::Create("Label", parent);
    label->AddComponent<RectTransform>()->SetSizeDelta({100, 40});
    label->AddComponent<Text>()->SetText("far");
    eng.Tick(0.016);

    auto painter = Painter::CreateOffscreen(108, 192);
    painter->Clear(Color(0, 0, 0, 1));
    // Capturing starts after the Tick, so only lines logged while drawing are counted.
    testsupport::LogCapture log;
    // Several frames are needed here: with a single one, a warning repeated on each frame would go
    // unnoticed.
    for (int frame = 0; frame < 3; ++frame) DrawUi(*painter, Letterbox::Fit(108, 192));
    painter->Present();
    EXPECT_EQ(painter->ReadPixels().size(), 108u * 192u * 4u);
    EXPECT_LE(log.Count(LogLevel::Warning), 1u) << "a left-out shape is said once";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(UiRendererTest, RichTextTagsAreNotDrawn) {
    // Only tags the function knows are removed. A lone '<' and a tag with an unknown name are text
    // the player should see, so they stay as written.
    EXPECT_EQ(StripRichText("<color=#ff0000>3</color> <b>gold</b>"), "3 gold");
    EXPECT_EQ(StripRichText("a < b and <unknown>"), "a < b and <unknown>");
}

}  // namespace

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"

namespace {

// A canvas in its own engine, drawn at half the reference size. The engine is a member with an
// initialiser, so it exists before the constructor body creates the first object. Draw does not
// tick: call eng.Tick first, or the picture shows the state before the change. Each Draw uses a
// new painter, so nothing is left over from the last one.
struct Scene2 {
    Engine eng{std::make_shared<ManualClock>()};
    GameObject* root = nullptr;
    Scene2() {
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
    }
    std::vector<uint8_t> Draw() {
        auto p = Painter::CreateOffscreen(540, 960);
        p->Clear(Color(0, 0, 0, 1));
        DrawUi(*p, Letterbox::Fit(540, 960));
        p->Present();
        return p->ReadPixels();
    }
};

TEST(UiRendererTest, AnimatorLookFadesAndParticlesShowAsDots) {
    Scene2 s;
    auto* box = GameObject::Create("Box", s.root);
    box->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
    box->AddComponent<Image>()->SetColor(Color(1, 1, 1, 1));
    // The alpha curve is 0 at both of its keys and the state loops, so the box stays hidden at
    // whatever time the picture is taken.
    auto controller = AnimatorController::FromJson(nlohmann::ordered_json::parse(R"({
        "states": [ { "name": "Hidden", "length": 1, "loop": true, "look": { "alpha": [[0, 0], [1, 0]] } } ] })"),
                                                   "test");
    ASSERT_NE(controller, nullptr);
    auto* anim = box->AddComponent<Animator>();
    anim->SetController(controller);
    s.eng.Tick(0.016);
    EXPECT_EQ(PixelAt(s.Draw(), 540, 270, 480)[0], 0) << "the state's alpha 0 hides the box";

    // Switching the animator off must also take back its alpha, or the box would stay invisible in
    // the second picture.
    anim->SetEnabled(false);
    auto* fx = GameObject::Create("Sparks", s.root);
    fx->AddComponent<RectTransform>();
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main().startSize = 40;
    ps->main().startColor = Color(1, 0.8f, 0, 1);
    ps->Play();
    // Thirty ticks make 0.48 seconds, time for the system to emit before its dots are looked at.
    for (int i = 0; i < 30; ++i) s.eng.Tick(0.016);
    ASSERT_FALSE(ps->LiveDots().empty());
    auto px = s.Draw();
    // The box spans 400 units, so 200 pixels: x 170 to 370 and y 380 to 580. The probe sits near
    // its top left corner, away from the middle where the sparks' object is.
    EXPECT_EQ(PixelAt(px, 540, 180, 380), (std::array<uint8_t, 4>{255, 255, 255, 255}))
        << "enabled again the box shows";
    int warm = 0;
    // The start colour is about (255, 204, 0). White fails the test on blue and black fails it on
    // red, so neither the box nor the background is counted.
    for (size_t i = 0; i + 3 < px.size(); i += 4) warm += px[i] > 200 && px[i + 2] < 60;
    EXPECT_GT(warm, 20) << "dots drawn";
}

}  // namespace

// A picture turned by a quarter turn is drawn turned (the software renderer draws a plain-looking
// quad as a copy, which lost the turn), and a turned circle stays round.
TEST(UiRendererTest, QuarterTurnedPicturesAndShapesKeepTheirTurn) {
    // The root is shared by the whole process, so it is kept here and restored at the end for the
    // tests that follow.
    const std::string savedRoot = Resources::Root();
    Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
    Engine eng(std::make_shared<ManualClock>());
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    // A half line, drawn from the centre to the bottom side, at each of the four turns; then a
    // circle turned once.
    for (int turn = 0; turn < 5; ++turn) {
        auto* go = GameObject::Create("Piece" + std::to_string(turn), root);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta({180, 180});
        // Pieces 180 wide on a pitch of 200 leave 20 units between them, so a probe 70 from a
        // centre stays within its own piece.
        rt->SetAnchoredPosition({-400.f + 200.f * static_cast<float>(turn), 0});
        rt->SetLocalEulerZ(turn == 4 ? 90.f : 90.f * static_cast<float>(turn));
        go->AddComponent<Image>()->SetSprite(
            Sprites::Load(turn == 4 ? "Sprites/Line/terminal" : "Sprites/Line/line_half"));
    }
    eng.Tick(0.016);
    auto painter = Painter::CreateOffscreen(1080, 1920);
    painter->Clear(Color(0, 0, 0, 1));
    DrawUi(*painter, Letterbox::Fit(1080, 1920));
    painter->Present();
    auto px = painter->ReadPixels();
    // Takes canvas units from the centre with y up. The target has the reference size, so the
    // scale is 1 and only the origin and the y direction change: (-400, -70) reads pixel (140,
    // 1030).
    auto lit = [&](float x, float y) { return PixelAt(px, 1080, int(540 + x), int(960 - y))[0] > 128; };
    struct Case {
        int turn;
        float dx, dy;  // a point on the line, from the piece's centre; y up
    };
    // Positive angles turn counter-clockwise, so the line's end goes from below to the right, then
    // up, then left. The dark probe (dy, -dx) is where the line lay one turn earlier: for turn 1
    // it is (0, -70), the place of the unturned line. A lost turn therefore fails both checks.
    for (const Case& c : {Case{0, 0, -70}, Case{1, 70, 0}, Case{2, 0, 70}, Case{3, -70, 0}}) {
        const float x0 = -400.f + 200.f * static_cast<float>(c.turn);
        EXPECT_TRUE(lit(x0 + c.dx, c.dy)) << "turn " << c.turn;
        // The quarter turn further on is empty.
        EXPECT_FALSE(lit(x0 + c.dy, -c.dx)) << "turn " << c.turn;
    }
    EXPECT_TRUE(lit(400, 0));
    // The point is about 120 from the centre, while a circle in a square of side 180 reaches only
    // 90, so a lit pixel here means the shape was drawn as its square.
    EXPECT_FALSE(lit(400 - 85, 85));  // a corner of the circle's square
    Resources::SetRoot(savedRoot);
}

// A picture whose object is scaled by -1 on an axis is drawn mirrored, not left out.
TEST(UiRendererTest, MirroredPicturesAreDrawn) {
    const std::string savedRoot = Resources::Root();
    Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
    Engine eng(std::make_shared<ManualClock>());
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    // The half line runs from the centre to the bottom side; mirrored upside down it runs up.
    struct Case {
        const char* name;
        Vector3 scale;
        float dy;  // where the line shows, from the piece's centre; y up
    } cases[] = {{"as it is", {1, 1, 1}, -70},
                 {"upside down", {1, -1, 1}, 70},
                 {"left to right", {-1, 1, 1}, -70},
                 {"both", {-1, -1, 1}, 70}};
    // The line lies on the piece's vertical axis, so mirroring left to right does not move it;
    // that case shows only that the picture is not dropped. A flip on one axis reverses the order
    // of the quad's corners, while a flip on both is the same as a half turn.
    for (int i = 0; i < 4; ++i) {
        auto* go = GameObject::Create("Piece" + std::to_string(i), root);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta({180, 180});
        rt->SetAnchoredPosition({-300.f + 200.f * static_cast<float>(i), 0});
        rt->SetLocalScale(cases[i].scale);
        go->AddComponent<Image>()->SetSprite(Sprites::Load("Sprites/Line/line_half"));
    }
    eng.Tick(0.016);
    auto painter = Painter::CreateOffscreen(1080, 1920);
    painter->Clear(Color(0, 0, 0, 1));
    DrawUi(*painter, Letterbox::Fit(1080, 1920));
    auto px = painter->ReadPixels();
    auto lit = [&](float x, float y) { return PixelAt(px, 1080, int(540 + x), int(960 - y))[0] > 128; };
    for (int i = 0; i < 4; ++i) {
        const float x0 = -300.f + 200.f * static_cast<float>(i);
        EXPECT_TRUE(lit(x0, cases[i].dy)) << cases[i].name;
        // The opposite side must stay dark, otherwise a picture drawn both ways, or a filled
        // square, would pass.
        EXPECT_FALSE(lit(x0, -cases[i].dy)) << cases[i].name;
    }
    Resources::SetRoot(savedRoot);
}
