/*
 * Checks the sizes and positions that layout groups, layout elements and content size fitters give
 * to UI objects. Each test builds its own small scene through a UIDriver, sets up the components,
 * runs a frame and then compares rectangles. Changing a setting is followed by another frame
 * before the next comparison, because the expectations describe the state after layout has run.
 * Most positions go through one helper that measures from the parent's top-left corner, so padding
 * and spacing can be read straight off the expected numbers.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;

namespace {

// A child's rectangle relative to the parent's top-left corner, y growing downwards:
// {left, top, width, height}.
Rect Placed(GameObject* parent, GameObject* child) {
    Rect p = RectTransform::Of(parent)->worldRect();
    Rect c = RectTransform::Of(child)->worldRect();
    // World y grows upwards, so the distance from the top is the difference of the two upper
    // edges, not of the y values.
    return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
}

// Children are created in the order of their sizes and returned in that order, so index i is the
// object named "C" plus i and the i-th in the layout.
std::vector<GameObject*> AddChildren(UIDriver& ui, GameObject* parent, std::vector<Vector2> sizes) {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < sizes.size(); ++i)
        out.push_back(ui.AddImage("C" + std::to_string(i), {}, sizes[i], parent));
    return out;
}

}  // namespace

TEST(LayoutGroups, AVerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
    UIDriver ui;
    GameObject* box = ui.Add("Box", {}, {400, 400});
    auto* g = box->AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom: the 400x400 box keeps an inner area of 370x330.
    g->SetPadding({10, 20, 30, 40});
    g->SetSpacing(5);
    g->SetChildForceExpandHeight(false);
    g->SetChildForceExpandWidth(false);
    auto kids = AddChildren(ui, box, {{100, 50}, {120, 60}});
    ui.Frame();
    EXPECT_EQ(Placed(box, kids[0]), (Rect{10, 30, 100, 50}));
    // Top is 30 padding + 50 for the first child + 5 spacing = 85.
    EXPECT_EQ(Placed(box, kids[1]), (Rect{10, 85, 120, 60}));

    // Centred alignment: the stack sits in the middle of the inner area.
    g->SetChildAlignment(TextAnchor::MiddleCenter);
    ui.Frame();
    // inner width 370, height 330, stack 115 high: starts 30 + (330 - 115) / 2 from the top.
    EXPECT_EQ(Placed(box, kids[0]), (Rect{10 + (370 - 100) / 2.f, 30 + 107.5f, 100, 50}));

    // Controlling the children's width stretches them to the inner width.
    g->SetChildControlWidth(true);
    g->SetChildForceExpandWidth(true);
    ui.Frame();
    EXPECT_FLOAT_EQ(Placed(box, kids[1]).width, 370);
}

TEST(LayoutGroups, AHorizontalGroupSharesSpareWidthByFlexibleSize) {
    UIDriver ui;
    GameObject* bar = ui.Add("Bar", {}, {600, 100});
    auto* g = bar->AddComponent<HorizontalLayoutGroup>();
    g->SetChildControlWidth(true);
    g->SetChildControlHeight(true);
    g->SetSpacing(0);
    auto kids = AddChildren(ui, bar, {{10, 10}, {10, 10}, {10, 10}});
    // The first wants 100 and takes no spare; the others split the rest equally.
    auto* e = kids[0]->AddComponent<LayoutElement>();
    e->SetPreferredWidth(100);
    e->SetFlexibleWidth(0);
    // With expansion off, the flexible widths alone decide who gets the spare room: 600 - 100
    // leaves 500, which 1:1 splits into 250 each, so the last child starts at 350.
    g->SetChildForceExpandWidth(false);
    kids[1]->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    kids[2]->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    ui.Frame();
    EXPECT_EQ(Placed(bar, kids[0]), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(Placed(bar, kids[1]), (Rect{100, 0, 250, 100}));
    EXPECT_EQ(Placed(bar, kids[2]), (Rect{350, 0, 250, 100}));

    // A child that ignores layout keeps its own place; an inactive one takes no room.
    kids[1]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // Only the third child still takes part, so its single flexible share covers the full 600.
    kids[0]->SetActive(false);
    ui.Frame();
    EXPECT_EQ(Placed(bar, kids[2]), (Rect{0, 0, 600, 100}));
}

TEST(LayoutGroups, AGridFillsRowsFromTheStartCornerWithAFixedColumnCount) {
    UIDriver ui;
    GameObject* grid = ui.Add("Grid", {}, {600, 600});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 80});
    g->SetSpacing({10, 20});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(3);
    g->SetPadding({5, 0, 7, 0});
    // Seven children in three columns make rows of 3, 3 and 1. Their own 1x1 size must not show up
    // in the result, since the grid imposes the cell size.
    auto kids = AddChildren(ui, grid, std::vector<Vector2>(7, Vector2{1, 1}));
    ui.Frame();
    struct Case {
        int child;
        float left, top;
    };
    // One column is 100 + 10 = 110 further right, one row 80 + 20 = 100 further down. Child 6 is
    // alone in the third row: left 5, top 7 + 2 * 100 = 207.
    for (const Case& c :
         {Case{0, 5, 7}, Case{1, 115, 7}, Case{2, 225, 7}, Case{3, 5, 107}, Case{6, 5, 207}}) {
        SCOPED_TRACE(c.child);
        EXPECT_EQ(Placed(grid, kids[c.child]), (Rect{c.left, c.top, 100, 80}));
    }
    // From the upper-right corner the columns run the other way.
    g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    ui.Frame();
    // The first child takes the third column, 5 + 2 * 110 = 225. The block of columns itself stays
    // at the left padding instead of moving to the grid's right edge.
    EXPECT_EQ(Placed(grid, kids[0]), (Rect{225, 7, 100, 80}));
    EXPECT_FLOAT_EQ(g->preferredHeight(), 7 + 3 * 80 + 2 * 20);
}

TEST(LayoutGroups, AFitterSizesTheContentToItsGroupAndToItsText) {
    UIDriver ui;
    GameObject* content = ui.Add("Content", {}, {300, 10});
    auto* g = content->AddComponent<VerticalLayoutGroup>();
    g->SetPadding({0, 0, 10, 10});
    g->SetSpacing(4);
    g->SetChildForceExpandHeight(false);
    auto* fit = content->AddComponent<ContentSizeFitter>();
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    AddChildren(ui, content, {{300, 100}, {300, 100}, {300, 100}});
    ui.Frame();
    // Top padding, three children of 100, two gaps of 4 and bottom padding: 328 replaces the
    // initial height of 10.
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->rect().height, 10 + 300 + 8 + 10);

    GameObject* label = ui.Add("Label", {}, {10, 10});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("Hello");
    auto* lf = label->AddComponent<ContentSizeFitter>();
    lf->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    lf->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ui.Frame();
    EXPECT_EQ(RectTransform::Of(label)->size(), (Vector2{100, 50}));
}

TEST(LayoutGroups, ADisabledGroupLeavesChildrenWhereTheyAreUntilItIsBack) {
    UIDriver ui;
    GameObject* box = ui.Add("Box", {}, {400, 400});
    box->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    auto kids = AddChildren(ui, box, {{100, 100}, {100, 100}});
    ui.Frame();
    Rect laidOut = Placed(box, kids[0]);
    box->GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
    RectTransform::Of(kids[0])->SetAnchoredPosition({300, -300});  // borrowed by a tutorial overlay
    // Several frames, so that a layout pass arriving late would also be noticed.
    ui.Frame(3);
    EXPECT_NE(Placed(box, kids[0]), laidOut);
    // Nothing else is touched here: enabling the group must by itself bring the moved child back.
    box->GetComponent<VerticalLayoutGroup>()->SetEnabled(true);
    ui.Frame();
    EXPECT_EQ(Placed(box, kids[0]), laidOut);
}
