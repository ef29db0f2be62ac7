#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

// A child without a position sits at anchored (0, 0), also under a parent whose
// pivot is not its centre (a button pinned by its bottom edge, with a label).
TEST(LayoutPositionTest, UnsetPositionIsAnchoredAtZeroWhateverTheParentsPivot) {
    Engine eng(std::make_shared<ManualClock>());
    auto layout = nlohmann::ordered_json::parse(R"({
      "name": "Button", "rect": { "anchor": [0.5, 0], "pivot": [0.5, 0], "size": [320, 130] },
      "children": [ { "name": "Label", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ]
    })");
    GameObject* button = Layouts::Build(layout, "test");
    ASSERT_NE(button, nullptr);
    auto* label = RectTransform::Of(button->Find("Label"));
    EXPECT_EQ(label->anchoredPosition(), (Vector2{0, 0}));
    Vector3 b[4], l[4];
    RectTransform::Of(button)->GetWorldCorners(b);
    label->GetWorldCorners(l);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(l[i].x, b[i].x);
        EXPECT_FLOAT_EQ(l[i].y, b[i].y);
    }
}
