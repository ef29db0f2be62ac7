// The lamps mode plugged in by its own register function: a layout names its row, taps play.
#include <gtest/gtest.h>

#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Layouts.h"
#include "tests/modes/testmodes/lamps/LampsRowView.h"
#include "tests/modes/testmodes/lamps/RegisterLampsMode.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UIDriver.h"

using namespace testmodes::lamps;

namespace {

// The order of "lamps" sets the press index, so L0 is lamp 0. The buttons are 200 wide and placed
// 300 apart, so they do not overlap.
const char* kRow = R"({
  "name": "Lamps", "rect": { "size": [900, 300] },
  "components": [ { "type": "LampsRowView", "lamps": ["L0", "L1", "L2"] } ],
  "children": [
    { "name": "L0", "rect": { "anchoredPosition": [-300, 0], "size": [200, 200] },
      "components": [ { "type": "Image" }, { "type": "Button" } ] },
    { "name": "L1", "rect": { "size": [200, 200] }, "components": [ { "type": "Image" }, { "type": "Button" } ] },
    { "name": "L2", "rect": { "anchoredPosition": [300, 0], "size": [200, 200] },
      "components": [ { "type": "Image" }, { "type": "Button" } ] } ]
})";

TEST(LampsModeTest, ItsRegisterFunctionPlugsTheRowIntoLayouts) {
    testsupport::UIDriver ui;
    // Must run before Build, because the layout names the "LampsRowView" type.
    RegisterLampsMode();
    testsupport::LogCapture log;
    engine::GameObject* tpl = engine::Layouts::Build(nlohmann::ordered_json::parse(kRow), "test/Lamps");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    engine::GameObject* copy = engine::GameObject::Instantiate(tpl, ui.canvas());
    auto* view = copy->GetComponent<LampsRowView>();
    ASSERT_EQ(view->lamps.size(), 3u);
    EXPECT_EQ(view->lamps[2]->gameObject(), copy->Find("L2")) << "the copy's own lamps";
    std::string error;
    // "01" is a valid level for the parser, so the refusal comes from the view's size check.
    EXPECT_FALSE(view->StartLevel(*ParseLampsLevel("01", error))) << "two lamps for a row of three";
    // row() is null until a level is accepted, so the test stops here if this one is not.
    ASSERT_TRUE(view->StartLevel(*ParseLampsLevel("010", error)));
    ui.Frame();
    // Lamp 0 has a neighbour on one side only, so lamp 2 stays dark and the row is not yet solved.
    EXPECT_TRUE(ui.Tap("Lamps(Clone)/L0"));  // 010 -> 100
    EXPECT_TRUE(view->row()->Lit(0));
    EXPECT_FALSE(view->row()->Lit(1));
    EXPECT_FALSE(view->row()->Solved());
    ui.Tap("Lamps(Clone)/L2");  // 100 -> 111
    EXPECT_TRUE(view->row()->Solved());
    // An applied press on the middle lamp would flip all three, 111 -> 000, and the check below
    // would fail.
    ui.Tap("Lamps(Clone)/L1");  // a solved row takes no more presses
    EXPECT_TRUE(view->row()->Solved());
}

}  // namespace
