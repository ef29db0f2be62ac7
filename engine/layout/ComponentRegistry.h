#pragma once
// Component types a layout asset may name, by type name. Each library registers its own in its
// registration function (engine::RegisterUiComponents(), RegisterFrameworkComponents()...):
//
//   ComponentRegistry::Register<LockPageWindow>("LockPageWindow", "BaseUIWindow");  // its Fields
//   ComponentRegistry::Register<Slider>("Slider", [](Slider& s, LayoutProps& p) { ... });
//   ComponentRegistry::RegisterMethod<TextLayOut>("TextLayOut", "OnLanguageChange",
//   &TextLayOut::OnLanguageChange);
//
// A type registered with a base type name first reads the base's properties
// (and offers its methods). The component must be default-constructible and,
// to survive Instantiate, Cloneable.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/layout/FieldBinder.h"
#include "engine/layout/LayoutProps.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<Component*(GameObject&)>;
    using Finder = std::function<Component*(GameObject&)>;
    using Applier = std::function<void(Component&, LayoutProps&)>;
    using Method = std::function<void(Component&)>;

    struct Entry {
        Factory create;
        Finder find;  // the first component of this type on an object
        Applier apply;
        std::string base;
        std::map<std::string, Method> methods;
    };

    // A type with no applier reads the fields it lists itself (engine/core/Fields.h), so most
    // registrations are one line: Register<SureWindow>("SureWindow", "BaseUIWindow").
    template <class T>
    static void Register(const std::string& typeName, std::function<void(T&, LayoutProps&)> apply = {},
                         const std::string& baseTypeName = "") {
        Entry e;
        e.create = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        e.find = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
        if constexpr (HasOwnFields<T>)
            if (!apply) apply = [](T& t, LayoutProps& p) { BindOwnFields(t, p); };
        if (apply)
            e.apply = [apply](Component& c, LayoutProps& p) {
                if (auto* t = dynamic_cast<T*>(&c)) apply(*t, p);
            };
        e.base = baseTypeName;
        Add(typeName, std::move(e));
    }
    template <class T>
    static void Register(const std::string& typeName, const char* baseTypeName) {
        Register<T>(typeName, {}, baseTypeName);
    }

    // A no-argument method that layout events may call.
    template <class T>
    static void RegisterMethod(const std::string& typeName, const std::string& method, void (T::*member)()) {
        AddMethod(typeName, method, [member](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) (t->*member)();
        });
    }

    static bool Has(const std::string& typeName);
    // Every registered type name, in name order.
    static std::vector<std::string> Names();
    static const Entry* Find(const std::string& typeName);
    // Runs the appliers of the type's bases, then its own.
    static void Apply(const std::string& typeName, Component& c, LayoutProps& props);
    // A method of the type or of its bases; null when none.
    static const Method* FindMethod(const std::string& typeName, const std::string& method);

private:
    static void Add(const std::string& typeName, Entry e);
    static void AddMethod(const std::string& typeName, const std::string& method, Method m);
};

}  // namespace engine
