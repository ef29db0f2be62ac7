#pragma once
// Bases of the managers that are scene components. Instance finds the first active T in the
// loaded scenes or, when there is none, adds a T to the scene object named after the class
// (found or made) and keeps that object across scene loads. With two or more live Ts the
// first found is used and nothing is created or removed.
//
// The instance is remembered per engine and as a weak handle: a destroyed singleton reads as
// missing, and one found under an earlier engine never leaks into the next.
//
//   class TimeHelper : public tarvolen::MonoSingleton<TimeHelper> { ... };
//   TimeHelper::Instance()->...;
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/utils/TypeName.h"

namespace framework::detail {

// Per engine and per T: the instance found or made.
template <class T>
struct MonoSingletonSlot {
    engine::Ref<T> instance;
};

template <class T>
T* FindOrCreateMonoSingleton() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) throw std::logic_error("no engine is running");
    engine::Ref<T>& instance = engine->Service<MonoSingletonSlot<T>>().instance;
    if (T* live = instance.Get()) return live;

    instance = engine::GameObject::FindObjectOfType<T>();
    if (engine::GameObject::FindObjectsOfType<T>().size() >= 2) return instance.Get();
    if (!instance) {
        const std::string name = SimpleTypeName<T>();
        engine::GameObject* go = engine::GameObject::FindByName(name);
        if (!go) go = engine::GameObject::Create(name);
        // Awake of T runs inside AddComponent and may already ask for Instance: it then
        // finds this very component.
        T* made = go->AddComponent<T>();
        instance = made;
        engine::GameObject::DontDestroyOnLoad(go);
    }
    return instance.Get();
}

}  // namespace framework::detail

namespace tarvolen {

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() { return framework::detail::FindOrCreateMonoSingleton<T>(); }
    // Makes sure the manager exists.
    static void CheckExist() { Instance()->VoidFunc(); }
    void VoidFunc() {}
};

}  // namespace tarvolen

// The same rule for the ad managers and the platform helper.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() { return framework::detail::FindOrCreateMonoSingleton<T>(); }
};
