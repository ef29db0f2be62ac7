// The pointer relay: each pointer event of an object calls its one callback, an unset one is
// swallowed, a second relay is never added and a new callback replaces the old.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "modes/block/views/EventTriggerListener.h"
#include "tests/support/ui/UIDriver.h"

namespace {

class PointerRelay : public ::testing::Test {
protected:
    testsupport::UIDriver ui;
    engine::GameObject* target = ui.AddImage("target", {300, 300}, {200, 200});
    engine::GameObject* elsewhere = ui.AddImage("elsewhere", {-300, -300}, {200, 200});
};

TEST_F(PointerRelay, EachPointerEventCallsItsOwnCallback) {
    std::vector<std::string> heard;
    auto* relay = EventTriggerListener::Get(target);
    relay->onDown = [&] { heard.push_back("down"); };
    relay->onUp = [&] { heard.push_back("up"); };
    relay->onClick = [&] { heard.push_back("click"); };
    relay->onEnter = [&] { heard.push_back("enter"); };
    relay->onExit = [&] { heard.push_back("exit"); };
    const engine::Vector2 on = ui.CenterOf(target), off = ui.CenterOf(elsewhere);
    ui.MoveTo(off);
    ui.Press(on);
    ui.MoveTo(off);
    ui.MoveTo(on);
    ui.Release(on);
    ui.Frame();
    // The lifted pointer leaves the object too.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "exit", "enter", "up", "click", "exit"}));
    // A press taken elsewhere and let go over it is no click of it.
    heard.clear();
    ui.Press(off);
    ui.MoveTo(on);
    ui.Release(on);
    ui.Frame();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "click"), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "down"), 0);
}

TEST_F(PointerRelay, AnUnsetCallbackIsSwallowedAndClearedOnesAreGone) {
    auto* relay = EventTriggerListener::Get(target);
    int downs = 0;
    relay->onDown = [&] { ++downs; };
    EXPECT_TRUE(ui.Tap(target));  // up and click have no callback
    EXPECT_EQ(downs, 1);
    relay->Clear();
    EXPECT_TRUE(ui.Tap(target));
    EXPECT_EQ(downs, 1);
}

TEST_F(PointerRelay, GetKeepsOneRelayAndANewCallbackReplacesTheOld) {
    auto* relay = EventTriggerListener::Get(target);
    EXPECT_EQ(EventTriggerListener::Get(target), relay);
    EXPECT_EQ(target->GetComponents<EventTriggerListener>().size(), 1u);
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
    std::vector<int> heard;
    relay->onDown = [&] { heard.push_back(1); };
    EventTriggerListener::Get(target)->onDown = [&] { heard.push_back(2); };
    ui.Tap(target);
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(PointerRelay, ACopiedObjectsRelayCallsNothingOfTheOriginals) {
    int downs = 0;
    EventTriggerListener::Get(target)->onDown = [&] { ++downs; };
    engine::GameObject* copy = engine::GameObject::Instantiate(target, ui.canvas());
    ASSERT_NE(copy->GetComponent<EventTriggerListener>(), nullptr);
    copy->GetComponent<engine::RectTransform>()->SetAnchoredPosition({300, -300});
    ui.Frame();
    ui.Tap(copy);
    EXPECT_EQ(downs, 0);
    ui.Tap(target);
    EXPECT_EQ(downs, 1);
}

}  // namespace
