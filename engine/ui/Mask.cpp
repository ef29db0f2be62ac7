/*
 * Looks up the graphic and rectangle on the mask's own object at each call, so nothing cached can
 * go stale.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic* Mask::graphic() const {
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

// Though const, this adds a RectTransform to an object that has none.
RectTransform* Mask::rectTransform() const {
    return gameObject() ? gameObject()->GetOrAddComponent<RectTransform>() : nullptr;
}

bool Mask::MaskEnabled() const {
    Graphic* g = graphic();
    return isActiveAndEnabled() && g && g->isActiveAndEnabled();
}

RectTransform* RectMask2D::rectTransform() const {
    return gameObject() ? gameObject()->GetOrAddComponent<RectTransform>() : nullptr;
}

}  // namespace engine
