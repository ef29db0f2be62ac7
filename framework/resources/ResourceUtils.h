#pragma once
// Loads resources from the game's fixed folders by name:
//   ResourceUtils::GetPrefab("Game_Singleton")   -> the layout template "Prefab/Game_Singleton"
// Anything that does not exist loads as null; the caller decides what that means.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/resources/Sprite.h"

namespace engine {
class GameObject;
}

class ResourceUtils {
public:
    static constexpr const char* BUTTON = "Button/";
    static constexpr const char* SPRIT = "Sprites/";
    static constexpr const char* ANIMATOR = "Animator/";
    static constexpr const char* PREFAB = "Prefab/";
    static constexpr const char* WINDOW = "Window/";

    // Layout templates (in the asset scene: Instantiate them to use them).
    static engine::GameObject* GetButton(const std::string& name);
    static engine::GameObject* GetPrefab(const std::string& name);
    static engine::SpritePtr GetSprite(const std::string& name);
    static std::shared_ptr<const engine::AnimatorController> GetAnimatorController(const std::string& name);
};
