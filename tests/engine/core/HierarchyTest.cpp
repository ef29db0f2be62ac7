/*
 * Exercises the object tree: lookups by name, path, index and type, sibling order, reparenting,
 * cloning, and weak references after a destroy. The fixture builds a fresh engine before each test
 * body, which then makes its objects through static GameObject functions that are never handed
 * that engine. The checks hold right after the call they follow, except for the queued component
 * destroy, which needs a Tick.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

struct Marker : Cloneable<Marker> {
    int value = 0;
    GameObject* buddy = nullptr;  // points into its own tree
    std::vector<int> runtimeListeners;
    Marker() = default;
    Marker(const Marker& o) : Cloneable<Marker>(o), value(o.value), buddy(o.buddy) {}  // listeners not copied
    // The copy constructor leaves buddy aimed at the source's tree; this swaps it for the matching
    // object in the new one. A target the map does not hold is kept as it is.
    void RemapReferences(const ObjectMap& map) override {
        auto it = map.find(buddy);
        if (it != map.end()) buddy = it->second;
    }
};

// Derives from Component directly rather than through Cloneable, so Instantiate leaves it out of
// the copy and logs a warning.
struct Plain : Component {};

struct Waker : Cloneable<Waker> {
    // Shared by every Waker in the process, so a test must zero it before counting.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class HierarchyTest : public ::testing::Test {
protected:
    Engine engine{std::make_shared<ManualClock>()};
};

TEST_F(HierarchyTest, FindsChildrenByNamePathAndIndex) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", a);
    auto* c = GameObject::Create("c", b);
    EXPECT_EQ(root->Find("a/b/c"), c);
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_EQ(root->FindChild("a"), a);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(5), nullptr);
    EXPECT_EQ(GameObject::FindByName("c"), c);
    EXPECT_EQ(GameObject::FindByName("root/a/b"), b);
    // Switching b off also hides its child c from scene-wide lookups, though c itself was never
    // switched off.
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindByName("c"), nullptr) << "scene-wide lookups see active objects only";
    EXPECT_EQ(root->Find("a/b/c"), c) << "path lookups under an object see inactive children";
}

TEST_F(HierarchyTest, SiblingOrderAndReparenting) {
    auto* root = GameObject::Create("root");
    auto* x = GameObject::Create("x", root);
    auto* y = GameObject::Create("y", root);
    auto* z = GameObject::Create("z", root);
    // The order goes from x, y, z to z, x, y, so y moves from index 1 to 2.
    z->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), z);
    EXPECT_EQ(y->GetSiblingIndex(), 2);
    x->transform().SetLocalPosition({10, 0, 0});
    root->transform().SetLocalPosition({5, 5, 0});
    auto* other = GameObject::Create("other");
    // Passing true keeps the world position: local (10, 0, 0) under a root at (5, 5, 0) is (15, 5,
    // 0), and x stays there under its new parent.
    x->SetParent(other, true);
    EXPECT_EQ(x->parent(), other);
    EXPECT_EQ(x->transform().position(), (Vector3{15, 5, 0}));
    testsupport::LogCapture log;
    // The new object sits under y, which sits under root, so this would close a loop; it is
    // refused and root stays parentless.
    root->SetParent(GameObject::Create("deep", y));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(HierarchyTest, FindObjectOfTypeSkipsInactiveAndTemplates) {
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Plain>();
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::FindObjectOfType<Plain>(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Plain>(true), nullptr);

    GameObject::CreateTemplate("templ")->AddComponent<Plain>();
    auto* visible = GameObject::Create("visible");
    auto* p = visible->AddComponent<Plain>();
    EXPECT_EQ(GameObject::FindObjectOfType<Plain>(), p);
    // Counts hidden and visible; the template's Plain is left out even when inactive objects are
    // included.
    EXPECT_EQ(GameObject::FindObjectsOfType<Plain>(true).size(), 2u);
    EXPECT_EQ(visible->GetOrAddComponent<Plain>(), p);
}

TEST_F(HierarchyTest, InstantiateCopiesTreeRepointsReferencesAndDropsRuntimeListeners) {
    auto* templ = GameObject::Create("Cell");
    auto* label = GameObject::Create("Label", templ);
    auto* m = templ->AddComponent<Marker>();
    m->value = 7;
    m->buddy = label;
    m->runtimeListeners = {1, 2};
    templ->AddComponent<Plain>();  // cannot be copied
    label->transform().SetLocalPosition({3, 4, 0});

    testsupport::LogCapture log;
    auto* copy = GameObject::Instantiate(templ);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Cell(Clone)");
    auto* cm = copy->GetComponent<Marker>();
    ASSERT_NE(cm, nullptr);
    EXPECT_EQ(cm->value, 7);
    EXPECT_EQ(cm->buddy, copy->FindChild("Label"));
    EXPECT_TRUE(cm->runtimeListeners.empty());
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be copied"));
    EXPECT_EQ(copy->FindChild("Label")->transform().localPosition(), (Vector3{3, 4, 0}));
}

TEST_F(HierarchyTest, TemplatesInTheAssetSceneStayDormant) {
    Waker::awakes = 0;
    auto* templ = GameObject::CreateTemplate("Prefab");
    templ->AddComponent<Waker>();
    EXPECT_FALSE(templ->activeInHierarchy());
    EXPECT_EQ(GameObject::FindByName("Prefab"), nullptr);
    EXPECT_EQ(Waker::awakes, 0);
    auto* copy = GameObject::Instantiate(templ);
    // Awake ran inside Instantiate, with no Tick, and a count of one means the template itself
    // stayed asleep.
    EXPECT_EQ(Waker::awakes, 1);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
}

TEST_F(HierarchyTest, RefReadsNullAfterDestroy) {
    auto* go = GameObject::Create("gone");
    auto* p = go->AddComponent<Plain>();
    Ref<GameObject> gref(go);
    Ref<Plain> cref(p);
    // This only queues the component; the Tick removes it and leaves its object alive.
    // DestroyImmediate below takes effect without a Tick.
    GameObject::Destroy(p);
    engine.Tick(0.016);
    EXPECT_FALSE(cref);
    EXPECT_TRUE(gref);
    EXPECT_EQ(go->GetComponent<Plain>(), nullptr);
    GameObject::DestroyImmediate(go);
    EXPECT_FALSE(gref);
}

}  // namespace
