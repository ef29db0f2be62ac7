/*
 * Builds a path from a fixed folder and a name, hands it to the engine's loader for that kind of
 * resource and returns the result as it is.
 */
#include "framework/resources/ResourceUtils.h"

#include "engine/ui/Layouts.h"

engine::GameObject* ResourceUtils::GetButton(const std::string& name) {
    return engine::Layouts::Load(std::string(BUTTON) + name);
}

engine::GameObject* ResourceUtils::GetPrefab(const std::string& name) {
    return engine::Layouts::Load(std::string(PREFAB) + name);
}

// The name is appended as given, so "ui/ok" asks for "Sprites/ui/ok".
engine::SpritePtr ResourceUtils::GetSprite(const std::string& name) {
    return engine::Sprites::Load(std::string(SPRIT) + name);
}

std::shared_ptr<const engine::AnimatorController> ResourceUtils::GetAnimatorController(
    const std::string& name) {
    return engine::AnimatorController::Load(std::string(ANIMATOR) + name);
}
