#pragma once
// A light sweeping over an element: the horizontal offset of the "_FlowlightTex" texture runs
// down by `speed` per second and starts again at 0 once it passes −1. The engine's images
// have no materials, so the offset is kept here for the front end that draws the shine.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UIFlashController : public engine::Cloneable<UIFlashController> {
public:
    static constexpr const char* TEXTURE_PROPERTY = "_FlowlightTex";

    float speed = 0;

    // The texture's offset; (0, 0) for any other property name.
    engine::Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, engine::Vector2 offset);

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
    }

protected:
    void Update() override;

private:
    engine::Vector2 m_offset{};
};
