#pragma once
// What a graphic is drawn with besides its own texture: named texture properties, each with
// an offset that effects move. The renderer knows one of them, FLOW_LIGHT: a band of light
// across the graphic, at the left edge with offset x 0 and swept right as x runs down to -1.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material {
public:
    static constexpr const char* FLOW_LIGHT = "_FlowlightTex";

    // Adds the texture property (offset 0, 0); an existing one is kept.
    void AddTexture(const std::string& property);
    bool HasTexture(const std::string& property) const;
    // (0, 0) for a property the material does not have.
    Vector2 GetTextureOffset(const std::string& property) const;
    // Ignored for a property the material does not have.
    void SetTextureOffset(const std::string& property, Vector2 offset);

private:
    std::vector<std::pair<std::string, Vector2>> m_textures;
};

}  // namespace engine
