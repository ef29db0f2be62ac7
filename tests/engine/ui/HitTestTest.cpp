#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;

namespace {

std::string HitName(UIDriver& ui, Vector2 screen) {
    GameObject* go = ui.HitAt(screen);
    return go ? go->name() : "-";
}

// Screen point of a position given from the screen's centre.
Vector2 At(float x, float y) {
    return {540 + x, 960 + y};
}

}  // namespace

// One screen with every kind of overlap; each case asks what a point hits.
TEST(HitTest, FrontMostTargetWinsByCanvasOrderSiblingOrderMasksAndGroups) {
    UIDriver ui;
    // Column 1 (x = -400): siblings overlap, the later one is in front; a child is in front of its parent.
    ui.AddImage("Back", Vector2{-400, 600}, {200, 200});
    ui.AddImage("Front", Vector2{-400, 600}, {100, 100});
    GameObject* parent = ui.AddImage("Parent", Vector2{-400, 200}, {200, 200});
    ui.AddImage("Child", {0, 0}, {80, 80}, parent);
    // A top image that is not a raycast target, an inactive one, a disabled graphic: all let the point
    // through.
    ui.AddImage("Under", Vector2{-400, -200}, {200, 200});
    ui.AddImage("NotTarget", Vector2{-400, -200}, {200, 200})->GetComponent<Image>()->SetRaycastTarget(false);
    ui.AddImage("Inactive", Vector2{-400, -200}, {200, 200})->SetActive(false);
    ui.AddImage("Disabled", Vector2{-400, -200}, {200, 200})->GetComponent<Image>()->SetEnabled(false);

    // Column 2 (x = 0): a mask clips its children's hits to its rectangle; so does a RectMask2D.
    GameObject* mask = ui.AddImage("Mask", Vector2{0, 600}, {200, 200});
    mask->AddComponent<Mask>()->SetShowMaskGraphic(false);
    ui.AddImage("Masked", {100, 0}, {160, 100}, mask);  // spills 80 past the mask's right edge
    GameObject* rectMask = ui.Add("RectMask", Vector2{0, 200}, {200, 200});
    rectMask->AddComponent<RectMask2D>();
    ui.AddImage("Clipped", {100, 0}, {160, 100}, rectMask);
    ui.AddImage("BelowClip", Vector2{160, 200}, {60, 60})->transform().SetSiblingIndex(0);

    // Column 2, lower: a group that blocks no raycasts; one below it that ignores it and blocks again.
    GameObject* group = ui.AddImage("Group", Vector2{0, -200}, {200, 200});
    group->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    ui.AddImage("InGroup", {-50, 0}, {80, 80}, group);
    GameObject* inner = ui.AddImage("Inner", {50, 0}, {80, 80}, group);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetIgnoreParentGroups(true);
    ui.AddImage("GroupBack", Vector2{0, -200}, {300, 300})->transform().SetSiblingIndex(0);

    // Column 3 (x = 400): a nested canvas with override sorting draws, and is hit, above later siblings.
    GameObject* popup = ui.AddImage("Popup", Vector2{400, 600}, {200, 200});
    auto* popupCanvas = popup->AddComponent<Canvas>();
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(10);
    ui.AddImage("LaterSibling", Vector2{400, 600}, {200, 200});
    // A nested canvas without override sorting stays in hierarchy order.
    GameObject* plain = ui.AddImage("Plain", Vector2{400, 200}, {200, 200});
    plain->AddComponent<Canvas>();
    ui.AddImage("AbovePlain", Vector2{400, 200}, {200, 200});
    // A disabled canvas component hides its tree from hits.
    ui.AddImage("UnderHidden", Vector2{400, -200}, {200, 200});
    GameObject* hidden = ui.AddImage("Hidden", Vector2{400, -200}, {200, 200});
    hidden->AddComponent<Canvas>()->SetEnabled(false);
    // A rotated square is hit inside its diamond, not at the corners of its bounds.
    ui.AddImage("Diamond", Vector2{400, -600}, {200, 200})->transform().SetLocalEulerZ(45);

    // A second root canvas with a higher order covers the first one at the bottom-left.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<RectTransform>();
    overlay->AddComponent<Canvas>()->SetSortingOrder(1);
    ui.AddImage("OverlayBox", Vector2{-400, -600}, {100, 100}, overlay);
    ui.AddImage("BaseBox", Vector2{-400, -600}, {200, 200});

    struct Case {
        Vector2 point;
        const char* expected;
    };
    const Case cases[] = {
        {At(-400, 600), "Front"},     {At(-480, 600), "Back"},        {At(-400, 200), "Child"},
        {At(-480, 200), "Parent"},    {At(-400, -200), "Under"},      {At(60, 600), "Masked"},
        {At(120, 600), "-"},          {At(60, 200), "Clipped"},       {At(150, 200), "BelowClip"},
        {At(-50, -200), "GroupBack"}, {At(50, -200), "Inner"},        {At(400, 600), "Popup"},
        {At(400, 200), "AbovePlain"}, {At(400, -200), "UnderHidden"}, {At(400, -600), "Diamond"},
        {At(480, -680), "-"},         {At(-400, -600), "OverlayBox"}, {At(-480, -600), "BaseBox"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(HitName(ui, c.point), c.expected);
    }

    // Sibling order changes are seen at once.
    ui.Find("Back")->SetSiblingIndex(ui.Find("Front")->GetSiblingIndex());
    EXPECT_EQ(HitName(ui, At(-400, 600)), "Back");
    // Raising the plain canvas's order does nothing until it overrides sorting.
    plain->GetComponent<Canvas>()->SetSortingOrder(50);
    EXPECT_EQ(HitName(ui, At(400, 200)), "AbovePlain");
    plain->GetComponent<Canvas>()->SetOverrideSorting(true);
    EXPECT_EQ(HitName(ui, At(400, 200)), "Plain");
}

TEST(HitTest, RaycastAllListsEveryTargetFrontFirst) {
    UIDriver ui;
    ui.AddImage("A", {}, {300, 300});
    GameObject* b = ui.AddImage("B", {}, {200, 200});
    ui.AddImage("C", {}, {100, 100}, b);
    ui.AddImage("Elsewhere", {400, 0}, {100, 100});
    std::vector<RaycastResult> hits;
    UISystem::Get().RaycastAll(At(0, 0), hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_EQ(hits[2].index, 2);
}
