#pragma once
// A named node of a scene: active flag, parent, ordered children and
// components. Objects are owned by their parent or, at the root, by their
// scene; components by their object.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class Engine;

class GameObject final : public Object {
public:
    // Makes an object under `parent`, or at the root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Makes a root object in the hidden asset scene: a template (like a
    // prefab) that never runs hooks and is never found; Instantiate copies it.
    static GameObject* CreateTemplate(std::string name);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

    GameObject* parent() const { return m_parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const;
    // Direct child by name.
    GameObject* FindChild(std::string_view name) const;
    // Descendant by "a/b/c" path (each segment a direct child of the one before).
    GameObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    std::vector<GameObject*> Children() const;

    // Marked by Destroy; still usable until the end of the frame.
    bool IsDestroying() const { return m_pendingDestroy; }

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    // Depth first, this object first. Inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : m_children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_parent)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // ---- scene-wide queries (active objects of the loaded scenes) ----
    // By name, or by "root/child/..." path.
    static GameObject* FindByName(std::string_view nameOrPath);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // ---- life ----
    // Deep copy of `original` and its subtree. Components are copied through
    // Component::Clone; listeners added at run time are not part of a copy.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    // Takes effect at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(Component* component);
    // Moves the object's root to the persistent scene, which survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class Transform;
    explicit GameObject(std::string name);

    using PendingComponents = std::vector<std::pair<GameObject*, std::unique_ptr<Component>>>;
    static std::unique_ptr<GameObject> CloneTree(const GameObject* src,
                                                 std::unordered_map<const GameObject*, GameObject*>& map,
                                                 PendingComponents& comps);
    void AttachComponent(std::unique_ptr<Component> c);
    void RunDestroyLifecycle();
    void HierarchyActivationChanged(bool nowActive);
    void DestroyNow();
    void Detach(std::unique_ptr<GameObject>& out);
    void SetSceneRecursive(Scene* scene);
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : m_children) ch->CollectInChildren<T>(out, includeInactive);
    }
    static const std::vector<Component*>& AllComponents();
    // In a loaded scene, not destroyed, and active unless inactive ones are wanted.
    static bool FindVisible(const Component* c, bool includeInactive);

    std::string m_name;
    bool m_activeSelf = true;
    bool m_pendingDestroy = false;
    bool m_destroyed = false;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    Transform m_transform{this};
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine

#include "engine/core/Component.h"
