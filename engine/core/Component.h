#pragma once
// Behaviour attached to a GameObject. The engine calls its hooks:
//   Awake        once, when the object is first active
//   OnEnable     each time it becomes enabled and active
//   Start        once, before its first Update
//   Update / LateUpdate   every frame while enabled and active
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, when destroyed (only if Awake ran)
//   OnApplicationPause / OnApplicationFocus   while active
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object yet and keeps only its settings.
    Component(const Component& o) : Object(o), m_enabled(o.m_enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform& transform() const { return m_gameObject->transform(); }
    const std::string& name() const { return m_gameObject->name(); }

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_live; }

    template <class T>
    T* GetComponent() const {
        return m_gameObject->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return m_gameObject->GetComponentInChildren<T>(includeInactive);
    }

    // ---- tasks and timed calls ----
    // Refused (logged) when the object is inactive.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();
    void Invoke(std::string name, double delay, std::function<void()> fn);
    void InvokeRepeating(std::string name, double delay, double rate, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // ---- copying (Instantiate) ----
    // A component that can be copied returns a copy of itself; null means it
    // is left out of copies (with a warning).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a tree was copied: repoint references into the original tree.
    virtual void RemapReferences(const ObjectMap& /*map*/) {}
    // Each reference the class and its bases list in their Fields, as a slot (checks and tools).
    virtual void VisitReferences(const ReferenceVisit& /*visit*/) {}

    // A readable type name for log lines.
    std::string TypeName() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend class Engine;
    void RunAwake();
    void RefreshLive();
    void RunDestroyLifecycle();

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;  // OnEnable called, OnDisable not yet
    bool m_pendingDestroy = false;
    bool m_destroyed = false;
    size_t m_registryIndex = static_cast<size_t>(-1);
};

// Gives a component a Clone that copies it with its copy constructor, and a copy's references
// repointed: the base's, then those the class lists in its own Fields (engine/core/Fields.h).
// The copy constructor stays the defaulted one: members a copy must not take over are
// NotCopied (engine/core/NotCopied.h), so no second list of the references can fall out of step.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    void RemapReferences(const ObjectMap& map) override {
        Base::RemapReferences(map);
        RemapOwnFields(static_cast<Derived&>(*this), map);
    }
    void VisitReferences(const ReferenceVisit& visit) override {
        Base::VisitReferences(visit);
        VisitOwnFields(static_cast<Derived&>(*this), visit);
    }
};

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (Component* c : AllComponents()) {
        if (!FindVisible(c, includeInactive)) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : AllComponents()) {
        if (!FindVisible(c, includeInactive)) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

}  // namespace engine
