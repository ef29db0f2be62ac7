#pragma once
// Late binding of sprite atlases. A sprite asked of an atlas that is not bound yet raises an
// atlas request with the atlas's tag; the request handlers registered here (the game's atlas
// manager) answer through the callback, with the atlas or with nothing. An atlas given is
// bound for the rest of the engine's life and announced to the atlas-registered listeners.
// Unanswered, the sprite loads as null and the next sprite of that atlas asks again.
// Per engine; main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/resources/SpriteAtlas.h"

namespace engine {

class SpriteAtlasManager {
public:
    using AtlasCallback = std::function<void(std::shared_ptr<const SpriteAtlas>)>;
    using RequestHandler = std::function<void(const std::string& tag, const AtlasCallback& callback)>;
    using RegisteredListener = std::function<void(const std::shared_ptr<const SpriteAtlas>& atlas)>;

    // Each answers the id its Remove takes; without a current engine nothing is added (0).
    static int AddAtlasRequested(RequestHandler handler);
    static void RemoveAtlasRequested(int id);
    static int AddAtlasRegistered(RegisteredListener listener);
    static void RemoveAtlasRegistered(int id);

    // The atlas bound to `tag`, raising a request first when there is none; null when no
    // handler gave one (logged once per tag).
    static std::shared_ptr<const SpriteAtlas> Get(const std::string& tag);
};

}  // namespace engine
