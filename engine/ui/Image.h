#pragma once
// A picture: a sprite drawn in the rectangle, plain, nine-sliced or filled
// part way; without a sprite, a plain rectangle in the colour.
#include <string>

#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

class Image : public Cloneable<Image, Graphic>, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values by method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    Image() = default;
    Image(const Image&) = default;

    const SpritePtr& sprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite);
    // Loads by path (Sprites::Load); a missing sprite leaves the image blank.
    void SetSprite(const std::string& path);

    Type type() const { return m_type; }
    void SetType(Type t);
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool cw);
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    bool fillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on);

    // Sizes the rectangle to the sprite's native size (nothing without a sprite).
    void SetNativeSize();

    std::shared_ptr<const Texture2D> mainTexture() const override;
    void OnPopulateMesh(UIMesh& mesh) const override;

    // Layout: the sprite's size (its border for sliced images).
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

private:
    void PopulateSimple(UIMesh& mesh, const Rect& r, Rect uv, Color c) const;
    void PopulateSliced(UIMesh& mesh, const Rect& r, Rect uv, Color c) const;
    void PopulateFilled(UIMesh& mesh, const Rect& r, Rect uv, Color c) const;
    Rect DrawingRect() const;

    SpritePtr m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
    int m_fillOrigin = 0;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
};

}  // namespace engine
