#include <gtest/gtest.h>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;

namespace {

Text* AddText(UIDriver& ui, const std::string& s, int fontSize, float width) {
    auto* t = ui.Add("Label", {}, {width, 100})->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetText(s);
    return t;
}

}  // namespace

// Fixed metrics: narrow characters are half the font size wide, wide ones the
// full size, and a line is 1.25 font sizes tall.
TEST(Text, PreferredSizeComesFromTheFixedMetrics) {
    UIDriver ui;
    struct Case {
        const char* text;
        int fontSize;
        float width;  // of the rectangle (wrapping)
        float preferredWidth, preferredHeight;
    };
    const Case cases[] = {
        {"Hello", 40, 1000, 100, 50},
        {"", 40, 1000, 0, 0},
        {"ab\ncdef", 20, 1000, 40, 50},             // the widest line; two lines
        {"日本語", 30, 1000, 90, 37.5f},            // wide characters
        {"aaa bbb ccc", 20, 75, 110, 50},           // wraps between words: "aaa bbb" / "ccc"
        {"aaa bbb ccc", 20, 40, 110, 75},           // one word a line
        {"abcdefghij", 20, 35, 100, 100},           // a word too long for any line is cut
        {"中文字符", 20, 45, 80, 50},               // wide characters break anywhere
        {"bad \xff\xfe bytes", 20, 1000, 120, 25},  // malformed UTF-8 reads as replacement characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = AddText(ui, c.text, c.fontSize, c.width);
        EXPECT_FLOAT_EQ(t->preferredWidth(), c.preferredWidth);
        EXPECT_FLOAT_EQ(t->preferredHeight(), c.preferredHeight);
    }
}

TEST(Text, WrappingSpacingAndOverflowShapeTheLines) {
    UIDriver ui;
    Text* t = AddText(ui, "one two three four", 20, 100);
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"one two", "three four"}));
    t->SetLineSpacing(2);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * 2 * 25);
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"one two three four"}));
    EXPECT_FLOAT_EQ(t->preferredHeight(), 50);
    // Closing punctuation hangs at the end of a full line rather than starting one.
    Text* zh = AddText(ui, "请稍后再试。", 20, 100);
    EXPECT_EQ(zh->lines(), (std::vector<std::string>{"请稍后再试。"}));
    Text* mid = AddText(ui, "一二三四五，六", 20, 100);
    EXPECT_EQ(mid->lines(), (std::vector<std::string>{"一二三四五，", "六"}));
}

// Tags take no room: the lines break where the drawn words do, and a text without rich text
// keeps its tags as characters.
TEST(Text, RichTextTagsAreNeitherShownNorMeasured) {
    UIDriver ui;
    Text* t = AddText(ui, "one <color=#fdcd2aff>two</color> three four", 20, 100);
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"one two", "three four"}));
    EXPECT_FLOAT_EQ(t->preferredWidth(), 180);
    t->SetSupportRichText(false);
    EXPECT_EQ(t->lines().front(), "one");
    EXPECT_EQ(Text::StripRichText("<b>a</b><size=40>b</size><i>c</i> <x>"), "abc <x>");
}

namespace {
// Every character 7 units, lines 11: what a desktop font might answer.
class SevenMetrics : public IFontMetrics {
public:
    std::vector<std::string> Lines(std::string_view s, const TextSettings&) const override {
        return {std::string(s)};
    }
    float LineWidth(std::string_view s, const TextSettings&) const override { return 7.f * s.size(); }
    float LineHeight(const TextSettings&) const override { return 11; }
};
}  // namespace

TEST(Text, TheDesktopCanPlugInRealFontMetrics) {
    UIDriver ui;
    Text* t = AddText(ui, "abcd", 40, 1000);
    FontMetrics::Set(std::make_shared<SevenMetrics>());
    EXPECT_FLOAT_EQ(t->preferredWidth(), 28);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 11);
    FontMetrics::Set(nullptr);  // back to the fixed model
    EXPECT_FLOAT_EQ(t->preferredWidth(), 80);
}
