/*
 * Answers atlas lookups by tag from a table kept per engine, and on a miss asks the request
 * handlers in turn until one of them binds the tag. The callback handed to a handler does the
 * binding and then tells the listeners. Handlers and listeners take their ids from one shared
 * counter, starting at 1, so 0 can mean that nothing was added.
 */
#include "engine/resources/SpriteAtlasManager.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct AtlasState {
    int nextId = 1;
    std::vector<std::pair<int, SpriteAtlasManager::RequestHandler>> handlers;
    std::vector<std::pair<int, SpriteAtlasManager::RegisteredListener>> listeners;
    std::map<std::string, std::shared_ptr<const SpriteAtlas>> bound;
    std::set<std::string> warned;

    void Bind(const std::string& tag, std::shared_ptr<const SpriteAtlas> atlas) {
        // The first atlas bound to a tag stays; a null or a second answer is dropped without
        // telling the listeners.
        if (!atlas || bound.count(tag)) return;
        bound.emplace(tag, atlas);
        // A copy, because a listener may add or remove listeners while it is being told.
        auto snapshot = listeners;
        for (auto& [id, listener] : snapshot)
            if (listener) listener(atlas);
    }
};

// Held by the engine; callbacks keep only a weak handle, so one that comes after the engine
// is gone does nothing.
struct AtlasService {
    std::shared_ptr<AtlasState> state = std::make_shared<AtlasState>();
};

std::shared_ptr<AtlasState> State() {
    Engine* e = Engine::Current();
    return e ? e->Service<AtlasService>().state : nullptr;
}

template <class List>
void RemoveId(List& list, int id) {
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

int SpriteAtlasManager::AddAtlasRequested(RequestHandler handler) {
    auto s = State();
    if (!s || !handler) return 0;
    int id = s->nextId++;
    s->handlers.emplace_back(id, std::move(handler));
    return id;
}

void SpriteAtlasManager::RemoveAtlasRequested(int id) {
    if (auto s = State()) RemoveId(s->handlers, id);
}

int SpriteAtlasManager::AddAtlasRegistered(RegisteredListener listener) {
    auto s = State();
    if (!s || !listener) return 0;
    int id = s->nextId++;
    s->listeners.emplace_back(id, std::move(listener));
    return id;
}

void SpriteAtlasManager::RemoveAtlasRegistered(int id) {
    if (auto s = State()) RemoveId(s->listeners, id);
}

std::shared_ptr<const SpriteAtlas> SpriteAtlasManager::Get(const std::string& tag) {
    auto s = State();
    if (!s) return nullptr;
    if (auto it = s->bound.find(tag); it != s->bound.end()) return it->second;
    std::weak_ptr<AtlasState> weak = s;
    AtlasCallback bind = [weak, tag](std::shared_ptr<const SpriteAtlas> atlas) {
        if (auto state = weak.lock()) state->Bind(tag, std::move(atlas));
    };
    auto handlers = s->handlers;
    for (auto& [id, handler] : handlers) {
        // A handler may keep the callback and answer later. This loop then moves on and may end in
        // null, but the late answer still binds the tag for the next call.
        handler(tag, bind);
        if (s->bound.count(tag)) return s->bound[tag];
    }
    // insert reports true only the first time a tag goes in, which limits the warning to one per
    // tag.
    if (s->warned.insert(tag).second)
        Log::Warning("Sprite atlas '" + tag +
                     "' is not bound: no atlas request handler gave it; its sprites are drawn blank.");
    return nullptr;
}

}  // namespace engine
