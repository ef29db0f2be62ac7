#pragma once
// A sprite atlas: the sprite table "Atlases/<name>" (the format of Sprite.h), its sprites
// looked up by name. The engine draws from an atlas once it is bound (SpriteAtlasManager.h).
#include <string>

#include "engine/resources/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    // Null (logged once) for a sprite the atlas does not hold, or when its table is missing.
    SpritePtr GetSprite(const std::string& spriteName) const;

private:
    std::string m_name;
};

}  // namespace engine
