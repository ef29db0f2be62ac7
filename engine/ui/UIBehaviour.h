#pragma once
// Base of the UI components. The canvas walker asks each component once for
// the parts it plays instead of casting it to every role.
#include "engine/core/Component.h"

namespace engine {

class UIBehaviour : public Component {
public:
    enum Role : unsigned {
        kNone = 0,
        kGraphic = 1u << 0,
        kCanvas = 1u << 1,
        kClipper = 1u << 2,  // Mask, RectMask2D: clips children and their raycasts
        kCanvasGroup = 1u << 3,
        kLayoutController = 1u << 4,
        kRectTransform = 1u << 5,
    };
    virtual unsigned UIRoles() const { return kNone; }
    bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace engine
