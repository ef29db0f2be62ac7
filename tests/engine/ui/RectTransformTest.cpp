#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;

namespace {

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

// The screen is 1080x1920 and the root canvas covers it: (0,0) bottom-left.
TEST(RectTransform, AnchorsPivotAndSizeGiveTheWorldRectangle) {
    UIDriver ui;
    auto* panel = RectTransform::Of(ui.Add("Panel", {100, 50}, {400, 200}));
    ExpectRect(panel->worldRect(), 540 + 100 - 200, 960 + 50 - 100, 400, 200);

    auto* stretched = RectTransform::Of(ui.Add("Stretched", {}, {}, panel->gameObject()));
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetSizeDelta({-20, -40});
    ExpectRect(stretched->rect(), -190, -80, 380, 160);

    auto* corner = RectTransform::Of(ui.Add("Corner", {}, {50, 50}, panel->gameObject()));
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-10, -10});
    Rect pw = panel->worldRect();
    ExpectRect(corner->worldRect(), pw.xMax() - 60, pw.yMax() - 60, 50, 50);

    // The parent grows: the stretched child grows with it, the corner child follows its corner.
    panel->SetSizeDelta({600, 300});
    ExpectRect(stretched->rect(), -290, -130, 580, 260);
    pw = panel->worldRect();
    ExpectRect(corner->worldRect(), pw.xMax() - 60, pw.yMax() - 60, 50, 50);
    ExpectNear(corner->anchoredPosition(), {-10, -10});

    // Pivot changes keep the anchored position: the rectangle moves around the pivot.
    corner->SetPivot({0, 0});
    ExpectRect(corner->worldRect(), pw.xMax() - 10, pw.yMax() - 10, 50, 50);
}

TEST(RectTransform, LocalPositionAndAnchoredPositionStayInStep) {
    UIDriver ui;
    auto* panel = RectTransform::Of(ui.Add("Panel", {}, {400, 200}));
    auto* child = RectTransform::Of(ui.Add("Child", {}, {20, 20}, panel->gameObject()));
    child->SetAnchors({0, 0}, {0, 0});
    child->SetAnchoredPosition({30, 40});
    // The pivot sits 30,40 in from the parent's lower-left corner (-200,-100).
    Vector3 lp = child->gameObject()->transform().localPosition();
    EXPECT_FLOAT_EQ(lp.x, -170);
    EXPECT_FLOAT_EQ(lp.y, -60);
    // Code (or a tween) that moves the Transform moves the anchored position.
    child->gameObject()->transform().SetLocalPosition({0, 0, 0});
    ExpectNear(child->anchoredPosition(), {200, 100});
    EXPECT_EQ(child->offsetMin().x, 190);
    child->SetOffsetMax({220, 130});
    ExpectNear(child->sizeDelta(), {30, 40});
}

TEST(RectTransform, EdgeInsetsAndSizesWithCurrentAnchors) {
    UIDriver ui;
    auto* panel = RectTransform::Of(ui.Add("Panel", {}, {400, 200}));
    auto* child = RectTransform::Of(ui.Add("Child", {}, {20, 20}, panel->gameObject()));
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 25, 70);
    Rect pw = panel->worldRect();
    ExpectRect(child->worldRect(), pw.xMin() + 25, pw.yMax() - 65, 70, 50);

    child->SetAnchors({0, 0}, {0.5f, 1});
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(child->rect().width, 300);
    EXPECT_FLOAT_EQ(child->sizeDelta().x, 100);
}

TEST(RectTransform, RotationAndScaleReachTheWorldCorners) {
    UIDriver ui;
    auto* panel = RectTransform::Of(ui.Add("Panel", {}, {200, 100}));
    panel->SetLocalEulerZ(90);
    panel->SetLocalScale({2, 2, 1});
    auto* child = RectTransform::Of(ui.Add("Child", {50, 0}, {10, 10}, panel->gameObject()));
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    // 50 to the right in the panel is 100 up on screen once turned and doubled.
    Vector3 c = child->worldCenter();
    EXPECT_NEAR(c.x, 540, 1e-3f);
    EXPECT_NEAR(c.y, 1060, 1e-3f);
    // Bottom-left of the child ends up bottom-right on screen.
    EXPECT_NEAR(corners[0].x, 550, 1e-3f);
    EXPECT_NEAR(corners[0].y, 1050, 1e-3f);
}

TEST(RectTransform, ScreenAndLocalPointsConvertBothWays) {
    UIDriver ui;
    auto* a = RectTransform::Of(ui.Add("A", {-200, 300}, {300, 300}));
    a->SetLocalEulerZ(30);
    a->SetLocalScale({1.5f, 0.5f, 1});
    auto* b = RectTransform::Of(ui.Add("B", {250, -400}, {100, 100}));

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(a, {540 - 200, 960 + 300}, local));
    ExpectNear(local, {0, 0});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(b, {540 + 260, 960 - 380}, local));
    ExpectNear(local, {10, 20});

    // A point of A's rectangle, seen from B, and back.
    Vector2 inB, back;
    ASSERT_TRUE(RectTransformUtility::LocalPointToLocalPoint(a, {40, -20}, b, inB));
    ASSERT_TRUE(RectTransformUtility::LocalPointToLocalPoint(b, inB, a, back));
    ExpectNear(back, {40, -20});

    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(b, {540 + 290, 960 - 400}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(b, {540 + 310, 960 - 400}));

    // A zero scale cannot be inverted: the conversion says so instead of dividing by zero.
    a->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(a, {100, 100}, local));
}

TEST(RectTransform, RootCanvasCoversTheScreenAtItsScaleFactor) {
    UIDriver ui;
    auto* canvas = ui.canvas()->GetComponent<Canvas>();
    auto* rt = RectTransform::Of(ui.canvas());
    ExpectRect(rt->worldRect(), 0, 0, 1080, 1920);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);

    struct Case {
        int w, h;
        float match;
        float scale;
        Vector2 canvasSize;
    };
    const Case cases[] = {
        {540, 960, 0, 0.5f, {1080, 1920}},  // half size: everything halves
        {1080, 2160, 0, 1, {1080, 2160}},   // taller screen, width matched: more room at the top and bottom
        {1080, 2160, 1, 1.125f, {960, 1920}},  // height matched instead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ui.canvas()->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
        Screen::SetResolution(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(rt->rect().width, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(rt->rect().height, c.canvasSize.y, 1e-2f);
        ExpectRect(rt->worldRect(), 0, 0, static_cast<float>(c.w), static_cast<float>(c.h));
    }
}

TEST(RectTransform, ReparentKeepsTheWorldPositionAndInstantiateTheAnchoredOne) {
    UIDriver ui;
    auto* small = RectTransform::Of(ui.Add("Small", {-300, 0}, {200, 200}));
    auto* big = RectTransform::Of(ui.Add("Big", {200, 0}, {600, 600}));
    auto* item = RectTransform::Of(ui.Add("Item", {}, {40, 40}, small->gameObject()));
    item->SetAnchors({1, 1}, {1, 1});
    item->SetAnchoredPosition({-20, -20});
    Rect before = item->worldRect();

    item->gameObject()->SetParent(big->gameObject(), true);
    ExpectRect(item->worldRect(), before.x, before.y, before.width, before.height);
    // Re-anchored where it stands: item centre (320,1040) from the big panel's corner (1040,1260).
    ExpectNear(item->anchoredPosition(), {-720, -220}, 1e-2f);

    // A copy placed under the big panel keeps its anchored position instead.
    item->gameObject()->SetParent(small->gameObject(), true);
    GameObject* copy = GameObject::Instantiate(item->gameObject(), big->gameObject());
    auto* crt = RectTransform::Of(copy);
    ExpectNear(crt->anchoredPosition(), {-20, -20});
    Rect bw = big->worldRect();
    ExpectRect(crt->worldRect(), bw.xMax() - 40, bw.yMax() - 40, 40, 40);
}

// Stretched anchors with a pivot whose x and y differ: the stretched axis still spans the
// parent, the other sits at its anchor by the pivot of its own axis, also after the parent
// changes size.
TEST(RectTransform, StretchedAnchorsFillTheParentWhateverThePivot) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        // From the parent's lower-left corner, with the parent 400x300, then 600x800.
        Rect small, large;
    };
    // Stretched vertically (v), horizontally (h) or both ways.
    const Case cases[] = {
        {"v, left, top-left", {0, 0}, {0, 1}, {0, 1}, {50, 0}, {0, 0, 50, 300}, {0, 0, 50, 800}},
        {"v, right, bottom-right", {1, 0}, {1, 1}, {1, 0}, {50, 0}, {350, 0, 50, 300}, {550, 0, 50, 800}},
        {"v, short, top-left", {.5f, 0}, {.5f, 1}, {0, 1}, {50, -20}, {200, 20, 50, 280}, {300, 20, 50, 780}},
        {"h, top, top-left", {0, 1}, {1, 1}, {0, 1}, {0, 50}, {0, 250, 400, 50}, {0, 750, 600, 50}},
        {"both, top-left", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0, 400, 300}, {0, 0, 600, 800}},
        {"both, (0.2, 0.9)", {0, 0}, {1, 1}, {.2f, .9f}, {0, 0}, {0, 0, 400, 300}, {0, 0, 600, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIDriver ui;
        auto* panel = RectTransform::Of(ui.Add("Panel", {100, -50}, {400, 300}));
        auto* child = RectTransform::Of(ui.Add("Child", {}, {10, 10}, panel->gameObject()));
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition({0, 0});
        for (const auto& [size, e] :
             {std::pair{Vector2{400, 300}, c.small}, std::pair{Vector2{600, 800}, c.large}}) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
            panel->SetSizeDelta(size);
            const Rect p = panel->worldRect();
            ExpectRect(child->worldRect(), p.x + e.x, p.y + e.y, e.width, e.height);
            ExpectNear(child->anchoredPosition(), {0, 0});
        }
    }
}
