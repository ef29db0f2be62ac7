#include "engine/ui/Layouts.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/LayoutProps.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
constexpr int kMaxDepth = 64;

struct LayoutCache {
    LayoutCache() {
        m_engine = Engine::Current();
        if (m_engine)
            m_hook = m_engine->AddPhaseHook(
                FramePhase::Input, [this] { CompleteRequests(); }, -200);
    }
    ~LayoutCache() {
        if (m_engine) m_engine->RemovePhaseHook(m_hook);
    }
    void CompleteRequests() {
        auto pending = std::move(requests);
        requests.clear();
        for (auto& [path, req] : pending) {
            req->asset = Layouts::Load(path);
            req->progress = 1;
            req->isDone = true;
        }
    }

    std::unordered_map<std::string, Ref<GameObject>> templates;
    std::vector<std::pair<std::string, std::shared_ptr<LayoutRequest>>> requests;
    Engine* m_engine = nullptr;
    int m_hook = 0;
};

LayoutCache& Cache() {
    return Engine::Current()->Service<LayoutCache>();
}

struct PendingComponent {
    Ref<Component> component;
    const Json* entry;
    std::string nodePath;
    std::string type;
};

struct Builder {
    std::string source;
    GameObject* root = nullptr;
    std::vector<PendingComponent> components;
    std::vector<std::pair<Ref<GameObject>, bool>> activeFlags;

    void Error(const std::string& nodePath, const std::string& what) {
        Log::Error("Layout '" + source + "', node '" + (nodePath.empty() ? std::string("<root>") : nodePath) +
                   "': " + what);
    }

    void ApplyRect(GameObject* go, const Json& node, const std::string& path) {
        auto* rt = go->GetComponent<RectTransform>();
        auto it = node.find("rect");
        if (it == node.end()) return;
        if (!it->is_object()) {
            Error(path, "\"rect\" is not an object; default rectangle used");
            return;
        }
        LayoutProps p(*it, root, source, path, "rect");
        Vector2 v;
        if (p.Get("anchor", v)) rt->SetAnchors(v, v);
        Vector2 amin = rt->anchorMin(), amax = rt->anchorMax();
        bool a1 = p.Get("anchorMin", amin), a2 = p.Get("anchorMax", amax);
        if (a1 || a2) rt->SetAnchors(amin, amax);
        if (p.Get("pivot", v)) rt->SetPivot(v);
        if (p.Get("sizeDelta", v) || p.Get("size", v)) rt->SetSizeDelta(v);
        // An unset position means anchored at (0, 0), as a layout's author sees it, not
        // wherever the new object happens to stand against its parent's pivot.
        v = Vector2{0, 0};
        if (!p.Get("anchoredPosition", v)) p.Get("position", v);
        rt->SetAnchoredPosition(v);
        float f;
        if (p.Get("rotation", f)) go->transform().SetLocalEulerZ(f);
        if (const Json* s = p.Raw("scale")) {
            Vector3 scale{1, 1, 1};
            if (s->is_number() && std::isfinite(s->get<double>())) {
                float k = s->get<float>();
                go->transform().SetLocalScale({k, k, 1});
            } else if (p.Get("scale", scale)) {
                go->transform().SetLocalScale(scale);
            }
        }
        for (auto& k : p.UnreadKeys()) p.Warn("unknown rect property '" + k + "' ignored.");
    }

    GameObject* Node(const Json& node, GameObject* parent, const std::string& path, int depth, int index) {
        std::string name = "GameObject";
        if (node.contains("name")) {
            if (node["name"].is_string() && !node["name"].get<std::string>().empty())
                name = node["name"].get<std::string>();
            else
                Error(path, (parent ? "child " + std::to_string(index) + ": " : std::string()) +
                                "\"name\" is not a non-empty string; named \"GameObject\"");
        }
        if (name.find('/') != std::string::npos)
            Error(path, "name '" + name + "' contains '/'; paths cannot reach it");
        std::string myPath = parent ? (path.empty() ? name : path + "/" + name) : "";
        GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::CreateTemplate(name);
        if (!root) root = go;
        go->AddComponent<RectTransform>();
        ApplyRect(go, node, myPath);

        if (node.contains("active")) {
            if (node["active"].is_boolean())
                activeFlags.emplace_back(go, node["active"].get<bool>());
            else
                Error(myPath, "\"active\" is not true or false; left active");
        }
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                Error(myPath, "\"components\" is not a list; none added");
            } else {
                int index = 0;
                for (auto& entry : *it) {
                    AddComponent(go, entry, myPath, index++);
                }
            }
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& k = it.key();
            if (k != "name" && k != "rect" && k != "active" && k != "components" && k != "children")
                Log::Warning("Layout '" + source + "', node '" +
                             (myPath.empty() ? std::string("<root>") : myPath) + "': unknown key '" + k +
                             "' ignored.");
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                Error(myPath, "\"children\" is not a list; none built");
            } else if (depth + 1 >= kMaxDepth) {
                Error(myPath,
                      "nested deeper than " + std::to_string(kMaxDepth) + " levels; children left out");
            } else {
                int index = 0;
                for (auto& child : *it) {
                    if (!child.is_object()) {
                        Error(myPath, "child " + std::to_string(index) + " is not an object; skipped");
                    } else {
                        Node(child, go, myPath, depth + 1, index);
                    }
                    ++index;
                }
            }
        }
        return go;
    }

    void AddComponent(GameObject* go, const Json& entry, const std::string& path, int index) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error(path, "component " + std::to_string(index) + " has no \"type\"; skipped");
            return;
        }
        std::string type = entry["type"].get<std::string>();
        if (type == "RectTransform") {
            Error(path, "RectTransform is set with \"rect\", not as a component; skipped");
            return;
        }
        const ComponentRegistry::Entry* e = ComponentRegistry::Find(type);
        if (!e) {
            Error(path, "unknown component type '" + type + "'; skipped");
            return;
        }
        Component* c = nullptr;
        try {
            c = e->create(*go);
        } catch (const std::exception& ex) {
            Error(path, "creating " + type + " failed: " + ex.what());
            return;
        }
        if (c) components.push_back({c, &entry, path, type});
    }

    void ApplyProperties() {
        for (auto& pc : components) {
            Component* c = pc.component.Get();
            if (!c) continue;
            LayoutProps props(*pc.entry, root, source, pc.nodePath, pc.type);
            try {
                ComponentRegistry::Apply(pc.type, *c, props);
            } catch (const std::exception& ex) {
                props.Warn(std::string("setting properties failed: ") + ex.what());
            }
            for (auto& k : props.UnreadKeys()) props.Warn("unknown property '" + k + "' ignored.");
        }
        for (auto& [go, active] : activeFlags)
            if (GameObject* g = go.Get()) g->SetActive(active);
    }
};

}  // namespace

GameObject* Layouts::Build(const nlohmann::ordered_json& layout, const std::string& source) {
    if (!Engine::Current()) return nullptr;
    if (!layout.is_object()) {
        Log::Error("Layout '" + source + "' is not a JSON object; nothing built.");
        return nullptr;
    }
    Builder b;
    b.source = source;
    b.Node(layout, nullptr, "", 0, 0);
    b.ApplyProperties();
    return b.root;
}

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

void Layouts::ClearCache() {
    if (!Engine::Current()) return;
    LayoutCache& cache = Cache();
    for (auto& [p, t] : cache.templates)
        if (GameObject* g = t.Get()) GameObject::DestroyImmediate(g);
    cache.templates.clear();
}

}  // namespace engine
