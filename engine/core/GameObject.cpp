/*
 * Builds, moves, copies and tears down the tree of objects that scenes own. An attached object
 * sits in one owning list, its parent's children or its scene's roots, so a move takes the
 * unique_ptr out of one list, puts it in another and then updates the scene pointers of the whole
 * subtree. SetActive, SetParent and DontDestroyOnLoad compare activeInHierarchy before and after,
 * and pass a real change to HierarchyActivationChanged, which wakes or stops components down the
 * tree. Hooks called on the way may free objects, so Ref handles are tested before work goes on.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"

namespace engine {

// Throws instead of returning null, so callers use the engine without a check of their own.
static Engine& CurrentEngine() {
    Engine* e = Engine::Current();
    if (!e) throw std::logic_error("no engine is running");
    return *e;
}

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

// The explicit clears matter: left to the language, members die in reverse order of declaration,
// which would free the components before the children.
GameObject::~GameObject() {
    // Children first, then components, so nothing points at a freed parent.
    m_children.clear();
    m_components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine& e = CurrentEngine();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    // Kept because `go` is empty once it has been moved into the owning list.
    GameObject* raw = go.get();
    if (parent) {
        raw->m_parent = parent;
        raw->m_scene = parent->m_scene;
        parent->m_children.push_back(std::move(go));
    } else {
        raw->m_scene = e.m_active.get();
        e.m_active->m_roots.push_back(std::move(go));
    }
    return raw;
}

GameObject* GameObject::CreateTemplate(std::string name) {
    Engine& e = CurrentEngine();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->m_scene = e.m_assets.get();
    e.m_assets->m_roots.push_back(std::move(go));
    return raw;
}

// One switched-off or destroyed ancestor is enough to make the object inactive. An object without
// a scene, such as a copy still being built, reads as inactive too. An object merely queued by
// Destroy still counts as active.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->m_parent)
        if (!g->m_activeSelf || g->m_destroyed) return false;
    return m_scene && m_scene->isLoaded();
}

// Under an inactive parent only the flag changes: `was` and `now` are both false, so no hook runs.
// The flag counts later, when the parent's own activation walks its children.
void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) return;
    bool was = activeInHierarchy();
    m_activeSelf = active;
    bool now = activeInHierarchy();
    if (was != now) HierarchyActivationChanged(now);
}

// Handles this object's components first, then its children. The size is read again on each pass
// because a hook may add components, and `self` is tested because a hook may free this object.
void GameObject::HierarchyActivationChanged(bool nowActive) {
    Ref<GameObject> self(this);
    for (size_t i = 0; i < m_components.size() && self; ++i) {
        Component* c = m_components[i].get();
        if (nowActive) {
            c->RunAwake();
            if (!self) return;
            c->RefreshLive();
        } else {
            c->RefreshLive();
            if (!self) return;
            CurrentEngine().scheduler().StopAll(c);
        }
    }
    // A snapshot of handles, since hooks may add, remove or move children and so invalidate a loop
    // over m_children itself.
    std::vector<Ref<GameObject>> kids;
    kids.reserve(m_children.size());
    for (auto& ch : m_children) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        GameObject* ch = k.Get();
        // Skips a child that was freed or moved elsewhere meanwhile, and one switched off by its
        // own flag, whose state the parent's change does not alter.
        if (!ch || ch->m_parent != this || !ch->m_activeSelf) continue;
        // A callback may have flipped us back; follow the real state.
        if (ch->activeInHierarchy() == nowActive) ch->HierarchyActivationChanged(nowActive);
    }
}

// The owner is set and the component registered before RunAwake, so its hook can already reach
// both. On an inactive object no hook runs here; they wait for HierarchyActivationChanged.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Engine& e = CurrentEngine();
    Component* raw = c.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    e.Register(raw);
    if (activeInHierarchy()) {
        // RunAwake may destroy the very component being added, so RefreshLive is called only if it
        // survived.
        Ref<Component> alive(raw);
        raw->RunAwake();
        if (alive) raw->RefreshLive();
    }
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& ch : m_children)
        if (ch->m_name == name && !ch->m_destroyed) return ch.get();
    return nullptr;
}

// Walks one segment at a time. For "a/b", the first pass takes "a" and sets pos to 2, the second
// finds no slash, takes "b" and stops. Empty segments are skipped, so "a//b" and "a/b/" give the
// same result as "a/b".
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    size_t pos = 0;
    while (at && pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string_view seg =
            path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (!seg.empty()) at = at->FindChild(seg);
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    // Still being at the start means no segment was followed: an empty path returns this object,
    // while a path of slashes alone returns null.
    return at == this ? (path.empty() ? const_cast<GameObject*>(this) : nullptr)
                      : const_cast<GameObject*>(at);
}

// Needs a parent or a scene; callers check for one before they call.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
    if (m_parent) return m_parent->m_children;
    return m_scene->m_roots;
}

int GameObject::GetSiblingIndex() const {
    if (!m_parent && !m_scene) return 0;
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the final position, counted after the removal. Moving A to 2 in A B C D first
// leaves B C D, then gives B C A D. Values out of range are clamped to the ends.
void GameObject::SetSiblingIndex(int index) {
    if (!m_parent && !m_scene) return;
    auto& list = SiblingList();
    int cur = GetSiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    index = std::clamp(index, 0, last);
    if (index == cur) return;
    auto item = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(item));
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(m_children.size());
    for (auto& ch : m_children) out.push_back(ch.get());
    return out;
}

// Hands ownership to the caller but leaves m_parent and m_scene as they were, for the caller to
// update. If the object is in no list, `out` stays untouched, which callers take as failure.
// Dropping `out` frees this object.
void GameObject::Detach(std::unique_ptr<GameObject>& out) {
    if (!m_parent && !m_scene) return;
    auto& list = SiblingList();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            out = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& ch : m_children) ch->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // Climbing from the new parent also catches an object parented to itself, on the first step.
    // Without this test the subtree would own itself and hang outside every scene.
    for (GameObject* g = parent; g; g = g->m_parent) {
        if (g == this) {
            Log::Error("Cannot parent '" + m_name + "' under its own descendant.");
            return;
        }
    }
    // Position and active state are read before the links change, as the values to restore and
    // compare with afterwards.
    Vector3 world = m_transform.position();
    bool was = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    // Unparenting keeps the object in its present scene as a root; the active scene is the
    // fallback when it has none.
    Scene* targetScene = parent ? parent->m_scene : m_scene;
    Detach(self);
    if (!self) return;
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(std::move(self));
    } else {
        if (!targetScene) targetScene = CurrentEngine().m_active.get();
        m_scene = targetScene;
        targetScene->m_roots.push_back(std::move(self));
    }
    SetSceneRecursive(targetScene);
    if (worldPositionStays) m_transform.SetPosition(world);
    bool now = activeInHierarchy();
    // Comes last, so hooks see the final parent, scene and position.
    if (was != now) HierarchyActivationChanged(now);
}

const std::vector<Component*>& GameObject::AllComponents() {
    return CurrentEngine().m_components;
}

bool GameObject::FindVisible(const Component* c, bool includeInactive) {
    if (!c || c->m_destroyed) return false;
    const GameObject* go = c->m_gameObject;
    if (!go || !go->m_scene || !go->m_scene->isLoaded() || go->m_destroyed) return false;
    return includeInactive || go->activeInHierarchy();
}

// Depth first, parents before children. It stops at an object that is switched off, so testing
// each object's own flag also covers the flags of its ancestors.
static GameObject* FindActiveByName(GameObject* go, std::string_view name) {
    if (!go->activeSelf()) return nullptr;
    if (go->name() == name) return go;
    for (int i = 0; i < go->ChildCount(); ++i)
        if (auto* f = FindActiveByName(go->GetChild(i), name)) return f;
    return nullptr;
}

// Searches the active scene before the persistent one. For "UI/Panel/Ok", a root named "UI" is
// matched first and Find gets "Panel/Ok". If that fails or the result is inactive, later roots of
// the same name are still tried.
GameObject* GameObject::FindByName(std::string_view nameOrPath) {
    Engine& e = CurrentEngine();
    Scene* scenes[] = {e.m_active.get(), e.m_persistent.get()};
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    for (Scene* s : scenes) {
        if (!s) continue;
        for (auto& root : s->m_roots) {
            if (root->m_destroyed) continue;
            if (isPath) {
                size_t slash = nameOrPath.find('/');
                if (root->m_name != nameOrPath.substr(0, slash)) continue;
                GameObject* f = root->Find(nameOrPath.substr(slash + 1));
                if (f && f->activeInHierarchy()) return f;
            } else if (auto* f = FindActiveByName(root.get(), nameOrPath)) {
                return f;
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null.");
        return nullptr;
    }
    Engine& e = CurrentEngine();
    ObjectMap map;
    PendingComponents comps;
    std::unique_ptr<GameObject> copy = CloneTree(original, map, comps);
    // Only the root of the copy gets the suffix: "Door" becomes "Door(Clone)", and its children
    // keep their names.
    copy->m_name = original->m_name + "(Clone)";
    // Components join while the copy is detached (inactive), so no hook runs
    // before references are repointed.
    for (auto& [owner, c] : comps) {
        Component* raw = c.get();
        raw->m_gameObject = owner;
        owner->m_components.push_back(std::move(c));
        e.Register(raw);
    }
    // Waits until all copied components are attached, because a component reference is matched by
    // its place among the components of the copied object.
    for (auto& [orig, dup] : map)
        for (auto& c : dup->m_components) c->RemapReferences(map);
    GameObject* raw = copy.get();
    if (parent) {
        raw->m_parent = parent;
        parent->m_children.push_back(std::move(copy));
        raw->SetSceneRecursive(parent->m_scene);
    } else {
        e.m_active->m_roots.push_back(std::move(copy));
        raw->SetSceneRecursive(e.m_active.get());
    }
    // The copy was inactive until it joined a scene, so there is no earlier state to compare: one
    // call from its root wakes the whole subtree.
    if (raw->activeInHierarchy()) raw->HierarchyActivationChanged(true);
    return raw;
}

// The pending mark goes up first, so a hook that calls Destroy on this object queues nothing. Own
// components run before the children, and nothing is freed here.
void GameObject::RunDestroyLifecycle() {
    if (m_destroyed) return;
    m_pendingDestroy = true;
    // Hooks run while the object still reads as itself; it is marked
    // destroyed once they are done.
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->RunDestroyLifecycle();
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : m_children) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (GameObject* ch = k.Get()) ch->RunDestroyLifecycle();
    m_destroyed = true;
}

void GameObject::DestroyNow() {
    if (m_destroyed) return;
    Ref<GameObject> self(this);
    RunDestroyLifecycle();
    if (!self) return;  // a hook freed it already
    // Takes the object out of its sibling list before its destructor runs. The reset frees `this`,
    // so no member may be touched after it.
    std::unique_ptr<GameObject> owned;
    Detach(owned);
    owned.reset();
}

// The mark is set at once, so a second call before the engine handles the queue does nothing.
void GameObject::Destroy(GameObject* object) {
    if (!object || object->m_destroyed || object->m_pendingDestroy) return;
    object->m_pendingDestroy = true;
    CurrentEngine().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->m_destroyed || component->m_pendingDestroy) return;
    component->m_pendingDestroy = true;
    CurrentEngine().QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) object->DestroyNow();
}

void GameObject::DestroyImmediate(Component* component) {
    if (!component || component->m_destroyed) return;
    GameObject* go = component->m_gameObject;
    // The hooks may free the component, and then the search by its address must not go on.
    Ref<Component> alive(component);
    component->RunDestroyLifecycle();
    if (!alive || !go) return;
    auto& list = go->m_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
            // Moved out before the erase, so the component's destructor runs on return, when the
            // list no longer holds its slot.
            auto owned = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

// Moves the whole tree, even when given a child, because only roots are listed by a scene. If the
// tree is active both before and after, no hooks run.
void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->m_parent) root = root->m_parent;
    Engine& e = CurrentEngine();
    Scene* persistent = e.m_persistent.get();
    if (root->m_scene == persistent || !root->m_scene) return;
    bool was = root->activeInHierarchy();
    std::unique_ptr<GameObject> owned;
    root->Detach(owned);
    if (!owned) return;
    persistent->m_roots.push_back(std::move(owned));
    root->SetSceneRecursive(persistent);
    bool now = root->activeInHierarchy();
    if (was != now) root->HierarchyActivationChanged(now);
}

// Copies objects parent first and records each pair in `map`. Component copies are only collected
// in `comps` with their new owner; Instantiate attaches them. The copies have no scene yet, which
// keeps them inactive.
std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject* src, ObjectMap& map,
                                                  PendingComponents& comps) {
    std::unique_ptr<GameObject> copy(new GameObject(src->m_name));
    GameObject* raw = copy.get();
    raw->m_activeSelf = src->m_activeSelf;
    raw->m_transform.m_localPosition = src->m_transform.m_localPosition;
    raw->m_transform.m_localEulerZ = src->m_transform.m_localEulerZ;
    raw->m_transform.m_localScale = src->m_transform.m_localScale;
    map[src] = raw;
    for (auto& c : src->m_components) {
        auto dup = c->Clone();
        if (!dup) {
            Log::Warning("Instantiate: " + c->TypeName() + " on '" + src->m_name +
                         "' cannot be copied; left out.");
            continue;
        }
        comps.emplace_back(raw, std::move(dup));
    }
    for (auto& ch : src->m_children) {
        // Leaves out destroyed children; those only queued for destruction are still copied.
        if (ch->m_destroyed) continue;
        auto child = CloneTree(ch.get(), map, comps);
        child->m_parent = raw;
        raw->m_children.push_back(std::move(child));
    }
    return copy;
}

}  // namespace engine
