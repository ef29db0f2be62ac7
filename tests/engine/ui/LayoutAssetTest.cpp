/*
 * Loads layouts from JSON fixtures or from trees built in code, and checks the templates and the
 * copies made from them. A layout is built once into an inactive template; instantiating copies
 * that template and redirects references and click calls to the copy's own components. Component
 * types have to be registered by name before a layout that uses them is built. Bad input is
 * reported through the log with the layout's path, so most failure tests open a LogCapture first,
 * then build, then compare both the messages and what was still built.
 */
#include <gtest/gtest.h>

#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Remap.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;

namespace {

// A game component of the kind later layers register by name.
class TestWindowBehaviour : public Cloneable<TestWindowBehaviour> {
public:
    // Both references are filled by name from the layout, and both must also be handled in
    // RemapReferences.
    Ref<Text> title;
    Ref<Button> ok;
    std::string label;
    // Counts the calls on this object alone, which shows whose behaviour a button reached.
    int okCount = 0;
    void OnOk() { ++okCount; }
    // Swaps each reference to an object of the source for its counterpart in the copy. A new Ref
    // field needs a line here, or a copied window would go on pointing into the object it was
    // copied from.
    void RemapReferences(const ObjectMap& map) override {
        RemapRef(title, map);
        RemapRef(ok, map);
    }
};

// Points the driver at the test fixtures, so layout paths such as "Window/TestWindow" are resolved
// below that folder.
UIDriver::Options Fixtures() {
    UIDriver::Options o;
    o.assetsRoot = std::string(GAME_SOURCE_DIR) + "/tests/fixtures/ui";
    return o;
}

struct LayoutFixture : ::testing::Test {
    static void SetUpTestSuite() {
        // Runs once, before the first test of the suite. An unregistered type would be logged as
        // an error and left out of the window. The reader ties each layout key to a field.
        ComponentRegistry::Register<TestWindowBehaviour>("TestWindowBehaviour",
                                                         [](TestWindowBehaviour& w, LayoutProps& p) {
                                                             p.Reference("title", w.title);
                                                             p.Reference("ok", w.ok);
                                                             p.Get("label", w.label);
                                                         });
        // Lets a layout's onClick name OnOk. A method that can't be found by its name is logged
        // and its call is dropped.
        ComponentRegistry::RegisterMethod<TestWindowBehaviour>("TestWindowBehaviour", "OnOk",
                                                               &TestWindowBehaviour::OnOk);
    }
    // Members are built in the order declared, so the driver and its assets root are in place
    // before atlas requests are answered.
    UIDriver ui{Fixtures()};
    int atlases = testsupport::AnswerAtlasRequestsFromTables();  // the test window draws from one
};

}  // namespace

TEST_F(LayoutFixture, ALayoutIsBuiltOnceAndCopiedWithItsWidgetsAndReferences) {
    GameObject* tmpl = Layouts::Load("Window/TestWindow");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(Layouts::Load("Window/TestWindow"), tmpl);  // cached per path
    EXPECT_FALSE(tmpl->activeInHierarchy());              // templates never run
    // A search by name passes over the template, so it can't be mistaken for an open window.
    EXPECT_EQ(GameObject::FindByName("TestWindow"), nullptr);

    GameObject* w = ui.Instantiate("Window/TestWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name(), "TestWindow(Clone)");
    EXPECT_EQ(ui.TextOf("TestWindow(Clone)/Panel/Title"), "Title");
    EXPECT_FALSE(ui.IsActive("TestWindow(Clone)/Panel/Hidden"));
    EXPECT_TRUE(w->GetComponent<Canvas>()->overrideSorting());
    EXPECT_EQ(w->GetComponent<Canvas>()->sortingOrder(), 5);

    // Stretched over the canvas; the panel 100 above the centre.
    EXPECT_EQ(ui.WorldRectOf("TestWindow(Clone)"), (Rect{0, 0, 1080, 1920}));
    // The centre (540, 960 + 100) less half of 800 by 600 gives (140, 760).
    EXPECT_EQ(ui.WorldRectOf("TestWindow(Clone)/Panel"), (Rect{140, 760, 800, 600}));
    EXPECT_EQ(ui.WorldRectOf("TestWindow(Clone)/Panel/Ok"), (Rect{390, 800, 300, 120}));

    // References point into the copy, not into the template.
    auto* behaviour = w->GetComponent<TestWindowBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->label, "Hello");
    EXPECT_EQ(behaviour->title.Get(), ui.Get<Text>("TestWindow(Clone)/Panel/Title"));
    EXPECT_EQ(behaviour->ok.Get(), ui.Get<Button>("TestWindow(Clone)/Panel/Ok"));
    auto* button = ui.Get<Button>("TestWindow(Clone)/Panel/Ok");
    // The target graphic is the Image on the button's own object, again the one in the copy.
    EXPECT_EQ(button->targetGraphic(), ui.Get<Image>("TestWindow(Clone)/Panel/Ok"));
    auto* scroll = ui.Get<ScrollRect>("TestWindow(Clone)/Scroll View");
    EXPECT_EQ(scroll->content(), ui.Get<RectTransform>("TestWindow(Clone)/Scroll View/Viewport/Content"));
    EXPECT_EQ(scroll->viewport(), ui.Get<RectTransform>("TestWindow(Clone)/Scroll View/Viewport"));
    EXPECT_FALSE(ui.Get<Mask>("TestWindow(Clone)/Scroll View/Viewport")->showMaskGraphic());

    // Sprites by path and by atlas.
    auto* panel = ui.Get<Image>("TestWindow(Clone)/Panel");
    ASSERT_TRUE(panel->sprite());
    EXPECT_EQ(panel->sprite()->size, (Vector2{200, 100}));
    EXPECT_EQ(panel->type(), Image::Type::Sliced);
    ASSERT_TRUE(button->targetGraphic());
    EXPECT_EQ(ui.Get<Image>("TestWindow(Clone)/Panel/Ok")->sprite()->name, "btn_green");

    // The call set in the layout runs on the copy's own behaviour.
    EXPECT_TRUE(ui.Tap("TestWindow(Clone)/Panel/Ok"));
    EXPECT_EQ(behaviour->okCount, 1);
    // Loading again returns the cached template, whose counter the tap on the copy must leave at
    // 0.
    EXPECT_EQ(Layouts::Load("Window/TestWindow")->GetComponent<TestWindowBehaviour>()->okCount, 0);
}

// A click event holds two kinds of target. Persistent calls come from the layout and are copied,
// bound to the copy's own component. Run-time listeners are closures tied to one object and stay
// behind.
TEST_F(LayoutFixture, ListenersAddedAtRunTimeStayWithTheirObjectAndAreNotCopied) {
    GameObject* first = ui.Instantiate("Window/TestWindow");
    auto* button = first->Find("Panel/Ok")->GetComponent<Button>();
    int runtime = 0;
    button->onClick().AddListener([&] { ++runtime; });
    // Copies a live window instead of the template, at a moment when its button holds one target
    // of each kind.
    GameObject* second = GameObject::Instantiate(first, ui.canvas());
    auto* copy = second->Find("Panel/Ok")->GetComponent<Button>();
    EXPECT_EQ(copy->onClick().listenerCount(), 0);
    EXPECT_EQ(copy->onClick().persistentCallCount(), 1);
    // Only the second window's count goes to 1; the listener and the first window see nothing of
    // this press.
    copy->Press();
    EXPECT_EQ(runtime, 0);
    EXPECT_EQ(second->GetComponent<TestWindowBehaviour>()->okCount, 1);
    EXPECT_EQ(first->GetComponent<TestWindowBehaviour>()->okCount, 0);
    // The original still runs both of its targets, so runtime and its own count each go from 0 to
    // 1.
    button->Press();
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(first->GetComponent<TestWindowBehaviour>()->okCount, 1);
}

TEST_F(LayoutFixture, AMalformedLayoutIsLoggedByPathAndNodeAndBuiltWithoutTheBadParts) {
    // Has to exist before the layout is built, because the messages are written during the build.
    testsupport::LogCapture logs;
    GameObject* w = ui.Instantiate("Window/Broken");
    ASSERT_NE(w, nullptr);
    // These are parts of log lines, not whole ones. Components and children are counted from 0,
    // and a node without a usable name is given by its index in the parent.
    const char* expectedErrors[] = {
        "Layout 'Window/Broken', node '<root>', rect: property 'size' is not [x, y]",
        "Layout 'Window/Broken', node '<root>', Image: property 'color' is not a colour",
        "Layout 'Window/Broken', node '<root>': unknown component type 'NoSuchWidget'",
        "Layout 'Window/Broken', node '<root>': component 2 has no \"type\"",
        "Layout 'Window/Broken', node '<root>', Text: property 'fontSize' is not a whole number",
        "Layout 'Window/Broken', node '<root>', Text: property 'alignment' is not one of",
        "Layout 'Window/Broken', node '<root>', Button: property 'targetGraphic' names 'Missing/Child'",
        "Layout 'Window/Broken', node '<root>', Button: property 'onClick' calls 'Text.Explode'",
        "Layout 'Window/Broken', node '<root>': child 0 is not an object",
        "Layout 'Window/Broken', node 'Good': \"components\" is not a list",
        "Layout 'Window/Broken', node 'Good': \"children\" is not a list",
        "Layout 'Window/Broken', node '<root>': child 2: \"name\" is not a non-empty string",
    };
    for (const char* e : expectedErrors) EXPECT_TRUE(logs.Contains(LogLevel::Error, e)) << e;
    // Unknown keys and a missing sprite are only warnings: the build can ignore the one and leave
    // the other empty.
    const char* expectedWarnings[] = {
        "unknown rect property 'wobble'",
        "unknown key 'colour'",
        "unknown property 'sparkle'",
        "Sprite 'Sprites/nowhere' not found",
    };
    for (const char* e : expectedWarnings) EXPECT_TRUE(logs.Contains(LogLevel::Warning, e)) << e;

    // What was well formed is there.
    auto* img = w->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    // This is the Image whose colour was refused. A bad property costs only itself, so the others
    // on the same component still apply.
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    EXPECT_EQ(img->sprite(), nullptr);
    EXPECT_EQ(ui.TextOf("Broken(Clone)"), "kept");
    EXPECT_EQ(RectTransform::Of(w)->anchoredPosition(), (Vector2{10, 20}));
    EXPECT_NE(w->FindChild("Good"), nullptr);
    // The child with the unusable name is built all the same, under the name GameObject.
    EXPECT_NE(w->FindChild("GameObject"), nullptr);
    // The call to Text.Explode was dropped during the build, not stored to fail at the first
    // click.
    EXPECT_EQ(w->GetComponent<Button>()->onClick().persistentCallCount(), 0);
}

TEST_F(LayoutFixture, UnreadableLayoutsLoadAsNullWithALogLine) {
    struct Case {
        const char* path;
        const char* log;
    };
    const Case cases[] = {
        {"Window/NotJson", "is not valid JSON"},
        {"Window/NotAnObject", "Layout 'Window/NotAnObject' is not a JSON object"},
        {"Window/Missing", "Layout 'Window/Missing' could not be loaded"},
        {"../outside", "refused resource path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh capture for each case keeps an earlier case's line from satisfying this one.
        testsupport::LogCapture logs;
        // The caller gets null, not an empty object, and so has to check the result.
        EXPECT_EQ(Layouts::Instantiate(c.path, ui.canvas()), nullptr);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.log));
        // Whatever the resource layer said, the layout's own line names the layout.
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "Layout '" + std::string(c.path) + "'"));
    }
}

TEST_F(LayoutFixture, NumbersOutsideTheAssetRangeAreRefusedByName) {
    // A value that narrows to float but would overflow the layout arithmetic is refused,
    // and the line names the layout, the node and the key; the default stays.
    struct Case {
        const char* where;  // "rect" or a component type
        const char* key;
        nlohmann::ordered_json value;
    };
    // The values differ in how they are too large: 3e38 still fits a float, 1e39 and -1e300 do
    // not, and -1000001 lies just past the limit. Scale is tried both as one number and as a list
    // of three.
    const Case cases[] = {
        {"rect", "anchorMax", {3e38, 1}}, {"rect", "anchorMin", {0, -1e300}},
        {"rect", "sizeDelta", {2e6, 10}}, {"rect", "anchoredPosition", {0, -1000001}},
        {"rect", "pivot", {1e7, 0.5}},    {"rect", "rotation", 1e39},
        {"rect", "scale", 3e38},          {"rect", "scale", {1, 1e30, 1}},
        {"Image", "fillAmount", 1e20},    {"Image", "color", {1e9, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::string label = std::string(c.where) + "." + c.key + " = " + c.value.dump();
        SCOPED_TRACE(label);
        // The JSON library reads a braced list as an object when each element is a pair starting
        // with a string, and as an array otherwise. Hence the extra braces around the single
        // component.
        nlohmann::ordered_json cell = {{"name", "Cell"}, {"components", {{{"type", "Image"}}}}};
        // The value goes either into the rect or into the only component, so each tree holds
        // exactly one bad property.
        if (std::string(c.where) == "rect")
            cell["rect"] = {{c.key, c.value}};
        else
            cell["components"][0][c.key] = c.value;
        nlohmann::ordered_json tree = {{"name", "Row"}, {"children", {cell}}};
        testsupport::LogCapture logs;
        GameObject* t = Layouts::Build(tree, "Window/Huge");
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "Layout 'Window/Huge', node 'Cell'"));
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "property '" + std::string(c.key) + "' is out of range"));
        GameObject* cellObject = t->FindChild("Cell");
        ASSERT_NE(cellObject, nullptr);
        auto* rt = RectTransform::Of(cellObject);
        // All these defaults are checked in each case, so a refused value can't slip into another
        // field. A list is refused as a whole: sizeDelta {2e6, 10} leaves 100 by 100, not 100 by
        // 10. For pivot and rotation the log line is the check.
        EXPECT_EQ(rt->anchorMax(), (Vector2{0.5f, 0.5f}));
        EXPECT_EQ(rt->anchorMin(), (Vector2{0.5f, 0.5f}));
        EXPECT_EQ(rt->sizeDelta(), (Vector2{100, 100}));
        EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 0}));
        EXPECT_EQ(cellObject->transform().localScale(), (Vector3{1, 1, 1}));
        EXPECT_EQ(cellObject->GetComponent<Image>()->color(), Color::White());
        EXPECT_EQ(cellObject->GetComponent<Image>()->fillAmount(), 1.f);
    }
    // The edge of the range is still a number a layout may give.
    testsupport::LogCapture logs;
    nlohmann::ordered_json edge = {{"name", "Edge"}, {"rect", {{"anchoredPosition", {1e6, -1e6}}}}};
    GameObject* t = Layouts::Build(edge, "Window/Edge");
    ASSERT_NE(t, nullptr);
    // The limit itself is accepted with either sign, while -1000001 above is refused.
    EXPECT_EQ(RectTransform::Of(t)->anchoredPosition(), (Vector2{1e6f, -1e6f}));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(LayoutFixture, AsyncLoadsCompleteInTheNextFrame) {
    auto req = Layouts::LoadAsync("Window/TestWindow");
    // The request is still open when the call returns, so a caller must let a frame run before
    // reading the asset.
    EXPECT_FALSE(req->isDone);
    ui.Frame();
    EXPECT_TRUE(req->isDone);
    // The request hands out the same cached template as a direct load, not a second build.
    EXPECT_EQ(req->asset.Get(), Layouts::Load("Window/TestWindow"));
}

TEST_F(LayoutFixture, LayoutsCanBeBuiltFromATreeInCode) {
    // "children" is an array that holds one object, which is why three braces come before its
    // first key. The one-element list for "material" names a texture slot.
    nlohmann::ordered_json tree = {
        {"name", "Row"},
        {"children",
         {{{"name", "Cell"},
           {"rect", {{"size", {30, 40}}}},
           {"components", {{{"type", "Image"}, {"color", "#FF0000"}, {"material", {"_FlowlightTex"}}}}}}}}};
    GameObject* t = Layouts::Build(tree, "code");
    ASSERT_NE(t, nullptr);
    GameObject* row = GameObject::Instantiate(t, ui.canvas());
    // "#FF0000" gives no alpha, and the colour comes out opaque.
    EXPECT_EQ(ui.ColorOf("Row(Clone)/Cell"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(RectTransform::Of(row->FindChild("Cell"))->sizeDelta(), (Vector2{30, 40}));
    // Each copy has a material of its own: moving one's texture leaves the template's alone.
    Material* copy = row->FindChild("Cell")->GetComponent<Image>()->material();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->HasTexture(Material::FLOW_LIGHT));
    // Moves the texture on the copy only; the template's offset, read next, must still be zero.
    copy->SetTextureOffset(Material::FLOW_LIGHT, {-0.5f, 0});
    EXPECT_EQ(t->FindChild("Cell")->GetComponent<Image>()->material()->GetTextureOffset(Material::FLOW_LIGHT),
              (Vector2{}));
}

namespace {
// A game subclass of an engine widget, as a recycling list extends the scroll view.
class PagedScroll : public Cloneable<PagedScroll, ScrollRect> {
public:
    // A plain number needs no remapping, so the class adds no RemapReferences; the content
    // reference belongs to ScrollRect.
    int pageSize = 0;
};
}  // namespace

TEST_F(LayoutFixture, AGameSubclassReadsItsBaseTypesPropertiesFirst) {
    // The last argument names the base type, whose own reader takes "content" and "horizontal".
    // The reader given here handles just the property that the subclass adds.
    ComponentRegistry::Register<PagedScroll>(
        "PagedScroll", [](PagedScroll& s, LayoutProps& p) { p.Get("pageMaxNum", s.pageSize); }, "ScrollRect");
    nlohmann::ordered_json tree = {
        {"name", "List"},
        {"components",
         {{{"type", "PagedScroll"}, {"content", "Content"}, {"horizontal", false}, {"pageMaxNum", 10}}}},
        {"children", {{{"name", "Content"}}}}};
    testsupport::LogCapture logs;
    GameObject* list = GameObject::Instantiate(Layouts::Build(tree, "code"), ui.canvas());
    auto* s = list->GetComponent<PagedScroll>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pageSize, 10);
    EXPECT_FALSE(s->horizontal());
    // "content" is given in the tree before the children are, yet it resolves, and after the copy
    // it points to the copy's child.
    EXPECT_EQ(s->content(), RectTransform::Of(list->FindChild("Content")));
    // A property that neither reader took would show up here as a warning.
    EXPECT_EQ(logs.Count(LogLevel::Warning) + logs.Count(LogLevel::Error), 0u);
}
