// The tally mode plugged in by its own register function: a layout names its board, taps play.
#include <gtest/gtest.h>

#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Layouts.h"
#include "tests/modes/testmodes/tally/RegisterTallyMode.h"
#include "tests/modes/testmodes/tally/TallyBoardView.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UIDriver.h"

using testmodes::tally::TallyBoardView;

namespace {

// "plus" and "label" name the children below, which become the view's button and text.
const char* kBoard = R"({
  "name": "Tally", "rect": { "size": [600, 400] },
  "components": [ { "type": "TallyBoardView", "plus": "Plus", "label": "Label" } ],
  "children": [
    { "name": "Plus", "rect": { "size": [200, 200] }, "components": [ { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Label", "rect": { "anchoredPosition": [0, 150] }, "components": [ { "type": "Text" } ] } ]
})";

TEST(TallyModeTest, ItsRegisterFunctionPlugsTheBoardIntoLayouts) {
    testsupport::UIDriver ui;
    RegisterTallyMode();
    RegisterTallyMode();  // a second call changes nothing
    // Stops here if the name is unknown, since the layout below depends on it.
    ASSERT_TRUE(engine::ComponentRegistry::Has("TallyBoardView"));
    testsupport::LogCapture log;
    engine::GameObject* tpl = engine::Layouts::Build(nlohmann::ordered_json::parse(kBoard), "test/Tally");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // The built layout serves as the template and the taps go to its copy, hence "Tally(Clone)" in
    // the paths.
    engine::GameObject* board = engine::GameObject::Instantiate(tpl, ui.canvas());
    auto* view = board->GetComponent<TallyBoardView>();
    ASSERT_NE(view, nullptr);
    // A target of 2 gives one press that leaves the board open and one that wins.
    view->StartLevel({2});
    ui.Frame();
    EXPECT_EQ(ui.TextOf("Tally(Clone)/Label"), "0/2");
    EXPECT_TRUE(ui.Tap("Tally(Clone)/Plus"));
    EXPECT_EQ(ui.TextOf("Tally(Clone)/Label"), "1/2");
    // This press meets the target, so the label shows the solved text instead of 2/2. Starting the
    // finish needs a BaseUIWindow above the board, and this layout has none of its own.
    ui.Tap("Tally(Clone)/Plus");
    EXPECT_EQ(ui.TextOf("Tally(Clone)/Label"), "solved");
    EXPECT_TRUE(view->board()->Solved());
}

}  // namespace
