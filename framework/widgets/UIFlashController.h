#pragma once
// A light sweeping over an element: the horizontal offset of the "_FlowlightTex" texture of its
// image's material runs down by `speed` per second and starts again at 0 once it passes -1;
// the renderer draws the light where that offset puts it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class UIFlashController : public engine::Cloneable<UIFlashController> {
public:
    static constexpr const char* TEXTURE_PROPERTY = "_FlowlightTex";

    float speed = 0;

    // The material of the image on its own object, taken when the component starts; null
    // before, or when that image has no material with the texture (said once, then nothing moves).
    engine::Material* material() const;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Graphic> m_graphic;  // whose material it moves
};
