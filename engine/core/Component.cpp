/*
 * Turns changes in enabling, object activity and destruction into hook calls, with flags that let
 * a hook fire only on a real transition. A component has to pass RunAwake before RefreshLive can
 * make it live. Tasks and timed calls are handed to the current engine's scheduler, so those
 * methods need a running engine.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/SafeCall.h"

namespace engine {

Component::~Component() {
    // Normally the destroy lifecycle already ran; this covers a component
    // freed some other way, so nothing keeps a pointer to it.
    if (!m_destroyed) {
        if (Engine* e = Engine::Current()) {
            e->scheduler().Forget(this);
            e->Unregister(this);
        }
    }
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangled text is allocated with malloc, hence the free below, which accepts null. If
    // demangling fails, the mangled name is returned.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return out;
}

static std::string Where(const Component* c, const char* hook) {
    return std::string(hook) + " of " + c->TypeName() + " on '" + c->name() + "'";
}

void Component::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    RefreshLive();
}

void Component::RunAwake() {
    if (m_awoken || m_destroyed || !m_gameObject->activeInHierarchy()) return;
    // Set before the hook, so activity changes made inside Awake can't run it a second time.
    m_awoken = true;
    SafeCall(Where(this, "Awake"), [&] { Awake(); });
}

void Component::RefreshLive() {
    bool should = m_enabled && m_awoken && !m_destroyed && m_gameObject->activeInHierarchy();
    if (should == m_live) return;
    // Stored before the hook runs, so an OnEnable that calls SetEnabled(false) finds the component
    // live and gets its OnDisable at once.
    m_live = should;
    if (should)
        SafeCall(Where(this, "OnEnable"), [&] { OnEnable(); });
    else
        SafeCall(Where(this, "OnDisable"), [&] { OnDisable(); });
}

void Component::RunDestroyLifecycle() {
    if (m_destroyed) return;
    m_pendingDestroy = true;
    // A hook may free this component, so the Ref is checked after each one before any member is
    // touched.
    Ref<Component> self(this);
    if (m_live) {
        m_live = false;
        SafeCall(Where(this, "OnDisable"), [&] { OnDisable(); });
        if (!self) return;
    }
    if (m_awoken) SafeCall(Where(this, "OnDestroy"), [&] { OnDestroy(); });
    if (!self) return;
    // Set only after the hooks, as Invoke refuses destroyed components; what the hooks scheduled
    // is dropped by Forget.
    m_destroyed = true;
    if (Engine* e = Engine::Current()) {
        e->scheduler().Forget(this);
        e->Unregister(this);
    }
}

Coroutine Component::StartCoroutine(Task task) {
    return Engine::Current()->scheduler().Start(this, std::move(task));
}
void Component::StopCoroutine(const Coroutine& c) {
    Engine::Current()->scheduler().Stop(c);
}
void Component::StopAllCoroutines() {
    Engine::Current()->scheduler().StopAll(this);
}

void Component::Invoke(std::string name, double delay, std::function<void()> fn) {
    if (m_destroyed) return;
    // The zero is the repeat rate: this call runs once, while InvokeRepeating passes its own rate.
    Engine::Current()->scheduler().Invoke(this, std::move(name), delay, 0, std::move(fn));
}
void Component::InvokeRepeating(std::string name, double delay, double rate, std::function<void()> fn) {
    if (m_destroyed) return;
    Engine::Current()->scheduler().Invoke(this, std::move(name), delay, rate, std::move(fn));
}
void Component::CancelInvoke() {
    // A null name stands for all of this component's timed calls.
    Engine::Current()->scheduler().CancelInvoke(this, nullptr);
}
void Component::CancelInvoke(const std::string& name) {
    Engine::Current()->scheduler().CancelInvoke(this, &name);
}
bool Component::IsInvoking() const {
    return Engine::Current()->scheduler().IsInvoking(this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current()->scheduler().IsInvoking(this, &name);
}

}  // namespace engine
