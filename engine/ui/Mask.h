#pragma once
// Clips the children to the rectangle of the graphic on the same object, for
// drawing and for hit tests. The mask's own graphic is drawn only when
// showMaskGraphic is on (it is still hit either way). Without an enabled
// graphic on its object a mask does nothing. (The shape is the rectangle: a
// rotated mask clips drawing to its bounds and hit tests to the rectangle.)
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class RectTransform;

class Mask : public Cloneable<Mask, UIBehaviour> {
public:
    Mask() = default;
    Mask(const Mask&) = default;

    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool on) { m_showMaskGraphic = on; }
    Graphic* graphic() const;
    RectTransform* rectTransform() const;
    bool MaskEnabled() const;

    unsigned UIRoles() const override { return kClipper; }

private:
    bool m_showMaskGraphic = true;
};

// Clips the children to its own rectangle; needs no graphic.
class RectMask2D : public Cloneable<RectMask2D, UIBehaviour> {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
    RectTransform* rectTransform() const;
    unsigned UIRoles() const override { return kClipper; }
};

}  // namespace engine
