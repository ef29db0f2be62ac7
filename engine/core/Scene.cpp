/*
 * Lists a scene's roots, leaving out those being destroyed, which rootCount still counts.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, Kind kind) : m_name(std::move(name)), m_kind(kind) {}
// Defined here because deleting the roots needs GameObject's full type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : m_roots)
        if (!r->IsDestroying()) out.push_back(r.get());
    return out;
}

}  // namespace engine
