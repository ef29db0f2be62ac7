/*
 * Keeps the offsets in a list searched by name, in which AddTexture's check allows each name one
 * entry.
 */
#include "engine/ui/Material.h"

#include <algorithm>

namespace engine {

void Material::AddTexture(const std::string& property) {
    if (!HasTexture(property)) m_textures.emplace_back(property, Vector2{});
}

bool Material::HasTexture(const std::string& property) const {
    return std::any_of(m_textures.begin(), m_textures.end(),
                       [&](const auto& t) { return t.first == property; });
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    for (const auto& [name, offset] : m_textures)
        if (name == property) return offset;
    return {};
}

// A missing name is passed over, not added, so AddTexture has to come first for an offset to
// stick.
void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    for (auto& [name, value] : m_textures)
        if (name == property) value = offset;
}

}  // namespace engine
