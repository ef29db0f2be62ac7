// Every component and window type a layout may name copies its references through its Fields
// list alone: a copy of a layout whose references point inside it points inside the copy, and
// one whose references point elsewhere keeps them. A class that copies a reference by hand (or
// forgets one) fails here, whichever library registers it.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "app/game/Boot.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Component;
using engine::ComponentRegistry;
using engine::GameObject;
using engine::Object;
using engine::ReferenceSlot;

// One object per registered type under `root`, named after the type and holding it, and one
// with a bare rectangle (layouts give every object theirs, not as a component type).
struct Palette {
    GameObject* root = nullptr;
    std::vector<std::string> names;
    std::vector<Component*> components;

    static Palette Make(const std::string& rootName, const std::vector<std::string>& names) {
        Palette p;
        p.root = GameObject::Create(rootName);
        // Inactive throughout: nothing wakes, so nothing but the copy itself runs.
        p.root->SetActive(false);
        for (const std::string& name : names) {
            GameObject* go = GameObject::Create(name, p.root);
            p.names.push_back(name);
            p.components.push_back(ComponentRegistry::Find(name)->create(*go));
        }
        GameObject* rect = GameObject::Create("Rect", p.root);
        p.names.push_back("Rect");
        p.components.push_back(rect->GetOrAddComponent<engine::RectTransform>());
        return p;
    }

    // The first object of the palette a slot takes: another type's object for a GameObject
    // reference, a component of the kind otherwise.
    Object* FirstTaken(ReferenceSlot& slot, const Component* self) const {
        for (Component* c : components)
            if (c && c != self && slot.Point(c)) return c;
        for (Component* c : components)
            if (c && c->gameObject() != self->gameObject() && slot.Point(c->gameObject()))
                return c->gameObject();
        return nullptr;
    }
};

// Where an object of one tree sits: the path of its object under the root and, for a
// component, its type and place among that type's components there.
struct Place {
    std::string path;
    const std::type_info* type = nullptr;
    int ordinal = 0;

    static Place Of(const Object* o, const GameObject* root) {
        Place p;
        const GameObject* go = dynamic_cast<const GameObject*>(o);
        if (const auto* c = dynamic_cast<const Component*>(o)) {
            go = c->gameObject();
            p.type = &typeid(*c);
            for (const auto& x : go->Components()) {
                if (x.get() == c) break;
                if (typeid(*x) == *p.type) ++p.ordinal;
            }
        }
        for (; go && go != root; go = go->parent())
            p.path = go->name() + (p.path.empty() ? "" : "/") + p.path;
        return p;
    }
    Object* In(GameObject* root) const {
        GameObject* go = path.empty() ? root : root->Find(path);
        if (!go || !type) return go;
        int left = ordinal;
        for (const auto& x : go->Components())
            if (typeid(*x) == *type && left-- == 0) return x.get();
        return nullptr;
    }
};

struct Expected {
    std::string what;  // "Type.field"
    std::vector<Object*> targets;
};

// Each slot of each component in the order its Fields walk gives them.
std::vector<std::vector<Object*>> TargetsOf(Component* c) {
    std::vector<std::vector<Object*>> out;
    c->VisitReferences([&](const char*, ReferenceSlot& slot) { out.push_back(slot.Targets()); });
    return out;
}

// The copy's component of a palette entry: same object path, same type.
Component* Counterpart(GameObject* copyRoot, const Palette& original, size_t i) {
    return dynamic_cast<Component*>(Place::Of(original.components[i], original.root).In(copyRoot));
}

class ComponentCopyTest : public ::testing::Test {
protected:
    ComponentCopyTest() {
        game::RegisterGameLibraries();
        names = ComponentRegistry::Names();
    }

    engine::Engine eng{std::make_shared<engine::ManualClock>()};
    std::vector<std::string> names;
};

TEST_F(ComponentCopyTest, EveryRegisteredTypeCopiesItsReferencesIntoTheCopy) {
    testsupport::LogCapture log;
    Palette layout = Palette::Make("Layout", names);
    ASSERT_GT(names.size(), 50u) << "the game's registrations ran";

    // Point every reference at another object of the same layout.
    std::vector<Expected> expected;
    size_t slots = 0;
    for (size_t i = 0; i < layout.components.size(); ++i) {
        Component* c = layout.components[i];
        ASSERT_NE(c, nullptr) << layout.names[i] << " cannot be made";
        c->VisitReferences([&](const char* field, ReferenceSlot& slot) {
            ++slots;
            const std::string what = layout.names[i] + "." + field;
            Object* target = layout.FirstTaken(slot, c);
            EXPECT_NE(target, nullptr) << what << ": no registered type fits it";
            expected.push_back({what, slot.Targets()});
        });
    }
    EXPECT_GT(slots, 100u) << "the walk saw the Fields lists";

    GameObject* copy = GameObject::Instantiate(layout.root);
    ASSERT_NE(copy, nullptr);
    size_t next = 0;
    for (size_t i = 0; i < layout.components.size(); ++i) {
        Component* copied = Counterpart(copy, layout, i);
        ASSERT_NE(copied, nullptr) << layout.names[i] << " is left out of copies";
        ASSERT_NE(copied, layout.components[i]);
        for (const auto& targets : TargetsOf(copied)) {
            ASSERT_LT(next, expected.size());
            const Expected& e = expected[next++];
            ASSERT_EQ(targets.size(), e.targets.size()) << e.what;
            for (size_t k = 0; k < targets.size(); ++k) {
                Object* want = e.targets[k] ? Place::Of(e.targets[k], layout.root).In(copy) : nullptr;
                EXPECT_EQ(targets[k], want) << e.what << " does not point into the copy";
            }
        }
    }
    EXPECT_EQ(next, expected.size());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(ComponentCopyTest, AReferenceOutsideTheLayoutIsKeptUnlessItBelongsToItsOwnTree) {
    testsupport::LogCapture log;
    Palette layout = Palette::Make("Layout", names);
    Palette elsewhere = Palette::Make("Elsewhere", names);

    struct Outside {
        std::string what;
        Object* target;
        bool ownTreeOnly;
    };
    std::vector<Outside> pointed;
    for (size_t i = 0; i < layout.components.size(); ++i) {
        Component* c = layout.components[i];
        c->VisitReferences([&](const char* field, ReferenceSlot& slot) {
            Object* target = elsewhere.FirstTaken(slot, c);
            ASSERT_NE(target, nullptr) << layout.names[i] << "." << field;
            pointed.push_back({layout.names[i] + "." + field, target, slot.OwnTreeOnly()});
        });
    }

    GameObject* copy = GameObject::Instantiate(layout.root);
    ASSERT_NE(copy, nullptr);
    size_t next = 0;
    for (size_t i = 0; i < layout.components.size(); ++i) {
        Component* copied = Counterpart(copy, layout, i);
        ASSERT_NE(copied, nullptr) << layout.names[i];
        for (const auto& targets : TargetsOf(copied)) {
            ASSERT_LT(next, pointed.size());
            const Outside& o = pointed[next++];
            ASSERT_EQ(targets.size(), 1u) << o.what;
            EXPECT_EQ(targets[0], o.ownTreeOnly ? nullptr : o.target) << o.what;
        }
    }
    EXPECT_EQ(next, pointed.size());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
