/*
 * Supplies sprite atlases that the engine asks for by tag. While enabled, a hook sends each
 * request to RequestAtlas, which maps the tag to a bundle file, gets that bundle's list of names
 * from LoadBundle and creates an atlas only for a listed tag. The hooks capture this object, so
 * what OnEnable adds OnDisable has to remove.
 */
#include "framework/resources/TarvolenSpriteAtlasManager.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlasManager.h"

namespace {
const char* BundleFileOf(const std::string& tag) {
    if (tag == "Sprite Atlas 1") return "spriteatlas1";
    if (tag == "Sprite Atlas 2") return "spriteatlas2";
    return nullptr;
}
}  // namespace

void TarvolenSpriteAtlasManager::OnEnable() {
    m_requestHook = engine::SpriteAtlasManager::AddAtlasRequested(
        [this](const std::string& tag, const AtlasCallback& callback) { RequestAtlas(tag, callback); });
    m_registeredHook = engine::SpriteAtlasManager::AddAtlasRegistered(
        [this](const std::shared_ptr<const SpriteAtlas>& atlas) { AtlasRegistered(atlas); });
}

void TarvolenSpriteAtlasManager::OnDisable() {
    // The exchange clears the stored id as it is passed on, so no old registration is kept after
    // disabling.
    engine::SpriteAtlasManager::RemoveAtlasRequested(std::exchange(m_requestHook, 0));
    engine::SpriteAtlasManager::RemoveAtlasRegistered(std::exchange(m_registeredHook, 0));
}

const std::vector<std::string>* TarvolenSpriteAtlasManager::LoadBundle(const std::string& file) {
    auto it = m_bundles.find(file);
    if (it == m_bundles.end()) {
        const std::string path = std::string(STREAMING_ASSETS) + "/" + file;
        // Stays unset when the bundle cannot be read; a readable bundle with an empty list gives
        // an empty vector instead.
        std::optional<std::vector<std::string>> names;
        if (auto json = engine::Resources::LoadJson(path)) {
            auto list = json->is_object() ? json->find("atlases") : json->end();
            if (json->is_object() && list != json->end() && list->is_array()) {
                names.emplace();
                for (const auto& n : *list)
                    if (n.is_string()) names->push_back(n.get<std::string>());
            } else {
                engine::Log::Warning("sprite atlas bundle '" + path + "' lists no atlases");
            }
        }
        // Failures are stored as well, so a missing bundle is tried once and counts in
        // loadedBundleCount.
        it = m_bundles.emplace(file, std::move(names)).first;
    }
    // The pointer stays valid when further bundles are added, since map entries do not move.
    return it->second ? &*it->second : nullptr;
}

void TarvolenSpriteAtlasManager::RequestAtlas(const std::optional<std::string>& tag,
                                              const AtlasCallback& callback) {
    if (!callback) return;
    const char* file = tag ? BundleFileOf(*tag) : nullptr;
    if (!file) {
        // From here on each path calls the callback exactly once, with null on failure, so the
        // requester gets an answer either way.
        callback(nullptr);
        return;
    }
    const std::vector<std::string>* atlases = LoadBundle(file);
    if (!atlases || std::find(atlases->begin(), atlases->end(), *tag) == atlases->end()) {
        engine::Log::Warning("sprite atlas '" + *tag + "' is not in its bundle '" + file + "'");
        callback(nullptr);
        return;
    }
    // Only the name lists are cached; each successful request makes a new atlas object.
    callback(std::make_shared<const SpriteAtlas>(*tag));
}
