// A component's Fields list, read by layouts and followed by copies.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;

namespace {

// One list feeds both the enum and its name table, so the two can't drift apart. Layouts may give
// the name or the number: 1 is Light.
#define TEST_SHADES(X) X(Light, 1) X(Dark, 2)
enum class Shade { TEST_SHADES(GAME_ENUM_MEMBER) };
GAME_ENUM_TABLE(Shade, TEST_SHADES);

// Has one field of each kind the tests cover: a component reference held by Ref or by raw pointer,
// a list, an object, a reference tied to its own tree, a number and an enum.
class Panel : public Cloneable<Panel> {
public:
    Ref<Text> title;
    Image* icon = nullptr;
    std::vector<Ref<RectTransform>> rows;
    Ref<GameObject> prefab;
    Ref<Button> owner;  // meaningful only inside its own tree
    int count = 0;
    Shade shade = Shade::Light;

    // A single template serves unlike visitors, so a field listed here is both read from layouts
    // and repointed in copies. The strings are the property names used in the JSON.
    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("icon", icon);
        v("rows", rows);
        v("prefab", prefab);
        // The tag changes what copying does with a target outside the copied tree: the reference
        // is cleared, where title would keep it.
        v("owner", owner, OwnTreeOnly{});
        v("count", count);
        // An enum needs its table passed along, as the names a layout may use come from there.
        v("shade", shade, kShadeTable);
    }
};

// Lists a field of its own; the base's are read by the base's registration.
class CaptionedPanel : public Cloneable<CaptionedPanel, Panel> {
public:
    Ref<Text> caption;
    template <class V>
    void Fields(V& v) {
        // Leaves out Panel's fields and does not call Panel::Fields, since the registration of the
        // base already covers them.
        v("caption", caption);
    }
};

// Lists nothing of its own: only the base's registration reads the base's fields.
class PlainPanel : public Cloneable<PlainPanel, Panel> {};

// PlainPanel must give false although the inherited Fields can be called on it; otherwise the
// base's list would count as its own.
static_assert(HasOwnFields<Panel> && HasOwnFields<CaptionedPanel> && !HasOwnFields<PlainPanel>);

// References are paths from the root, and the field's type decides what a path yields: "Rows/A"
// becomes a RectTransform in rows and the object itself in prefab, while "Ok" gives owner the
// Button beside the Image.
const char* kLayout = R"({
  "name": "Root",
  "components": [ { "type": "Panel", "title": "Title", "icon": "Icon", "rows": ["Rows/A", "Rows/B"],
                    "prefab": "Rows/A", "owner": "Ok", "count": 3, "shade": "Dark" },
                  { "type": "CaptionedPanel", "caption": "Title", "shade": 1 } ],
  "children": [
    { "name": "Title", "components": [ { "type": "Text", "text": "t" } ] },
    { "name": "Icon", "components": [ { "type": "Image" } ] },
    { "name": "Ok", "components": [ { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Rows", "children": [ { "name": "A" }, { "name": "B" } ] }
  ]
})";

struct ComponentFieldsTest : ::testing::Test {
    // Runs once for the whole suite, before its first test. The optional second name is the
    // registered base type, whose fields are read for the derived one.
    static void SetUpTestSuite() {
        ComponentRegistry::Register<Panel>("Panel");
        ComponentRegistry::Register<CaptionedPanel>("CaptionedPanel", "Panel");
        ComponentRegistry::Register<PlainPanel>("PlainPanel", "Panel");
    }
    // The caller makes the capture first, so errors logged during the build are counted here.
    // Layouts that are meant to fail call Layouts::Build directly.
    GameObject* Build(const char* text, testsupport::LogCapture& log) {
        GameObject* tpl = Layouts::Build(nlohmann::ordered_json::parse(text), "test/Fields");
        EXPECT_NE(tpl, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        return tpl;
    }
    testsupport::UIDriver ui;
};

TEST_F(ComponentFieldsTest, ALayoutSetsEveryListedFieldByItsKind) {
    testsupport::LogCapture log;
    GameObject* tpl = Build(kLayout, log);
    auto* panel = tpl->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title.Get(), tpl->Find("Title")->GetComponent<Text>());
    EXPECT_EQ(panel->icon, tpl->Find("Icon")->GetComponent<Image>());
    // Asserted, not expected, because the next check indexes into the list.
    ASSERT_EQ(panel->rows.size(), 2u);
    EXPECT_EQ(panel->rows[1].Get(), RectTransform::Of(tpl->Find("Rows/B")));
    EXPECT_EQ(panel->prefab.Get(), tpl->Find("Rows/A"));
    EXPECT_EQ(panel->owner.Get(), tpl->Find("Ok")->GetComponent<Button>());
    EXPECT_EQ(panel->count, 3);
    EXPECT_EQ(panel->shade, Shade::Dark);
    // The derived type reads its base's fields through the base, then its own; by number too.
    auto* captioned = tpl->GetComponent<CaptionedPanel>();
    ASSERT_NE(captioned, nullptr);
    EXPECT_EQ(captioned->caption.Get(), tpl->Find("Title")->GetComponent<Text>());
    EXPECT_EQ(captioned->shade, Shade::Light);
}

TEST_F(ComponentFieldsTest, ABadFieldIsReportedOnceByNameAndLeftAsItWas) {
    testsupport::LogCapture log;
    GameObject* tpl = Layouts::Build(nlohmann::ordered_json::parse(R"({
      "name": "Root", "components": [ { "type": "PlainPanel", "title": "Nowhere", "shade": "Grey", "count": 2 } ]
    })"),
                                     "test/Bad");
    // Bad properties must not stop the build: the object and its component still exist.
    ASSERT_NE(tpl, nullptr);
    auto* plain = tpl->GetComponent<PlainPanel>();
    ASSERT_NE(plain, nullptr);
    // Listed after both bad properties in the JSON, yet still read.
    EXPECT_EQ(plain->count, 2);
    EXPECT_EQ(plain->shade, Shade::Light);
    EXPECT_EQ(plain->title.Get(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "property 'shade' is not one of Light, Dark"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "property 'title' names 'Nowhere'"));
    // An inherited list is not read a second time under the derived type's name.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(ComponentFieldsTest, CopiesRepointTheListedReferencesIntoThemselves) {
    testsupport::LogCapture log;
    GameObject* tpl = Build(kLayout, log);
    GameObject* a = GameObject::Instantiate(tpl);
    GameObject* b = GameObject::Instantiate(tpl);
    // Two copies of one template, so a reference left on the template or shared between the copies
    // would fail for at least one.
    for (GameObject* copy : {a, b}) {
        auto* panel = copy->GetComponent<Panel>();
        EXPECT_EQ(panel->title.Get(), copy->Find("Title")->GetComponent<Text>());
        EXPECT_EQ(panel->icon, copy->Find("Icon")->GetComponent<Image>());
        EXPECT_EQ(panel->rows[0].Get(), RectTransform::Of(copy->Find("Rows/A")));
        // Inside the copied tree even a prefab reference is repointed; nothing marks the field as
        // special.
        EXPECT_EQ(panel->prefab.Get(), copy->Find("Rows/A"));
        EXPECT_EQ(panel->owner.Get(), copy->Find("Ok")->GetComponent<Button>());
        EXPECT_EQ(panel->count, 3);
        EXPECT_EQ(copy->GetComponent<CaptionedPanel>()->caption.Get(),
                  copy->Find("Title")->GetComponent<Text>());
    }
}

TEST_F(ComponentFieldsTest, AReferenceOutsideTheCopiedTreeIsKeptUnlessItBelongsToItsOwnTree) {
    testsupport::LogCapture log;
    GameObject* tpl = Build(kLayout, log);
    // A second tree from the same layout, so both hold a "Title" and an "Ok". The pointer
    // comparisons below tell a kept reference from one looked up again by name.
    GameObject* elsewhere = Layouts::Build(nlohmann::ordered_json::parse(kLayout), "test/Elsewhere");
    auto* panel = tpl->GetComponent<Panel>();
    panel->title = elsewhere->Find("Title")->GetComponent<Text>();
    panel->owner = elsewhere->Find("Ok")->GetComponent<Button>();
    auto* copy = GameObject::Instantiate(tpl)->GetComponent<Panel>();
    EXPECT_EQ(copy->title.Get(), elsewhere->Find("Title")->GetComponent<Text>());
    // Cleared, not repointed at the copy's own "Ok", since the template's owner pointed outside
    // its tree.
    EXPECT_EQ(copy->owner.Get(), nullptr);
}

}  // namespace
