/*
 * Works the widgets as a player would: each test builds a small object tree through UIDriver, then
 * taps, drags or types, and reads back the widget state and what its listeners recorded. Input
 * goes through hit testing, so objects that take taps need an area and are placed apart. Listeners
 * capture test locals by reference and run inside the driver calls, so the recorded values can be
 * checked as soon as a call returns.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;

namespace {

// A component whose two members can be bound as listeners. They add 1 and 100, so the total tells
// which of them ran: 101 is one call of each, 201 is one more of Other alone.
class Counter : public Cloneable<Counter> {
public:
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};

// The image gives the button its 200 x 100 area to be hit.
Button* AddButton(UIDriver& ui, const std::string& name, Vector2 pos = {}) {
    return ui.AddImage(name, pos, {200, 100})->AddComponent<Button>();
}

}  // namespace

TEST(Button, ListenersBoundToAnObjectAndAMemberAreRemovedByTheSamePair) {
    UIDriver ui;
    Button* b = AddButton(ui, "Ok");
    auto* counter = ui.Add("Counter")->AddComponent<Counter>();
    b->onClick().AddListener(counter, &Counter::Hit);
    b->onClick().AddListener(counter, &Counter::Other);
    ui.Tap("Ok");
    EXPECT_EQ(counter->hits, 101);
    // A freshly made delegate of the same pair removes it; the other member stays.
    b->onClick().RemoveListener(Delegate<>::Bind(counter, &Counter::Hit));
    ui.Tap("Ok");
    EXPECT_EQ(counter->hits, 201);
    // A lambda is equal only to its own copies.
    int lambdaHits = 0;
    Delegate<> l = [&] { ++lambdaHits; };
    b->onClick().AddListener(l);
    b->onClick().RemoveListener(Delegate<>([&] { ++lambdaHits; }));
    EXPECT_TRUE(b->onClick().HasListener(l));
    b->onClick().RemoveListener(l);
    EXPECT_FALSE(b->onClick().HasListener(l));
}

TEST(Button, AClickCallsASnapshotAndSkipsListenersWhoseObjectIsGone) {
    UIDriver ui;
    testsupport::LogCapture logs;
    Button* b = AddButton(ui, "Ok");
    std::vector<std::string> calls;
    Delegate<> second = [&] { calls.push_back("second"); };
    b->onClick().AddListener([&] {
        calls.push_back("first");
        // Changing the list from inside a call must not disturb the click in progress, and the
        // throw that follows must not keep the later listeners from running.
        b->onClick().RemoveListener(second);                          // still called this time
        b->onClick().AddListener([&] { calls.push_back("added"); });  // called from the next click
        throw std::runtime_error("listener failed");
    });
    b->onClick().AddListener(second);
    auto* counter = ui.Add("Counter")->AddComponent<Counter>();
    b->onClick().AddListener(counter, &Counter::Hit);
    // The binding stays in the list after its object is destroyed, so the click has to notice this
    // and pass over it. The counter pointer must not be used from here on.
    GameObject::DestroyImmediate(counter->gameObject());
    ui.Tap("Ok");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "listener failed"));
    calls.clear();
    ui.Tap("Ok");
    // The second click runs "first" again, which adds another "added" listener; that one waits for
    // a third click, so "added" appears once here.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(logs.Count(LogLevel::Error, "listener failed"), 2u)
        << "the first listener throws on each click";
}

TEST(Button, NotInteractableOrInANonInteractableGroupItDoesNotClick) {
    UIDriver ui;
    Button* b = AddButton(ui, "Ok");
    int clicks = 0;
    b->onClick().AddListener([&] { ++clicks; });
    b->SetInteractable(false);
    EXPECT_TRUE(ui.Tap("Ok"));  // still hit: it blocks what is behind it
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    // The group sits on the canvas, above the button. The button's own flag stays true, so what
    // blocks the click now is the group alone.
    auto* group = ui.canvas()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(ui.IsInteractable("Ok"));
    ui.Tap("Ok");
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    ui.Tap("Ok");
    // The clicks made while blocked were dropped, not kept for later.
    EXPECT_EQ(clicks, 1);
}

TEST(Toggle, AGroupKeepsOneToggleOn) {
    UIDriver ui;
    auto* group = ui.Add("Group")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // Centres at -300, 0 and 300 with a width of 200 leave gaps of 100, so a tap reaches one
        // toggle.
        GameObject* go = ui.AddImage("T" + std::to_string(i), {-300.f + 300 * i, 0}, {200, 200});
        GameObject* check = ui.AddImage("Check", {}, {50, 50}, go);
        auto* t = go->AddComponent<Toggle>();
        t->SetGraphic(check->GetComponent<Image>());
        // The starting state is set before the toggle joins the group and gets its listener, so it
        // leaves no entry in the changes list.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // The index is captured by value because the loop variable changes and is gone by the time
        // of the taps.
        t->onValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "on" : "off")); });
        toggles.push_back(t);
    }
    ui.Tap("T1");
    EXPECT_TRUE(ui.IsOn("T1"));
    EXPECT_FALSE(ui.IsOn("T0"));
    // The toggle that was on reports its change before the tapped one does.
    EXPECT_EQ(changes, (std::vector<std::string>{"0off", "1on"}));
    // The check mark is hidden by fading its alpha to 0, not by disabling the image.
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->crossFadeColor().a, 0);
    EXPECT_FLOAT_EQ(toggles[1]->graphic()->crossFadeColor().a, 1);
    // The one that is on cannot be switched off unless the group allows it.
    ui.Tap("T1");
    EXPECT_TRUE(ui.IsOn("T1"));
    group->SetAllowSwitchOff(true);
    ui.Tap("T1");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(Slider, PressingAndDraggingSetTheValueAlongTheArea) {
    UIDriver ui;
    GameObject* go = ui.AddImage("Slider", {}, {400, 40});
    GameObject* fillArea = ui.Add("Fill Area", {}, {}, go);
    // Anchors at the parent's corners with no size delta make the fill area cover the whole
    // slider, 400 wide.
    RectTransform::Of(fillArea)->SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(fillArea)->SetSizeDelta({0, 0});
    GameObject* fill = ui.AddImage("Fill", {}, {0, 0}, fillArea);
    GameObject* handle = ui.AddImage("Handle", {}, {40, 40}, fillArea);
    auto* s = go->AddComponent<Slider>();
    s->SetFillRect(RectTransform::Of(fill));
    s->SetHandleRect(RectTransform::Of(handle));
    s->SetMinValue(0);
    s->SetMaxValue(10);
    std::vector<float> values;
    s->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    Rect area = RectTransform::Of(fillArea)->worldRect();

    // A quarter of the way along a range of 0 to 10 is 2.5. The fill's right anchor and the
    // handle's anchor move to the same fraction, 0.25.
    ui.TapAt({area.x + area.width * 0.25f, area.center().y});
    EXPECT_NEAR(ui.SliderValue("Slider"), 2.5f, 1e-4f);
    EXPECT_NEAR(RectTransform::Of(fill)->anchorMax().x, 0.25f, 1e-5f);
    EXPECT_NEAR(RectTransform::Of(handle)->anchorMin().x, 0.25f, 1e-5f);
    s->SetWholeNumbers(true);
    // The last point lies 300 past the right edge, so the drag has to keep following the pointer
    // outside the slider and clamp the value.
    ui.Drag({{area.x + area.width * 0.25f, area.center().y},
             {area.x + area.width * 0.74f, area.center().y},
             {area.xMax() + 300, area.center().y}});
    EXPECT_FLOAT_EQ(ui.SliderValue("Slider"), 10);  // past the end: the maximum
    EXPECT_FLOAT_EQ(values.back(), 10);
    // Values set by code are clamped as well, here to the minimum.
    s->SetValue(-5);
    EXPECT_FLOAT_EQ(s->value(), 0);
}

TEST(InputField, TypingEditsTheFocusedFieldWithinItsLimitAndEndsTheEdit) {
    UIDriver ui;
    GameObject* go = ui.AddImage("Name", {0, 200}, {600, 100});
    GameObject* label = ui.Add("Text", {}, {600, 100}, go);
    GameObject* hint = ui.Add("Placeholder", {}, {600, 100}, go);
    auto* field = go->AddComponent<InputField>();
    field->SetTextComponent(label->AddComponent<Text>());
    field->SetPlaceholder(hint->AddComponent<Text>());
    field->SetCharacterLimit(6);
    // Something to tap outside the field, well below it.
    ui.AddImage("Elsewhere", {0, -400}, {200, 200});
    std::vector<std::string> changed, ended;
    field->onValueChanged().AddListener([&](std::string s) { changed.push_back(s); });
    field->onEndEdit().AddListener([&](std::string s) { ended.push_back(s); });
    EXPECT_TRUE(hint->GetComponent<Text>()->enabled());

    ui.Type("ignored");  // nothing is focused
    EXPECT_EQ(field->text(), "");
    ui.Tap("Name");
    EXPECT_TRUE(field->isFocused());
    ui.Type("Zoë");
    // The limit counts characters, not bytes: "Zoë" is 3 characters but 4 bytes in UTF-8, so "wxy"
    // fits and "z" is dropped.
    ui.Type("wxyz");  // only three more fit
    EXPECT_EQ(field->text(), "Zoëwxy");
    EXPECT_EQ(ui.TextOf("Name/Text"), "Zoëwxy");
    EXPECT_FALSE(hint->GetComponent<Text>()->enabled());
    // Each backspace removes one character from the end.
    ui.Type("\b\b");
    EXPECT_EQ(field->text(), "Zoëw");
    EXPECT_EQ(changed.back(), "Zoëw");
    // The return is not put into the text, and the edit is reported once with the final text.
    ui.Type("!\n");  // return ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoëw!"}));

    // A tap elsewhere ends the edit too; Escape puts back the text the edit began with.
    ui.Tap("Name");
    // This brings the text to six characters, exactly the limit.
    ui.Type("?");
    ui.Tap("Elsewhere");
    EXPECT_EQ(ended.back(), "Zoëw!?");
    ui.Tap("Name");
    // Leaves "Zoë" in the field, which the back key, acting as Escape, must undo.
    ui.Type("\b\b\b");
    ui.PressBack();
    EXPECT_EQ(field->text(), "Zoëw!?");
    EXPECT_FALSE(field->isFocused());
    // Return, the tap elsewhere and the back key each ended one edit; a cancelled edit is reported
    // too.
    EXPECT_EQ(ended.size(), 3u);
}
