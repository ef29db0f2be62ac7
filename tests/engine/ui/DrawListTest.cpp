/*
 * Builds one small canvas tree, runs a frame, and checks the flat list that
 * UISystem::CollectDrawables makes from it: order, rectangles, clipping, colour and sorting. The
 * list is then collected again after two components change, with no frame in between, to show that
 * it follows the current state. Items are looked up by object name, so the names in the tree must
 * differ.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;

namespace {
std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(i.gameObject->name());
    return out;
}
// Null when no item has the name. The result points into the vector passed in, so it must not be
// used once that vector is reassigned.
const DrawItem* Item(const std::vector<DrawItem>& items, const std::string& name) {
    for (auto& i : items)
        if (i.gameObject->name() == name) return &i;
    return nullptr;
}
}  // namespace

TEST(DrawList, GraphicsAreListedBackToFrontWithRectsClipsAndColours) {
    UIDriver ui;
    GameObject* panel = ui.AddImage("Panel", {0, 0}, {600, 600});
    panel->AddComponent<Mask>();
    ui.AddImage("Inside", {250, 0}, {200, 100}, panel);  // spills past the panel's right edge
    GameObject* faded = ui.AddImage("Faded", {-200, 0}, {100, 100}, panel);
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    faded->GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    GameObject* label = ui.Add("Label", {0, 400}, {300, 60});
    label->AddComponent<Text>()->SetText("Hi");
    // Popup is added before Last yet comes after it in the list, because its overriding order of 3
    // outranks the hierarchy.
    GameObject* popup = ui.AddImage("Popup", {0, -500}, {100, 100});
    auto* pc = popup->AddComponent<Canvas>();
    pc->SetOverrideSorting(true);
    pc->SetSortingOrder(3);
    ui.AddImage("Last", {0, -700}, {100, 100});
    ui.AddImage("Gone", {}, {10, 10})->SetActive(false);
    ui.Frame();

    auto items = UISystem::Get().CollectDrawables();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Panel", "Inside", "Faded", "Label", "Last", "Popup"}));
    const DrawItem* inside = Item(items, "Inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->kind, DrawItem::Kind::Image);
    // The centre, x = 540 + 250 = 790, less half the width gives 690. Bounds stay unclipped: the
    // right edge, 890, passes the panel's 840.
    EXPECT_EQ(inside->bounds, (Rect{540 + 150, 960 - 50, 200, 100}));
    EXPECT_TRUE(inside->clipped);
    EXPECT_EQ(inside->clipRect, (Rect{240, 660, 600, 600}));
    EXPECT_FALSE(Item(items, "Panel")->clipped);  // a mask does not clip itself
    const DrawItem* f = Item(items, "Faded");
    EXPECT_FLOAT_EQ(f->groupAlpha, 0.5f);
    // The graphic's own alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(f->color.a, 0.4f);
    EXPECT_EQ(Item(items, "Label")->kind, DrawItem::Kind::Text);
    EXPECT_EQ(Item(items, "Label")->text->text(), "Hi");
    EXPECT_EQ(Item(items, "Popup")->sortingOrder, 3);
    // Five items come before Popup in the list.
    EXPECT_EQ(Item(items, "Popup")->depth, 5);
    // The world mesh is the graphic's triangles on screen, with the final colours.
    UIMesh m = f->WorldMesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.vertices[0].position, (Vector2{540 - 250, 960 - 50}));
    EXPECT_FLOAT_EQ(m.vertices[0].color.a, 0.4f);

    // A mask that hides its own graphic still clips; a disabled canvas hides its tree.
    panel->GetComponent<Mask>()->SetShowMaskGraphic(false);
    pc->SetEnabled(false);
    items = UISystem::Get().CollectDrawables();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Inside", "Faded", "Label", "Last"}));
}
