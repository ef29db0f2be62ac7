#pragma once
// Window layouts as assets: a JSON tree of named objects with rect transforms
// and components (see engine/ui/LAYOUTS.md). A layout is built once per path
// into a template in the engine's hidden asset scene and copied by
// Instantiate, like a prefab. A malformed layout is logged (path and node)
// and built without the bad parts; an unreadable one loads as null.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

struct LayoutRequest {
    bool isDone = false;
    float progress = 0;
    Ref<GameObject> asset;  // the template; null when the layout could not be loaded
};

class Layouts {
public:
    // The template for an asset path ("Window/Lock_Page"), built on first use and cached.
    static GameObject* Load(const std::string& path);
    // Loads at the start of the next frame.
    static std::shared_ptr<LayoutRequest> LoadAsync(const std::string& path);
    // A copy of the layout under `parent` (or at the root of the active scene); null when it cannot be
    // loaded.
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    // Builds a template from a JSON tree; `source` names it in log lines. Not cached.
    static GameObject* Build(const nlohmann::ordered_json& layout, const std::string& source);
    // Destroys the cached templates (tests that change the assets).
    static void ClearCache();
};

// Registers the engine's own widgets with the component registry. Layouts calls it before
// building, so every layout can name them; calling again does nothing.
void RegisterUiComponents();

}  // namespace engine
