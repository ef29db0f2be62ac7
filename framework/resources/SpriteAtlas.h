#pragma once
// A sprite atlas taken from an asset bundle: the sprite table "Atlases/<name>", its sprites
// looked up by name.
#include <string>

#include "engine/resources/Sprite.h"

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    // Null (logged once by the engine) for a sprite the atlas does not hold.
    engine::SpritePtr GetSprite(const std::string& spriteName) const {
        return engine::Sprites::FromAtlas(m_name, spriteName);
    }

private:
    std::string m_name;
};
