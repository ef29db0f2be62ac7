// Layouts that name the framework's components: fields are read, references point into each
// copy, and no key goes unread.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkComponents.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/HandheldVibrateController.h"
#include "framework/l10n/Localize.h"
#include "framework/l10n/TextBackgroundLayOut.h"
#include "framework/l10n/TextLayOut.h"
#include "framework/resources/AdaptScreen.h"
#include "framework/widgets/DynamicScroll.h"
#include "framework/widgets/OnceGrayButton.h"
#include "framework/widgets/SuperScrollView.h"
#include "tests/framework/l10n/L10nTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

// Paths in the layout count from its root, even inside nested objects: the components on Button
// name "Button/Label", not "Label". The label's text starts as "?", so a later "Level" can only
// have come from its Localize.
const char* kLayout = R"({
  "name": "Settings",
  "components": [ { "type": "DynamicScroll", "content": "List/Content", "vertical": true, "horizontal": false,
                    "pageMaxNum": 6 } ],
  "children": [
    { "name": "Button", "rect": { "size": [300, 90] },
      "components": [
        { "type": "Image" },
        { "type": "Button", "onClick": [ { "target": "Button", "type": "TextLayOut", "method": "OnLanguageChange" } ] },
        { "type": "TextLayOut", "_text": "Button/Label", "_englishSize": 40, "_englishAnchor": "MiddleLeft" },
        { "type": "TextBackgroundLayOut", "_buttonImages": ["Button"], "_texts": ["Button/Label"] },
        { "type": "OnceGrayButton", "button": "Button", "mask": "Button/Mask" } ],
      "children": [
        { "name": "Label", "components": [ { "type": "Text", "text": "?", "horizontalOverflow": "Overflow" },
                                           { "type": "Localize", "Term": "Level" } ] },
        { "name": "Mask", "active": false } ] },
    { "name": "List", "children": [ { "name": "Content", "children": [ { "name": "Row" } ] } ] }
  ]
})";

TEST(WidgetLayoutsTest, LayoutsSetFieldsAndCopiesPointIntoThemselves) {
    l10ntest::L10nFixture f;
    RegisterFrameworkComponents();
    RegisterFrameworkComponents();  // a second call changes nothing
    // The capture starts before Build, so whatever loading reports about the layout is counted.
    // The two zero counts below are how the test sees that each key was understood.
    testsupport::LogCapture log;
    engine::GameObject* tpl = engine::Layouts::Build(nlohmann::ordered_json::parse(kLayout), "test/Settings");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // Two copies of one template tell three mistakes apart: a reference left in the template, one
    // that leads into the other copy, and one that was not set. Each would differ from the object
    // found by path inside the copy under test.
    engine::GameObject* a = engine::GameObject::Instantiate(tpl);
    engine::GameObject* b = engine::GameObject::Instantiate(tpl);
    engine::GameObject* label = a->Find("Button/Label");
    auto* layout = a->Find("Button")->GetComponent<TextLayOut>();
    // The layout gives just a path to an object; the field holds the Text found on that object.
    // Comparing pointers, not contents, matters here because the template's label has a Text too.
    EXPECT_EQ(layout->_text.Get(), label->GetComponent<engine::Text>());
    EXPECT_EQ(layout->_englishSize, 40);
    auto* background = a->Find("Button")->GetComponent<TextBackgroundLayOut>();
    // The size is asserted, not expected, because the next check indexes element 0 and an empty
    // list must end the test first.
    ASSERT_EQ(background->_texts.size(), 1u);
    EXPECT_EQ(background->_texts[0].Get(), label->GetComponent<engine::Text>());
    auto* gray = b->Find("Button")->GetComponent<OnceGrayButton>();
    // The mask is checked on b, so the second copy is covered as well. This field refers to the
    // object itself, not to a component on it, and its target is inactive in the layout.
    EXPECT_EQ(gray->mask.Get(), b->Find("Button/Mask"));
    EXPECT_EQ(a->GetComponent<DynamicScroll>()->pageMaxNum, 6);
    EXPECT_EQ(label->GetComponent<Localize>()->Term, "Level");
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "Level") << "a copy translates when it wakes";

    // The layout's own call re-fits the label at the end of the frame.
    a->Find("Button")->GetComponent<engine::Button>()->Press();
    // Press goes through the onClick entry, which names its target, component and method as
    // strings. The frame has to run before the checks, since they would otherwise read the label
    // as it was before the fit.
    f.fx.engine.Tick(1.0 / 60);
    // The 40 and MiddleLeft are _englishSize and _englishAnchor from the TextLayOut entry. The
    // label's own entry sets neither, so finding them here shows that the click reached this
    // copy's component.
    EXPECT_EQ(label->GetComponent<engine::Text>()->fontSize(), 40);
    EXPECT_EQ(label->GetComponent<engine::Text>()->alignment(), engine::TextAnchor::MiddleLeft);
}

// These two once kept pointing into the template after a copy.
TEST(WidgetLayoutsTest, ScreenFittingAndRecyclingListsPointIntoEachCopy) {
    l10ntest::L10nFixture f;
    RegisterFrameworkComponents();
    const char* layout = R"({
      "name": "Page",
      "components": [ { "type": "AdaptScreen", "adaptPanels": ["Top", "Bottom"] },
                      { "type": "SuperScrollView", "itemPrefab": "Bottom/Row", "itemHeight": 80 } ],
      "children": [ { "name": "Top" }, { "name": "Bottom", "children": [ { "name": "Row" } ] } ]
    })";
    testsupport::LogCapture log;
    engine::GameObject* tpl = engine::Layouts::Build(nlohmann::ordered_json::parse(layout), "test/Page");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    engine::GameObject* copy = engine::GameObject::Instantiate(tpl);
    auto* adapt = copy->GetComponent<AdaptScreen>();
    // The list keeps the order of the layout: element 0 is "Top" and element 1 is "Bottom". The
    // size is asserted first because both are indexed below.
    ASSERT_EQ(adapt->adaptPanels.size(), 2u);
    EXPECT_EQ(adapt->adaptPanels[0].Get(), engine::RectTransform::Of(copy->Find("Top")));
    EXPECT_EQ(adapt->adaptPanels[1].Get(), engine::RectTransform::Of(copy->Find("Bottom")));
    auto* list = copy->GetComponent<SuperScrollView>();
    // The row lies inside the tree being copied, so the template and the copy each have one. The
    // list has to hold the copy's row, or it would recycle an object of the template.
    EXPECT_EQ(list->itemPrefab.Get(), copy->Find("Bottom/Row"));
    EXPECT_FLOAT_EQ(list->itemHeight, 80);
}

}  // namespace

namespace {

// The persistent object may come as a layout with the managers and their sound sources.
TEST(WidgetLayoutsTest, ManagersComeWithTheirSourcesFromALayout) {
    l10ntest::L10nFixture f;
    RegisterFrameworkComponents();
    const char* layout = R"({
      "name": "Game_Singleton",
      "components": [ { "type": "AudioManager", "bgAudio": "Music", "btnAudio": "Effects", "disAudio": "Wheel" },
                      { "type": "LanguagesController", "languageSource": "Terms/Terms" },
                      { "type": "HandheldVibrateController" } ],
      "children": [ { "name": "Music", "components": [ { "type": "AudioSource", "loop": true, "volume": 0.5 } ] },
                    { "name": "Effects", "components": [ { "type": "AudioSource" } ] },
                    { "name": "Wheel", "components": [ { "type": "AudioSource", "loop": true } ] } ]
    })";
    testsupport::LogCapture log;
    engine::GameObject* tpl =
        engine::Layouts::Build(nlohmann::ordered_json::parse(layout), "test/Game_Singleton");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // The managers are looked up after this copy is made, and the lookup must lead to the copy.
    // The template carries the same components, so the assertion on gameObject() below also shows
    // that Instance() does not answer with the template's.
    engine::GameObject* singleton = engine::GameObject::Instantiate(tpl);

    AudioManager* audio = AudioManager::Instance();
    ASSERT_EQ(audio->gameObject(), singleton);
    EXPECT_EQ(audio->bgAudio(), singleton->Find("Music")->GetComponent<engine::AudioSource>());
    EXPECT_EQ(audio->disAudio(), singleton->Find("Wheel")->GetComponent<engine::AudioSource>());
    // The three children are Music, Effects and Wheel. A source added as a further child, because
    // a path was not resolved, would raise the count to 4.
    EXPECT_EQ(singleton->ChildCount(), 3) << "no sources were made besides the layout's";
    audio->LoadAudio();
    EXPECT_TRUE(audio->bgAudio()->isPlaying());
    // The 0.5 is the volume written for Music in the layout, read after LoadAudio, so starting the
    // music has kept it. The value is exact in binary.
    EXPECT_FLOAT_EQ(audio->bgAudio()->volume(), 0.5f);

    EXPECT_EQ(LanguagesController::Instance()->gameObject(), singleton);
    EXPECT_EQ(LanguagesController::Instance()->GetTermTranslation("Level"), "Level");
    // All three managers sit on one object, so a single layout is enough to supply them together.
    EXPECT_EQ(HandheldVibrateController::Instance()->gameObject(), singleton);
}

}  // namespace
