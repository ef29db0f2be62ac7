// The recycling lists, scrolled by setting the content position (as a drag would) and
// ticking a frame, so the scroll view reports the move in its late update.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/widgets/DynamicScroll.h"
#include "framework/widgets/SuperScrollView.h"
#include "tests/support/ui/UIDriver.h"

namespace {

class DynamicScrollTest : public ::testing::Test {
protected:
    // A 500-tall viewport over a 1000-tall content with one row in it.
    void SetUp() override {
        engine::GameObject* view = ui.AddImage("Scroll", {0, 0}, {400, 500});
        engine::GameObject* contentGo = ui.Add("Content", {}, {400, 1000}, view);
        content = engine::RectTransform::Of(contentGo);
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        ui.Add("Row", {}, {400, 100}, contentGo);
        view->SetActive(false);
        scroll = view->AddComponent<DynamicScroll>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        scroll->SetInertia(false);
        view->SetActive(true);
    }

    void Init(int rows) {
        scroll->Init(rows, [this](int start, const std::vector<engine::GameObject*>& objs) {
            fills.push_back(start);
            objects = objs.size();
        });
        ui.Frame();
    }
    // Scrolls the content to `y` (0 is the top) and lets the list settle: one frame for the
    // move, one for the scroll view's report of a page jump it caused.
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        ui.Frame(2);
    }
    int ActiveRows() const {
        int n = 0;
        for (engine::GameObject* c : content->gameObject()->Children()) n += c->activeSelf();
        return n;
    }

    testsupport::UIDriver ui;
    DynamicScroll* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<int> fills;
    size_t objects = 0;
};

TEST_F(DynamicScrollTest, PageShiftsByHalfAPageThenByWhatIsLeft) {
    Init(23);
    EXPECT_EQ(fills, (std::vector<int>{0}));
    EXPECT_EQ(objects, 10u);
    EXPECT_EQ(ActiveRows(), 10);

    ScrollTo(499);
    EXPECT_EQ(scroll->process(), 0) << "not yet half the content";
    ScrollTo(500);
    EXPECT_EQ(scroll->process(), 5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    ScrollTo(600);
    EXPECT_EQ(scroll->process(), 10);
    ScrollTo(500);  // three rows left: less than half a page
    EXPECT_EQ(scroll->process(), 13);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000 * 0.3f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "only the scrolled axis moves";
    EXPECT_EQ(fills, (std::vector<int>{0, 5, 10, 13}));

    ScrollTo(700);  // the last page is shown: no fill, no jump
    EXPECT_EQ(scroll->process(), 13);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700);
    EXPECT_EQ(fills.size(), 4u);
}

// 20 rows on a 10-row page: the second half-page step lands exactly on the last page, so it
// is a whole step (content back at the top), not the shorter step of a nearly ended list.
TEST_F(DynamicScrollTest, AHalfPageStepThatEndsOnTheLastRowIsAWholeStep) {
    Init(20);
    ScrollTo(500);
    ASSERT_EQ(scroll->process(), 5);
    ScrollTo(500);
    EXPECT_EQ(scroll->process(), 10);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    EXPECT_EQ(fills, (std::vector<int>{0, 5, 10}));

    ScrollTo(500);  // rows 10 to 19 are shown: nothing further down
    EXPECT_EQ(scroll->process(), 10);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 500);
    EXPECT_EQ(fills.size(), 3u);
}

TEST_F(DynamicScrollTest, BackAtTheTopThePageMovesBackByAQuarter) {
    Init(23);
    ScrollTo(500);
    ScrollTo(500);
    ScrollTo(500);
    ASSERT_EQ(scroll->process(), 13);
    std::vector<int> starts;
    for (int i = 0; i < 6; ++i) {
        ScrollTo(0);
        starts.push_back(scroll->process());
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000 * 0.2f);
    }
    EXPECT_EQ(starts, (std::vector<int>{11, 9, 7, 5, 3, 1}));
    ScrollTo(0);  // start 1 is below a quarter page: straight to the top
    EXPECT_EQ(scroll->process(), 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    ScrollTo(-50);
    EXPECT_EQ(scroll->process(), 0);
    EXPECT_EQ(fills.back(), 0);
}

TEST_F(DynamicScrollTest, TheJumpOfAShiftDoesNotShiftBack) {
    Init(23);
    content->SetAnchoredPosition({0, 500});
    ui.Frame();
    ASSERT_EQ(scroll->process(), 5);
    ui.Frame(3);  // the content rests at the top of the new page
    EXPECT_EQ(scroll->process(), 5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    ScrollTo(100);
    ScrollTo(0);  // a real move to the top afterwards still goes back
    EXPECT_EQ(scroll->process(), 3);
}

TEST_F(DynamicScrollTest, ShortListsShowTheirRowsAndNeverShift) {
    struct Case {
        int rows, visible;
    };
    for (Case c : {Case{0, 1}, Case{4, 4}, Case{10, 10}}) {
        SCOPED_TRACE(c.rows);
        fills.clear();
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                           c.rows < 10 ? 400.f : 1000.f);
        Init(c.rows);
        EXPECT_EQ(fills, (std::vector<int>{0}));
        EXPECT_EQ(objects, static_cast<size_t>(c.visible));
        EXPECT_EQ(ActiveRows(), c.visible);
        EXPECT_EQ(scroll->maxProcess(), std::max(1, c.rows));
        ScrollTo(900);
        ScrollTo(-10);
        EXPECT_EQ(scroll->process(), 0);
        EXPECT_EQ(fills.size(), 1u);
    }
}

TEST_F(DynamicScrollTest, MovementsInTheInitFrameDoNotShift) {
    scroll->Init(23, [this](int start, const std::vector<engine::GameObject*>&) { fills.push_back(start); });
    content->SetAnchoredPosition({0, 600});
    ui.Frame();
    EXPECT_EQ(scroll->process(), 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "Init scrolls to the top at the end of its frame";
}

TEST_F(DynamicScrollTest, WatchedRowReportsWhetherItIsInViewUntilAShift) {
    Init(23);
    std::vector<bool> heard;
    engine::GameObject* row = content->gameObject()->GetChild(0);
    engine::RectTransform::Of(row)->SetAnchors({0.5f, 1}, {0.5f, 1});
    engine::RectTransform::Of(row)->SetAnchoredPosition({0, -50});
    scroll->SetListenObj(ui.Add("Elsewhere"), [&](bool v) { heard.push_back(v); });
    ScrollTo(10);
    EXPECT_TRUE(heard.empty()) << "only row objects of the page can be watched";

    scroll->SetListenObj(row, [&](bool v) { heard.push_back(v); });
    ScrollTo(20);   // the row's centre is 30 below the viewport's top edge
    ScrollTo(350);  // and now 300 above it
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    ScrollTo(500);  // a shift forgets the watched row
    ScrollTo(100);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(DynamicScrollTest, ADragGoesOnFromTheShiftedPosition) {
    Init(23);
    const engine::Vector2 start = ui.CenterOf("Scroll");
    ui.Press(start);
    for (int dy = 20; dy <= 560; dy += 60) ui.MoveTo(start + engine::Vector2{0, static_cast<float>(dy)});
    ASSERT_TRUE(scroll->isDraging());
    EXPECT_EQ(scroll->process(), 5);
    const float afterShift = content->anchoredPosition().y;
    EXPECT_LT(afterShift, 100);
    ui.MoveTo(start + engine::Vector2{0, 620});
    EXPECT_NEAR(content->anchoredPosition().y, afterShift + 60, 0.5f) << "the drag carries on from the jump";
    ui.Release(start + engine::Vector2{0, 620});
    EXPECT_FALSE(scroll->isDraging());
}

TEST(SuperScrollViewTest, RecyclesRowsAndNumbersThem) {
    testsupport::UIDriver ui;
    engine::GameObject* view = ui.AddImage("Scroll", {0, 0}, {400, 500});
    auto* rect = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* contentGo = ui.Add("Content", {}, {400, 100}, view);
    auto* content = engine::RectTransform::Of(contentGo);
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    rect->SetContent(content);
    rect->SetHorizontal(false);
    rect->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);

    engine::GameObject* prefab = engine::GameObject::CreateTemplate("Item");
    prefab->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 100});
    engine::GameObject* panel = engine::GameObject::Create("Panel", prefab);
    panel->AddComponent<engine::RectTransform>();
    engine::GameObject::Create("Text_rank", panel)->AddComponent<engine::Text>();

    auto* recycler = view->AddComponent<SuperScrollView>();
    recycler->itemPrefab = prefab;
    recycler->itemHeight = 100;
    recycler->maxItemCount = 5;
    recycler->datasNum = 20;
    ui.Frame();

    EXPECT_FLOAT_EQ(content->rect().height, 2000);
    ASSERT_EQ(recycler->itemList.size(), 6u);
    auto label = [](engine::GameObject* row) {
        return row->Find("Panel/Text_rank")->GetComponent<engine::Text>()->text();
    };
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* row = recycler->itemList[i].Get();
        EXPECT_EQ(row->name(), std::to_string(i));
        EXPECT_EQ(label(row), std::to_string(i));
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(row)->anchoredPosition().y, -100.f * i);
    }

    content->SetAnchoredPosition({0, 350});  // rows 0 to 2 scrolled past
    ui.Frame();
    EXPECT_EQ(recycler->firstIndex, 3);
    EXPECT_EQ(recycler->lastIndex, 8);
    engine::GameObject* last = recycler->itemList.back().Get();
    EXPECT_EQ(last->name(), "8");
    EXPECT_EQ(label(last), "8");
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(last)->anchoredPosition().y, -800);

    content->SetAnchoredPosition({0, 50});
    ui.Frame();
    EXPECT_EQ(recycler->firstIndex, 0);
    EXPECT_EQ(recycler->lastIndex, 5);
    engine::GameObject* first = recycler->itemList.front().Get();
    EXPECT_EQ(first->name(), "0");
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(first)->anchoredPosition().y, 0);

    content->SetAnchoredPosition({0, 5000});  // never past the last data row
    ui.Frame();
    EXPECT_EQ(recycler->lastIndex, 19);
    EXPECT_EQ(recycler->firstIndex, 14);
}

}  // namespace
