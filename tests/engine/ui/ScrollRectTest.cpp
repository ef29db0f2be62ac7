#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;

namespace {

// A 400x400 vertical list whose content is 1200 high, anchored at the top.
struct List {
    UIDriver ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    List(ScrollRect::MovementType type = ScrollRect::MovementType::Clamped, bool inertia = false) {
        GameObject* view = ui.AddImage("Scroll View", {}, {400, 400});
        GameObject* viewport = ui.Add("Viewport", {}, {}, view);
        RectTransform::Of(viewport)->SetAnchors({0, 0}, {1, 1});
        RectTransform::Of(viewport)->SetSizeDelta({0, 0});
        viewport->AddComponent<RectMask2D>();
        GameObject* c = ui.Add("Content", {}, {0, 1200}, viewport);
        content = RectTransform::Of(c);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        GameObject* row = ui.AddImage("Row", {0, -100}, {400, 200}, c);
        RectTransform::Of(row)->SetAnchors({0.5f, 1}, {0.5f, 1});
        button = row->AddComponent<Button>();
        button->onClick().AddListener([this] { ++clicks; });
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(RectTransform::Of(viewport));
        scroll->SetHorizontal(false);
        scroll->SetMovementType(type);
        scroll->SetInertia(inertia);
        ui.Frame();
    }
    float y() const { return content->anchoredPosition().y; }
};

}  // namespace

TEST(ScrollRect, NormalisedPositionMapsTheHiddenLengthFromBottomToTop) {
    List l;
    EXPECT_FLOAT_EQ(l.scroll->verticalNormalizedPosition(), 1);  // at the top
    struct Case {
        float normalized, contentY;
    };
    for (Case c : {Case{0, 800}, Case{0.5f, 400}, Case{0.25f, 600}, Case{1, 0}}) {
        SCOPED_TRACE(c.normalized);
        l.scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(l.y(), c.contentY, 1e-3f);
        EXPECT_NEAR(l.scroll->verticalNormalizedPosition(), c.normalized, 1e-5f);
    }
    // Content no taller than the view cannot scroll away from its place.
    l.content->SetSizeDelta({0, 300});
    l.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(l.y(), 0, 1e-3f);
    l.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(l.y(), 0, 1e-3f);
}

TEST(ScrollRect, TheContentFollowsTheFingerAndStopsAtItsEdgesWhenClamped) {
    List l;
    std::vector<Vector2> changes;
    l.scroll->onValueChanged().AddListener([&](Vector2 v) { changes.push_back(v); });
    Vector2 start = l.ui.CenterOf("Scroll View");
    l.ui.Press(start);
    l.ui.MoveTo(start + Vector2{30, 20});  // past the threshold: the drag begins here
    // 300 further up, and sideways, which a vertical list ignores; the content moves as far
    // as the finger did since the drag began.
    l.ui.MoveTo(start + Vector2{60, 320});
    EXPECT_NEAR(l.y(), 300, 1e-3f);
    EXPECT_NEAR(l.content->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(l.scroll->verticalNormalizedPosition(), 1 - 300.f / 800, 1e-4f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 1 - 300.f / 800, 1e-4f);
    l.ui.MoveTo(start + Vector2{0, 2000});  // far past the bottom of the content
    EXPECT_NEAR(l.y(), 800, 1e-3f);
    l.ui.Release(start + Vector2{0, 2000});
    l.ui.Frame(10);
    EXPECT_NEAR(l.y(), 800, 1e-3f);
    EXPECT_FALSE(l.scroll->dragging());
}

TEST(ScrollRect, AnElasticListSpringsBackAndInertiaCarriesAFling) {
    List elastic(ScrollRect::MovementType::Elastic);
    Vector2 start = elastic.ui.CenterOf("Scroll View");
    elastic.ui.Drag({start, start + Vector2{0, -300}}, 10);  // pull down past the top
    float pulled = elastic.y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -300);  // resisted: less than the finger moved
    elastic.ui.Seconds(1.5);
    EXPECT_NEAR(elastic.y(), 0, 0.5f);

    List fling(ScrollRect::MovementType::Clamped, true);
    start = fling.ui.CenterOf("Scroll View");
    fling.ui.Swipe(start, start + Vector2{0, 200}, 0.1);
    float released = fling.y();
    EXPECT_GT(fling.scroll->velocity().y, 0);
    fling.ui.Frame(5);
    EXPECT_GT(fling.y(), released);  // still gliding
    fling.ui.Seconds(5);
    EXPECT_EQ(fling.scroll->velocity().y, 0);
    EXPECT_LE(fling.y(), 800 + 1e-3f);
}

TEST(ScrollRect, ATapOnARowClicksItButADragOfTheListDoesNot) {
    List l;
    EXPECT_TRUE(l.ui.Tap("Scroll View/Viewport/Content/Row"));
    EXPECT_EQ(l.clicks, 1);
    Vector2 row = l.ui.CenterOf("Scroll View/Viewport/Content/Row");
    l.ui.Drag({row, row + Vector2{0, 60}, row}, 3);  // up and back: over the row at release, but dragged
    EXPECT_EQ(l.clicks, 1);
    // A row scrolled out of the viewport cannot be tapped where it would be.
    l.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NE(l.ui.HitAt(l.ui.CenterOf("Scroll View/Viewport/Content/Row")),
              l.ui.Find("Scroll View/Viewport/Content/Row"));
}

TEST(ScrollRect, TheMouseWheelScrollsTheListUnderTheMouse) {
    List l;
    InputBackend::MouseMove(l.ui.CenterOf("Scroll View"));
    InputBackend::Scroll({0, -120});  // towards the player: further down the list
    l.ui.Frame();
    EXPECT_NEAR(l.y(), 120, 1e-3f);
    InputBackend::Scroll({0, 500});
    l.ui.Frame();
    EXPECT_NEAR(l.y(), 0, 1e-3f);       // clamped at the top
    InputBackend::MouseMove({10, 10});  // not over the list
    InputBackend::Scroll({0, -120});
    l.ui.Frame();
    EXPECT_NEAR(l.y(), 0, 1e-3f);
}
