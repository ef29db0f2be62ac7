// Immediate-mode labels: stacked from the top in call order, wrapped to the width, empty lines
// take no room, and what does not fit is not shown.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GUILayout.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GUIStyle;

// A layout area of the given size on an object with no canvas above it. The engine is a member so
// that it exists before the constructor body creates objects, and it lives as long as the test
// uses gui, a plain pointer to a component on that object.
struct Area {
    engine::Engine eng{std::make_shared<engine::ManualClock>()};
    engine::GUILayoutArea* gui = nullptr;
    explicit Area(float width, float height) {
        auto* go = engine::GameObject::Create("Area");
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({width, height});
        gui = go->AddComponent<engine::GUILayoutArea>();
    }
};

TEST(GUILayoutTest, LabelsStackDownInCallOrderAndEmptyOnesTakeNoRoom) {
    Area area(600, 400);
    const GUIStyle red{30, {1, 0, 0, 1}};
    area.gui->Begin();
    area.gui->Label("first", red);
    area.gui->Label("", red);
    area.gui->Label("second", GUIStyle{20, {0, 0, 1, 1}});
    area.gui->End();
    // Read after End. The empty label is absent, so index 1 holds the third call.
    auto shown = area.gui->ShownLabels();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->text(), "first");
    EXPECT_EQ(shown[0]->fontSize(), 30);
    EXPECT_EQ(shown[0]->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(shown[1]->text(), "second");
    const auto* r0 = shown[0]->gameObject()->GetComponent<engine::RectTransform>();
    const auto* r1 = shown[1]->gameObject()->GetComponent<engine::RectTransform>();
    // y grows upwards, so the next label lies lower by the first one's height.
    EXPECT_FLOAT_EQ(r1->anchoredPosition().y, r0->anchoredPosition().y - r0->sizeDelta().y)
        << "the second starts where the first ends";

    // A new Begin and End pair replaces the two earlier labels with this one.
    area.gui->Begin();
    area.gui->Label("only", red);
    area.gui->End();
    ASSERT_EQ(area.gui->ShownLabels().size(), 1u) << "a frame shows exactly its own labels";
    EXPECT_EQ(area.gui->ShownLabels()[0]->text(), "only");
}

TEST(GUILayoutTest, ALongLineWrapsAndLinesPastTheBottomAreNotShown) {
    Area area(200, 100);
    const GUIStyle style{30, {1, 1, 1, 1}};
    area.gui->Begin();
    area.gui->Label("a line far too long for two hundred units of width", style);
    area.gui->Label("after", style);
    area.gui->Label("x", style);
    area.gui->End();
    auto shown = area.gui->ShownLabels();
    ASSERT_GE(shown.size(), 1u);
    // One row of size 30 is taken to stay under 45, so a greater height means at least two rows.
    EXPECT_GT(shown[0]->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().y, 30.f * 1.5f)
        << "wrapped to several rows";
    // Whether "after" fits below the wrapped text is left open; the last label must be gone either
    // way.
    EXPECT_LT(shown.size(), 3u) << "what does not fit is hidden";
    for (const auto* t : shown) EXPECT_NE(t->text(), "x");
}

}  // namespace
