/*
 * Keeps a process-wide map from type name to entry and resolves base types by name at each call. A
 * base may therefore be registered after the types that name it, but a method needs its type
 * registered first. Apply and FindMethod follow the same chain of bases in opposite order.
 */
#include "engine/layout/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Entry>& Table() {
    // Built on the first call, so registration also works during static initialisation.
    static std::map<std::string, ComponentRegistry::Entry> table;
    return table;
}
}  // namespace

void ComponentRegistry::Add(const std::string& typeName, Entry e) {
    auto& t = Table();
    auto it = t.find(typeName);
    if (it != t.end()) {
        Log::Warning("Component type '" + typeName + "' registered again; the new registration replaces it.");
        // merge takes over just the methods the new entry lacks, so ones added earlier survive a
        // new registration.
        e.methods.merge(it->second.methods);
        it->second = std::move(e);
        return;
    }
    t.emplace(typeName, std::move(e));
}

void ComponentRegistry::AddMethod(const std::string& typeName, const std::string& method, Method m) {
    auto& t = Table();
    auto it = t.find(typeName);
    if (it == t.end()) {
        Log::Error("Method '" + method + "' registered for unknown component type '" + typeName +
                   "'; ignored.");
        return;
    }
    it->second.methods[method] = std::move(m);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Table()) names.push_back(name);
    return names;
}

bool ComponentRegistry::Has(const std::string& typeName) {
    return Find(typeName) != nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& typeName) {
    auto& t = Table();
    auto it = t.find(typeName);
    return it == t.end() ? nullptr : &it->second;
}

void ComponentRegistry::Apply(const std::string& typeName, Component& c, LayoutProps& props) {
    // Bases first; a chain longer than this is a registration loop.
    std::vector<const Entry*> chain;
    std::string name = typeName;
    for (int guard = 0; guard < 16 && !name.empty(); ++guard) {
        const Entry* e = Find(name);
        // An unregistered base ends the chain; the types found so far are still applied.
        if (!e) break;
        chain.push_back(e);
        name = e->base;
    }
    // The chain runs from the type to its bases; going backwards lets the type's own applier
    // override what a base set.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->apply) (*it)->apply(c, props);
}

const ComponentRegistry::Method* ComponentRegistry::FindMethod(const std::string& typeName,
                                                               const std::string& method) {
    std::string name = typeName;
    for (int guard = 0; guard < 16 && !name.empty(); ++guard) {
        const Entry* e = Find(name);
        if (!e) return nullptr;
        auto it = e->methods.find(method);
        // The nearest type wins, so a method hides one of the same name in a base.
        if (it != e->methods.end()) return &it->second;
        name = e->base;
    }
    return nullptr;
}

}  // namespace engine
