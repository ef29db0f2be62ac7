#pragma once
// A text label: string, font size, style, alignment and colour. Its preferred
// width is the widest line unwrapped; its preferred height is the height of the
// lines wrapped to the rectangle's width (when wrapping is on), both from the
// engine's font metrics.
#include <string>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// clang-format off
#define ENGINE_TEXT_ANCHORS(X) \
    X(UpperLeft, 0)            \
    X(UpperCenter, 1)          \
    X(UpperRight, 2)           \
    X(MiddleLeft, 3)           \
    X(MiddleCenter, 4)         \
    X(MiddleRight, 5)          \
    X(LowerLeft, 6)            \
    X(LowerCenter, 7)          \
    X(LowerRight, 8)
// clang-format on

enum class TextAnchor { ENGINE_TEXT_ANCHORS(GAME_ENUM_MEMBER) };
GAME_ENUM_TABLE(TextAnchor, ENGINE_TEXT_ANCHORS);  // the names layouts use
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
public:
    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const { return m_text; }
    virtual void SetText(std::string text);
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s);
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m);
    const std::string& font() const { return m_font; }
    void SetFont(std::string name);
    bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool on) { m_richText = on; }

    // The lines as laid out in the current rectangle.
    // The lines as drawn: with rich text on, the tags are neither shown nor measured.
    std::vector<std::string> lines() const;
    // Drops rich-text tags ("<color=#fff>", "</b>", "<size=40>").
    static std::string StripRichText(const std::string& text);
    TextSettings settings(float wrapWidth) const;

    // Texts are drawn by the renderer from these properties; no triangles.
    void OnPopulateMesh(UIMesh& mesh) const override { mesh.Clear(); }

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

private:
    std::string m_text;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    std::string m_font;
    bool m_richText = true;
    std::string Shown() const;
};

}  // namespace engine
