#pragma once
// Answers the engine's requests for the two sprite atlases by their tag, while enabled. Each atlas ships in
// an asset bundle under "StreamingAssets/": "Sprite Atlas 1" in "spriteatlas1" and "Sprite Atlas 2" in
// "spriteatlas2". A bundle is a JSON file naming the atlases it holds:
//   { "atlases": ["Sprite Atlas 1"] }
// and is read once, then reused. Any other tag, a missing bundle or an atlas the bundle does
// not hold answers null.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "framework/resources/SpriteAtlas.h"
#include "framework/singleton/MonoSingleton.h"

class TarvolenSpriteAtlasManager
    : public engine::Cloneable<TarvolenSpriteAtlasManager,
                               tarvolen::MonoSingleton<TarvolenSpriteAtlasManager>> {
public:
    static constexpr const char* STREAMING_ASSETS = "StreamingAssets";
    using AtlasCallback = std::function<void(std::shared_ptr<const SpriteAtlas>)>;

    void RequestAtlas(const std::optional<std::string>& tag, const AtlasCallback& callback);
    void AtlasRegistered(const std::shared_ptr<const SpriteAtlas>& /*atlas*/) {}

    // Bundles read so far (tests and the cheat panel).
    size_t loadedBundleCount() const { return m_bundles.size(); }

protected:
    // Registers RequestAtlas and AtlasRegistered with the engine's atlas hooks; OnDisable removes them.
    void OnEnable() override;
    void OnDisable() override;

private:
    // The atlas names a bundle holds; null when the bundle cannot be read.
    const std::vector<std::string>* LoadBundle(const std::string& file);

    // A copy starts unregistered and reads its bundles afresh.
    engine::NotCopied<std::map<std::string, std::optional<std::vector<std::string>>>> m_bundles;
    engine::NotCopied<int> m_requestHook;
    engine::NotCopied<int> m_registeredHook;
};
