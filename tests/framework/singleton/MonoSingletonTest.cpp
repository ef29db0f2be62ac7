/*
 * Pins down how a singleton component is found or created. Instance first looks for a component
 * already in the scene, then for an active object named after the class, and otherwise creates
 * that object. What it makes or adds is moved to the persistent scene, while a component it merely
 * finds stays where it was. The tests vary what exists before the first call, then load scenes,
 * destroy objects or switch engines to see which instance comes back.
 */
#include "framework/singleton/MonoSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/framework/FrameworkTest.h"

using engine::GameObject;
using engine::SceneManager;

namespace testmgr {
// Sits in a namespace of its own so that the tests can check that the object's name leaves the
// qualifier out.
class TimeHelper : public tarvolen::MonoSingleton<TimeHelper> {};
}  // namespace testmgr

namespace {

// Derives from the unqualified MonoSingleton, whereas the other two classes here name the one in
// tarvolen.
class AdManager : public MonoSingleton<AdManager> {};

// Asks for its own Instance while it is being added, as managers do in Awake.
class SelfAsking : public tarvolen::MonoSingleton<SelfAsking> {
public:
    SelfAsking* seenInAwake = nullptr;

protected:
    // Runs while the outer Instance call is still adding the component, so the nested call must
    // find this object and not add a second one.
    void Awake() override { seenInAwake = Instance(); }
};

using testmgr::TimeHelper;

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene holds one unrelated object, so a TimeHelper found after loading it was either
        // kept or newly made.
        SceneManager::RegisterScene("Other", [](engine::Scene&) { GameObject::Create("scenery"); });
    }
    void LoadOther() {
        SceneManager::LoadScene("Other");
        // A tick follows the request so that the load has taken place before the caller looks at
        // the scene.
        env.engine.Tick(0.125);
    }
    fwtest::EngineFixture env;
};

TEST_F(MonoSingletonTest, MadeOnAnObjectNamedAfterTheClassAndKeptAcrossLoads) {
    TimeHelper* first = TimeHelper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "TimeHelper");  // without its namespace
    EXPECT_EQ(first->gameObject()->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(TimeHelper::Instance(), first);

    LoadOther();
    EXPECT_EQ(TimeHelper::Instance(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<TimeHelper>().size(), 1u);
}

TEST_F(MonoSingletonTest, AddedToAnExistingObjectOfThatName) {
    GameObject* named = GameObject::Create("TimeHelper");
    TimeHelper* t = TimeHelper::Instance();
    EXPECT_EQ(t->gameObject(), named);
    EXPECT_EQ(named->scene(), SceneManager::PersistentScene());
}

TEST_F(MonoSingletonTest, AnInactiveObjectOfThatNameIsNotUsed) {
    GameObject* named = GameObject::Create("TimeHelper");
    named->SetActive(false);
    // Instance makes a new object although the name is taken, and the inactive one gets no
    // component.
    TimeHelper* t = TimeHelper::Instance();
    EXPECT_NE(t->gameObject(), named);
    EXPECT_EQ(named->GetComponent<TimeHelper>(), nullptr);
}

TEST_F(MonoSingletonTest, AComponentInTheSceneIsUsedAsItIs) {
    auto* placed = GameObject::Create("Managers")->AddComponent<TimeHelper>();
    EXPECT_EQ(TimeHelper::Instance(), placed);
    EXPECT_EQ(GameObject::FindByName("TimeHelper"), nullptr);
    // Found, not made: it is not moved to survive scene loads, so a load takes it away and
    // the next Instance makes a new one.
    EXPECT_NE(placed->gameObject()->scene(), SceneManager::PersistentScene());
    LoadOther();
    TimeHelper* after = TimeHelper::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->gameObject()->name(), "TimeHelper");
}

TEST_F(MonoSingletonTest, TwoInTheSceneAreLeftAlone) {
    auto* one = GameObject::Create("one")->AddComponent<TimeHelper>();
    auto* two = GameObject::Create("two")->AddComponent<TimeHelper>();
    TimeHelper* got = TimeHelper::Instance();
    // Which of the two is returned is left open; what matters is that neither is removed and no
    // third object appears.
    EXPECT_TRUE(got == one || got == two);
    EXPECT_EQ(GameObject::FindObjectsOfType<TimeHelper>().size(), 2u);
    EXPECT_EQ(GameObject::FindByName("TimeHelper"), nullptr);
}

TEST_F(MonoSingletonTest, ADestroyedSingletonIsFoundOrMadeAgain) {
    TimeHelper* first = TimeHelper::Instance();
    GameObject::Destroy(first->gameObject());
    // The tick lets the destruction finish, so the next Instance call meets a scene without the
    // first component.
    env.engine.Tick(0.125);
    TimeHelper* second = TimeHelper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isActiveAndEnabled());
    EXPECT_EQ(GameObject::FindObjectsOfType<TimeHelper>().size(), 1u);
}

TEST_F(MonoSingletonTest, CheckExistOnAnExistingManagerChangesNothing) {
    TimeHelper* first = TimeHelper::Instance();
    // An unchanged count of components across the engine shows that CheckExist added nothing, even
    // on another object.
    size_t components = env.engine.ComponentCount();
    TimeHelper::CheckExist();
    EXPECT_EQ(TimeHelper::Instance(), first);
    EXPECT_EQ(env.engine.ComponentCount(), components);
}

TEST_F(MonoSingletonTest, AwakeAskingForItselfGetsItself) {
    SelfAsking* s = SelfAsking::Instance();
    EXPECT_EQ(s->seenInAwake, s);
    EXPECT_EQ(GameObject::FindObjectsOfType<SelfAsking>().size(), 1u);
}

TEST_F(MonoSingletonTest, TheGlobalBaseFollowsTheSameRule) {
    AdManager* ad = AdManager::Instance();
    EXPECT_EQ(ad->gameObject()->name(), "AdManager");
    EXPECT_EQ(ad->gameObject()->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(AdManager::Instance(), ad);
}

TEST(MonoSingletonEngines, AnInstanceNeverOutlivesItsEngine) {
    TimeHelper* first = nullptr;
    {
        fwtest::EngineFixture a;
        first = TimeHelper::Instance();
        ASSERT_NE(first, nullptr);
    }
    fwtest::EngineFixture b;
    TimeHelper* second = TimeHelper::Instance();
    ASSERT_NE(second, nullptr);
    // Checks that the new instance is live and does not compare it with first, whose engine is
    // gone: a new object may reuse the old address.
    EXPECT_TRUE(second->isActiveAndEnabled());
    EXPECT_EQ(GameObject::FindObjectsOfType<TimeHelper>().front(), second);

    // Two engines at once: each has its own.
    {
        fwtest::EngineFixture c;
        TimeHelper* inC = TimeHelper::Instance();
        EXPECT_NE(inC, second);
        // The count is 1 although b still has its own TimeHelper, so the search covers the newest
        // engine only.
        EXPECT_EQ(GameObject::FindObjectsOfType<TimeHelper>().size(), 1u);
    }
    // With c destroyed, b is current again and its instance has survived the nested engine.
    EXPECT_EQ(TimeHelper::Instance(), second);
}

}  // namespace
