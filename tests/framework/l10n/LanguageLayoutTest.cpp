// The components that re-fit texts after a language change, driven frame by frame.
#include <gtest/gtest.h>

#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/AutoTextBackground.h"
#include "framework/l10n/ImageLocalize.h"
#include "framework/l10n/Localize.h"
#include "framework/l10n/TextBackgroundLayOut.h"
#include "framework/l10n/TextImageLayOut.h"
#include "framework/l10n/TextLayOut.h"
#include "framework/l10n/TextNewLine.h"
#include "framework/l10n/TextPositionLayOut.h"
#include "tests/framework/l10n/L10nTestSupport.h"

namespace {

class LanguageLayoutTest : public ::testing::Test {
protected:
    // Advances the engine by one step of 1/60 second. The layout components do their work at the
    // end of a frame, so a test must call this between a change and the check of its result.
    void Frame() { f.fx.engine.Tick(1.0 / 60); }
    LanguagesController* lang() { return LanguagesController::Instance(); }

    // The default system language is English, so the tests start in English until they call
    // ChangeLanguage.
    l10ntest::L10nFixture f;
};

TEST_F(LanguageLayoutTest, LocalizedTextFollowsTheLanguageAtOnce) {
    engine::Text* text = f.Label("Title", "layout text");
    auto* loc = text->gameObject()->AddComponent<Localize>();
    loc->SetTerm("Level");
    EXPECT_EQ(text->text(), "Level");
    // No frame is run before the check: the translation happens inside ChangeLanguage, unlike the
    // re-fitting done by the layout components.
    lang()->ChangeLanguage("ChineseSimplified");
    EXPECT_EQ(text->text(), "关卡");

    // Hidden texts follow too, and a term no table holds leaves the layout's text.
    text->gameObject()->SetActive(false);
    lang()->ChangeLanguage("English");
    EXPECT_EQ(text->text(), "Level");
    // Writing the field directly, not through SetTerm, leaves the text alone until the next
    // language change, which then finds no translation and must keep "kept".
    loc->Term = "No_such_term";
    text->SetText("kept");
    lang()->ChangeLanguage("ChineseSimplified");
    EXPECT_EQ(text->text(), "kept");
}

TEST_F(LanguageLayoutTest, TextLayOutWaitsForTheEndOfTheFrameAndSkipsUnsetSizes) {
    engine::Text* text = f.Label("Label", "Level");
    auto* layout = text->gameObject()->AddComponent<TextLayOut>();
    layout->_englishSize = 40;
    layout->_englishAnchor = engine::TextAnchor::MiddleLeft;
    layout->_russianSize = 30;
    layout->_russianAnchor = engine::TextAnchor::UpperRight;
    // Size 0 marks a language as unset. Its anchor is skipped together with its size, so Chinese
    // later keeps the Russian 30 and UpperRight.
    layout->_simplifiedChineseSize = 0;
    Frame();  // starts and applies English
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleLeft);

    lang()->ChangeLanguage("Russian");
    // Nothing relays the language message to the layout in this test, so it is told by hand. The
    // call only schedules the work; the size stays 40 until the frame has run.
    layout->OnLanguageChange();
    EXPECT_EQ(text->fontSize(), 40) << "nothing changes before the end of the frame";
    Frame();
    EXPECT_EQ(text->fontSize(), 30);
    EXPECT_EQ(text->alignment(), engine::TextAnchor::UpperRight);

    lang()->ChangeLanguage("ChineseSimplified");
    layout->OnLanguageChange();
    Frame();
    EXPECT_EQ(text->fontSize(), 30) << "size 0 keeps the previous language's look";
    EXPECT_EQ(text->alignment(), engine::TextAnchor::UpperRight);
}

TEST_F(LanguageLayoutTest, TextLayOutWithoutATextDoesNothingUntilOneIsThere) {
    engine::GameObject* go = f.Rect("Empty", 10, 10);
    auto* layout = go->AddComponent<TextLayOut>();
    layout->_englishSize = 40;
    layout->_russianSize = 30;
    testsupport::LogCapture log;
    Frame();
    lang()->ChangeLanguage("Russian");
    layout->OnLanguageChange();
    Frame();
    EXPECT_TRUE(log.Lines().empty()) << "nothing to fit is not a fault";

    // The text is looked for at each change, so one added later is fitted.
    auto* text = go->AddComponent<engine::Text>();
    // Starts at a size that differs from both configured ones, so the 30 checked below can only
    // come from the Russian setting.
    text->SetFontSize(20);
    layout->OnLanguageChange();
    Frame();
    EXPECT_EQ(text->fontSize(), 30);
}

TEST_F(LanguageLayoutTest, BackgroundsGrowOnlyPastEightTenthsOfTheirWidth) {
    // 300 wide: texts up to 240 fit.
    struct Case {
        const char* text;  // 10 units per narrow character, 20 per wide one
        float width;
    };
    const Case cases[] = {
        {"short", 300},                         // 50
        {"123456789012345678901234", 300},      // 240: just fits
        {"1234567890123456789012345678", 340},  // 280: 40 more
        {"中文中文中文中文中文中文中文", 340},  // 14 wide = 280
    };
    // Each case builds its own button and destroys it at the end, because the layout takes its
    // base width from the button it starts on. The limit is 300 * 0.8 = 240, and a longer text
    // adds its excess: 280 - 240 = 40, giving 340.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::GameObject* button = f.Rect("Button", 300, 90);
        engine::Text* text = f.Label("Text", c.text, button);
        auto* layout = button->AddComponent<TextBackgroundLayOut>();
        layout->_buttonImages = {engine::RectTransform::Of(button)};
        layout->_texts = {text};
        Frame();
        // The test sets neither of these two fields; the first frame fills them in from the
        // button's rectangle.
        EXPECT_FLOAT_EQ(layout->_imageSize, 300);
        EXPECT_FLOAT_EQ(layout->_defaultMaxTextSize, 240);
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(button)->rect().width, c.width);
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(button)->rect().height, 90);
        engine::GameObject::DestroyImmediate(button);
    }
}

// What a window does: its texts are localised and its layout components re-fit when it hears
// OnChangeLanguage.
TEST_F(LanguageLayoutTest, ALanguageChangeReTranslatesAndReLaysTheButton) {
    engine::GameObject* button = f.Rect("Button", 100, 60);
    engine::Text* text = f.Label("Text", "", button);
    text->gameObject()->AddComponent<Localize>()->SetTerm("Temporarily_no_ads");
    auto* layout = button->AddComponent<TextBackgroundLayOut>();
    layout->_buttonImages = {engine::RectTransform::Of(button)};
    layout->_texts = {text};
    // Kept in a variable because the same delegate is needed again to take it off the bus. It
    // holds a plain pointer to the layout, so it has to be removed while the layout still exists.
    auto relay = Messenger<>::Callback::Bind([layout] { layout->OnLanguageChange(); });
    Messenger<>::AddListener(MessageDefines::OnChangeLanguage, relay);
    Frame();
    const float english = engine::RectTransform::Of(button)->rect().width;
    // The button starts 100 wide, so its text may take 80 before it grows. The excess over 80 is
    // added to 100: a text of 130 would give 150.
    EXPECT_FLOAT_EQ(english, 100 + text->preferredWidth() - 80);

    lang()->ChangeLanguage("ChineseSimplified");
    // The text has already changed here while the button still has its English width; the two
    // steps are a frame apart.
    EXPECT_EQ(text->text(), "暂时没有可观看的视频，请稍后再试。");
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(button)->rect().width, english)
        << "re-laid at the end of the frame";
    Frame();
    // Computed from the starting width of 100 again, not from the English width, so repeated
    // language changes don't add up.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(button)->rect().width, 100 + text->preferredWidth() - 80);
    EXPECT_NE(engine::RectTransform::Of(button)->rect().width, english);
    Messenger<>::RemoveListener(MessageDefines::OnChangeLanguage, relay);
}

TEST_F(LanguageLayoutTest, IconAndTextAreCentredAsOneGroup) {
    struct Case {
        bool textIsRight;
        float imageX, textX;
    };
    // Text "12345" prefers 50 wide in a 200-wide rectangle; icon 40 wide; space 10: W = 100.
    const Case cases[] = {
        {true, (40 - 100) * 0.5f + 5, 200 * 0.5f - 100 * 0.5f + 40 + 10 + 5},
        {false, (100 - 40) * 0.5f + 5, 100 * 0.5f - 200 * 0.5f - 40 - 10 + 5},
    };
    for (const Case& c : cases) {
        engine::GameObject* root = f.Rect("Group", 400, 100);
        engine::GameObject* icon = f.Rect("Icon", 40, 40, root);
        engine::Text* text = f.Label("Text", "12345", root);
        auto* layout = root->AddComponent<TextImageLayOut>();
        layout->_image = engine::RectTransform::Of(icon);
        layout->_text = text;
        layout->_textIsRight = c.textIsRight;
        layout->_pivot = {5, 0, 0};
        Frame();
        EXPECT_FLOAT_EQ(icon->transform().localPosition().x, c.imageX);
        EXPECT_FLOAT_EQ(text->transform().localPosition().x, c.textX);
        EXPECT_FLOAT_EQ(text->transform().localPosition().y, 0);
        engine::GameObject::DestroyImmediate(root);
    }
}

TEST_F(LanguageLayoutTest, AutoLayOutRunsOnEveryEnable) {
    engine::GameObject* root = f.Rect("Group", 400, 100);
    engine::GameObject* icon = f.Rect("Icon", 40, 40, root);
    engine::Text* text = f.Label("Text", "12345", root);
    auto* layout = root->AddComponent<TextImageLayOut>();
    layout->_image = engine::RectTransform::Of(icon);
    layout->_text = text;
    layout->isAutoLayOut = true;
    // The component was added while the object was active, before its fields were set. Switching
    // the object off and on gives it an enable that sees isAutoLayOut and both references.
    root->SetActive(false);
    root->SetActive(true);
    Frame();
    // Half of 40 - 100, with no pivot offset this time.
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, -30);
    // Moves the icon away from its laid-out place, so that finding -30 again proves the second
    // enable ran the layout anew.
    icon->transform().SetLocalPosition({});
    root->SetActive(false);
    root->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, -30);
}

TEST_F(LanguageLayoutTest, PositionFollowsOnlyItsOwnLanguage) {
    engine::Text* text = f.Label("Text", "x");
    text->transform().SetLocalPosition({1, 2, 0});
    auto* layout = text->gameObject()->AddComponent<TextPositionLayOut>();
    layout->_text = text;
    layout->_languageType = LanguageType::Russian;
    layout->_position = {50, 60, 0};
    Frame();
    // The component is set up for Russian while the language is English, so the text stays where
    // it was put.
    EXPECT_EQ(text->transform().localPosition(), (engine::Vector3{1, 2, 0}));

    lang()->ChangeLanguage("Russian");
    layout->OnLanguageChange();
    Frame();
    EXPECT_EQ(text->transform().localPosition(), (engine::Vector3{50, 60, 0}));

    lang()->ChangeLanguage("English");
    layout->OnLanguageChange();
    Frame();
    // Leaving Russian does not bring back the earlier position: the component moves the text for
    // its own language and otherwise leaves it alone.
    EXPECT_EQ(text->transform().localPosition(), (engine::Vector3{50, 60, 0}));
}

TEST_F(LanguageLayoutTest, EscapedLineBreaksBecomeLineBreaks) {
    // In the source, \\n stands for two characters, a backslash and the letter n, which are
    // replaced by one real line break.
    EXPECT_EQ(TextNewLine::ReplaceEscapedNewLines("Next in\\n01:00"), "Next in\n01:00");
    // The input is a, two backslashes, n, b and a backslash. Only the backslash directly before
    // the n is used up; the one ahead of it and the lone one at the end both stay.
    EXPECT_EQ(TextNewLine::ReplaceEscapedNewLines("a\\\\nb\\"), "a\\\nb\\");
    EXPECT_EQ(TextNewLine::ReplaceEscapedNewLines("no breaks"), "no breaks");

    engine::Text* text = f.Label("Text", "");
    // Kept inactive while the components are added, so that _text and the term are set before the
    // object is first enabled.
    text->gameObject()->SetActive(false);
    auto* newline = text->gameObject()->AddComponent<TextNewLine>();
    newline->_text = text;
    text->gameObject()->AddComponent<Localize>()->SetTerm("Next Time");
    text->gameObject()->SetActive(true);
    // The translation arrives with its break still escaped; the frame that follows converts it.
    // The order matters, since a translation written after the conversion would bring the escaped
    // form back.
    EXPECT_EQ(text->text(), "Next in\\n");
    Frame();
    EXPECT_EQ(text->text(), "Next in\n");

    lang()->ChangeLanguage("ChineseSimplified");
    // The language change has put a fresh escaped text in place, so the conversion has to be asked
    // for again.
    newline->OnLanguageCall();
    Frame();
    EXPECT_EQ(text->text(), "下次：\n");
}

TEST_F(LanguageLayoutTest, CaptionBackgroundGrowsWithTheTextFromItsFirstSize) {
    engine::GameObject* panel = f.Rect("Panel", 500, 100);
    auto* bg = f.Rect("Bg", 60, 40, panel)->AddComponent<engine::Image>();
    engine::Text* text = f.Label("Caption", "", panel);
    text->transform().SetLocalPosition({10, 20, 0});
    auto* caption = panel->AddComponent<AutoTextBackground>();
    caption->_rectTransform = text->rectTransform();
    caption->text = text;
    caption->background = bg;

    caption->UpdateText("12345");  // 50 wide
    Frame();
    EXPECT_EQ(text->text(), "12345");
    // The background's first width plus the text: 60 + 50 = 110. The height is left as it was.
    EXPECT_FLOAT_EQ(bg->rectTransform()->rect().width, 110);
    EXPECT_FLOAT_EQ(bg->rectTransform()->rect().height, 40);
    // The text moves right by half its own width, 10 + 50 / 2 = 35, and keeps its y.
    EXPECT_EQ(text->transform().localPosition(), (engine::Vector3{35, 20, 0}));

    caption->UpdateText("12");  // measured from the first size and place, not the last
    Frame();
    // 60 + 20 = 80, and the text goes to 10 + 20 / 2 = 20. Measured from the previous result, the
    // width would have been 130.
    EXPECT_FLOAT_EQ(bg->rectTransform()->rect().width, 80);
    EXPECT_EQ(text->transform().localPosition(), (engine::Vector3{20, 20, 0}));

    caption->isCenter = true;
    caption->UpdateText("123");
    Frame();
    // With isCenter set, the half-width shift is left out and the text returns to its first x of
    // 10.
    EXPECT_EQ(text->transform().localPosition(), (engine::Vector3{10, 20, 0}));
}

TEST_F(LanguageLayoutTest, PicturePerLanguageFollowsWhileHidden) {
    auto picture = [](const char* name, float w, float h) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = name;
        s->size = {w, h};
        return engine::SpritePtr(s);
    };
    engine::GameObject* go = f.Rect("Title", 10, 10);
    // Inactive until both pictures are assigned, so that the first enable already has one to show.
    go->SetActive(false);
    auto* image = go->AddComponent<ImageLocalize>();
    image->english = picture("en", 300, 80);
    image->chinese = picture("zh", 200, 90);
    go->SetActive(true);
    EXPECT_EQ(image->sprite(), image->english);
    // The rectangle started as 10 by 10 and takes the size of the picture shown.
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 300);

    go->SetActive(false);
    lang()->ChangeLanguage("ChineseSimplified");
    EXPECT_EQ(image->sprite(), image->chinese);
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().height, 90);

    // Counts the listeners on the language message; a missing list counts as none.
    auto listeners = [] {
        auto list = MessengerInternal::GetInvocationList<void()>(MessageDefines::OnChangeLanguage);
        return list ? list->size() : 0u;
    };
    const size_t before = listeners();
    // Must hold before the subtraction below, because 0 - 1 would wrap round in an unsigned type.
    ASSERT_GE(before, 1u);
    engine::GameObject::DestroyImmediate(go);
    EXPECT_EQ(listeners(), before - 1) << "a destroyed picture no longer listens";
    testsupport::LogCapture log;
    lang()->ChangeLanguage("English");
    EXPECT_EQ(lang()->GetLanguageType(), LanguageType::English);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
