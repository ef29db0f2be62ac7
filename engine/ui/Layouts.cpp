/*
 * Builds object trees from JSON layouts and keeps one template per path for the current engine.
 * Load returns the cached template or builds it, and Instantiate clones it under a parent.
 * LoadAsync only queues a request, which a hook in the input phase completes through the same
 * Load. With no current engine, the functions that return objects return null.
 */
#include "engine/ui/Layouts.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutProps.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

struct LayoutCache {
    LayoutCache() {
        m_engine = Engine::Current();
        // The hook captures this cache, so the destructor has to remove it before the cache is
        // gone.
        if (m_engine)
            m_hook = m_engine->AddPhaseHook(
                FramePhase::Input, [this] { CompleteRequests(); }, -200);
    }
    ~LayoutCache() {
        if (m_engine) m_engine->RemovePhaseHook(m_hook);
    }
    void CompleteRequests() {
        // Takes the list out first, so a request added while these load cannot disturb the loop;
        // it waits for the next run.
        auto pending = std::move(requests);
        requests.clear();
        for (auto& [path, req] : pending) {
            // The asset is set before isDone. A failed load also finishes the request, with a null
            // asset, so waiting code must check it.
            req->asset = Layouts::Load(path);
            req->progress = 1;
            req->isDone = true;
        }
    }

    // A template destroyed elsewhere reads as null here, and Load then drops the entry and builds
    // it again.
    std::unordered_map<std::string, Ref<GameObject>> templates;
    std::vector<std::pair<std::string, std::shared_ptr<LayoutRequest>>> requests;
    Engine* m_engine = nullptr;
    int m_hook = 0;
};

// Needs a current engine; callers test for one first.
LayoutCache& Cache() {
    return Engine::Current()->Service<LayoutCache>();
}

// Every node carries a RectTransform, placed by its "rect".
void ApplyRect(GameObject& go, LayoutProps& p) {
    auto* rt = go.GetComponent<RectTransform>();
    Vector2 v;
    // Sets both anchors to one point; anchorMin and anchorMax can then move either. An "anchor" of
    // (0.5, 0.5) with an "anchorMax" of (1, 0.5) stretches from the middle to the right edge.
    if (p.Get("anchor", v)) rt->SetAnchors(v, v);
    Vector2 amin = rt->anchorMin(), amax = rt->anchorMax();
    // Two separate reads, because joining them with || would skip anchorMax whenever anchorMin is
    // present.
    bool a1 = p.Get("anchorMin", amin), a2 = p.Get("anchorMax", amax);
    if (a1 || a2) rt->SetAnchors(amin, amax);
    if (p.Get("pivot", v)) rt->SetPivot(v);
    // "sizeDelta" wins when both names are given; with neither, the size stays as it was.
    if (p.Get("sizeDelta", v) || p.Get("size", v)) rt->SetSizeDelta(v);
    // An unset position means anchored at (0, 0), as a layout's author sees it, not
    // wherever the new object happens to stand against its parent's pivot.
    v = Vector2{0, 0};
    if (!p.Get("anchoredPosition", v)) p.Get("position", v);
    rt->SetAnchoredPosition(v);
    float f;
    if (p.Get("rotation", f)) go.transform().SetLocalEulerZ(f);
    if (const Json* s = p.Raw("scale")) {
        Vector3 scale{1, 1, 1};
        // A single number scales x and y and leaves z at 1, so 2 becomes (2, 2, 1).
        if (s->is_number()) {
            if (float k; p.Get("scale", k)) go.transform().SetLocalScale({k, k, 1});
        } else if (p.Get("scale", scale)) {
            go.transform().SetLocalScale(scale);
        }
    }
}

const LayoutNodeKind& RectNode() {
    static const LayoutNodeKind kind{"RectTransform",
                                     [](GameObject& go) { go.AddComponent<RectTransform>(); }, ApplyRect};
    return kind;
}

}  // namespace

GameObject* Layouts::Build(const nlohmann::ordered_json& layout, const std::string& source) {
    if (!Engine::Current()) return nullptr;
    // Comes before the build, so the UI components are registered when the tree is read.
    RegisterUiComponents();
    return BuildLayoutTree(layout, source, RectNode());
}

// Returns the shared template itself, not a copy, so changes made to it carry over into later
// clones. Failures are not cached, and the next call tries again.
GameObject* Layouts::Load(const std::string& path) {
    if (!Engine::Current()) return nullptr;
    LayoutCache& cache = Cache();
    if (auto it = cache.templates.find(path); it != cache.templates.end()) {
        if (GameObject* t = it->second.Get()) return t;
        cache.templates.erase(it);
    }
    auto json = Resources::LoadJson(path);
    if (!json) {
        Log::Error("Layout '" + path + "' could not be loaded.");
        return nullptr;
    }
    GameObject* t = Build(*json, path);
    if (t) cache.templates[path] = t;
    return t;
}

std::shared_ptr<LayoutRequest> Layouts::LoadAsync(const std::string& path) {
    auto req = std::make_shared<LayoutRequest>();
    if (!Engine::Current()) {
        // Already done, so a caller that polls the request does not wait forever.
        req->isDone = true;
        return req;
    }
    Cache().requests.emplace_back(path, req);
    return req;
}

GameObject* Layouts::Instantiate(const std::string& path, GameObject* parent) {
    GameObject* t = Load(path);
    return t ? GameObject::Instantiate(t, parent) : nullptr;
}

// Destroys the templates at once, so pointers obtained from Load must not be used afterwards.
// Queued requests stay and load their layouts anew.
void Layouts::ClearCache() {
    if (!Engine::Current()) return;
    LayoutCache& cache = Cache();
    for (auto& [p, t] : cache.templates)
        if (GameObject* g = t.Get()) GameObject::DestroyImmediate(g);
    cache.templates.clear();
}

}  // namespace engine
