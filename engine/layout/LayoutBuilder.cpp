/*
 * Turns the JSON of one layout into a GameObject tree in two passes. Builder::Node walks the nodes
 * parent first, creates the objects, transforms and bare components, and queues the components and
 * active flags it meets. Builder::ApplyProperties works through those queues once the whole tree
 * exists, so a property may name an object that comes later in the JSON. The queued components
 * point into that JSON, which must stay alive and unchanged until BuildLayoutTree returns.
 */
#include "engine/layout/LayoutBuilder.h"

#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutProps.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
// Bounds the recursion in Node. The root has depth 0, so the deepest objects built have depth 63,
// which makes 64 levels.
constexpr int kMaxDepth = 64;

// A component that was created but has no properties yet. `entry` points into the caller's JSON
// and is not owned.
struct PendingComponent {
    Ref<Component> component;
    const Json* entry;
    std::string nodePath;
    std::string type;
};

struct Builder {
    const LayoutNodeKind* kind = nullptr;
    std::string source;
    GameObject* root = nullptr;
    std::vector<PendingComponent> components;
    std::vector<std::pair<Ref<GameObject>, bool>> activeFlags;

    void Error(const std::string& nodePath, const std::string& what) {
        Log::Error("Layout '" + source + "', node '" + (nodePath.empty() ? std::string("<root>") : nodePath) +
                   "': " + what);
    }

    // Runs after kind->add, so the transform is there; a missing or malformed "rect" leaves it as
    // `add` made it.
    void ApplyRect(GameObject* go, const Json& node, const std::string& path) {
        auto it = node.find("rect");
        if (it == node.end()) return;
        if (!it->is_object()) {
            Error(path, "\"rect\" is not an object; default rectangle used");
            return;
        }
        LayoutProps p(*it, root, source, path, "rect");
        kind->applyRect(*go, p);
        for (auto& k : p.UnreadKeys()) p.Warn("unknown rect property '" + k + "' ignored.");
    }

    // Builds one node and, by recursion, what lies under it. `path` is the parent's path and
    // `index` the position among the siblings, which identifies a child whose own name is
    // unusable.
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
        // Paths leave out the root's name: for a root "Menu" with "Panel" holding "Title" they are
        // "", "Panel" and "Panel/Title".
        std::string myPath = parent ? (path.empty() ? name : path + "/" + name) : "";
        GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::CreateTemplate(name);
        // Parents are created before their children, so the first object made is the root.
        if (!root) root = go;
        kind->add(*go);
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
                // Skipped entries are counted too, so the number in a message is the position in
                // the JSON list, from 0.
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
        if (type == kind->transformType) {
            Error(path, type + " is set with \"rect\", not as a component; skipped");
            return;
        }
        const ComponentRegistry::Entry* e = ComponentRegistry::Find(type);
        if (!e) {
            Error(path, "unknown component type '" + type + "'; skipped");
            return;
        }
        Component* c = nullptr;
        // A component that throws while being created costs only itself; the node and its other
        // components are still built.
        try {
            c = e->create(*go);
        } catch (const std::exception& ex) {
            Error(path, "creating " + type + " failed: " + ex.what());
            return;
        }
        if (c) components.push_back({c, &entry, path, type});
    }

    // Sets properties in the order the components were created, parents before children, and
    // switches objects by their "active" key only after that.
    void ApplyProperties() {
        for (auto& pc : components) {
            Component* c = pc.component.Get();
            if (!c) continue;
            LayoutProps props(*pc.entry, root, source, pc.nodePath, pc.type);
            // An exception ends the properties of this component only; the loop goes on with the
            // next.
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

// `kind` is held by pointer for the length of this call. ApplyProperties has to follow Node,
// because references are looked up from the root of the finished tree.
GameObject* BuildLayoutTree(const Json& layout, const std::string& source, const LayoutNodeKind& kind) {
    if (!layout.is_object()) {
        Log::Error("Layout '" + source + "' is not a JSON object; nothing built.");
        return nullptr;
    }
    Builder b;
    b.kind = &kind;
    b.source = source;
    b.Node(layout, nullptr, "", 0, 0);
    b.ApplyProperties();
    return b.root;
}

}  // namespace engine
