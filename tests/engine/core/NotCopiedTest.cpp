#include "engine/core/NotCopied.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// A component with settings that copies keep and run-time state they must not take over.
struct Counter : Cloneable<Counter> {
    int step = 1;
    NotCopied<int> count;
    NotCopied<bool, true> idle;
    NotCopied<std::vector<int>> seen;
    NotCopied<std::function<void()>> onDone;
    NotCopied<Ref<GameObject>> found;
};

TEST(NotCopiedTest, ACopyKeepsTheSettingsAndStartsItsRunTimeStateAfresh) {
    Engine engine{std::make_shared<ManualClock>()};
    GameObject* go = GameObject::Create("Counter");
    auto* original = go->AddComponent<Counter>();
    original->step = 3;
    original->count += 2;
    original->idle = false;
    original->seen.push_back(7);
    int done = 0;
    original->onDone = [&done] { ++done; };
    original->found = go;

    auto* copy = GameObject::Instantiate(go)->GetComponent<Counter>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->step, 3);
    EXPECT_EQ(copy->count, 0);
    EXPECT_TRUE(copy->idle) << "the declared initial value, not the type's default";
    EXPECT_TRUE(copy->seen.empty());
    EXPECT_FALSE(copy->onDone);
    EXPECT_EQ(copy->found.Get(), nullptr);

    // The original keeps its state; taking a member out moves the value with it.
    EXPECT_EQ(original->count, 2);
    EXPECT_FALSE(original->idle);
    EXPECT_EQ(original->seen.get(), std::vector<int>{7});
    if (auto action = std::exchange(original->onDone, nullptr)) action();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(original->onDone);

    // `= {}` resets, and assignment between members carries the value.
    original->seen = {};
    EXPECT_TRUE(original->seen.empty());
    copy->count = original->count;
    EXPECT_EQ(copy->count, 2);
}

}  // namespace
