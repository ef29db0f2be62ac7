// A typed event of its own (framework/events/Event.h): listeners by object and member, a snapshot
// per dispatch, destroyed listeners never called, exceptions to the caller. Also the framework's
// AnalyticsEvents door, which drops events until a sink is installed.
#include "framework/events/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/events/AnalyticsEvents.h"
#include "tests/framework/FrameworkTest.h"

namespace {

using framework::Event;
using ::testing::ElementsAre;

// Shared log of what the listeners heard, in call order. It is global so that the free function
// and the components can reach it as well as the fixture's own objects.
std::vector<std::string> g_heard;

// Has two members of the same signature, so tests can tell whether a listener is matched by its
// object alone or by object and member together.
struct Ear {
    std::string name;
    void Hear(int n) { g_heard.push_back(name + ":" + std::to_string(n)); }
    void Other(int n) { g_heard.push_back(name + " other:" + std::to_string(n)); }
};

void Free(int n) {
    g_heard.push_back("free:" + std::to_string(n));
}

class EventTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the event starts empty by itself, but the
    // global log would carry over.
    EventTest() { g_heard.clear(); }
    Event<int> event;
    Ear a{"a"}, b{"b"};
};

TEST_F(EventTest, AListenerIsItsObjectAndMemberSoItCanBeRemovedAgain) {
    event.AddListener(&a, &Ear::Hear);
    event.AddListener(&a, &Ear::Other);
    event.AddListener(&b, &Ear::Hear);
    event.AddListener(&Free);
    event.Invoke(1);
    // A listener made anew from the same pair is the same listener.
    event.RemoveListener(&a, &Ear::Hear);
    event.RemoveListener(&Free);
    event.RemoveListener(&b, &Ear::Other);  // never added: nothing
    // Two of the four listeners are left, a's Other and b's Hear, still in the order they were
    // added.
    event.Invoke(2);
    EXPECT_THAT(g_heard, ElementsAre("a:1", "a other:1", "b:1", "free:1", "a other:2", "b:2"));
    EXPECT_TRUE(event.HasListener({&b, &Ear::Hear}));
    EXPECT_FALSE(event.HasListener({&a, &Ear::Hear}));
}

TEST_F(EventTest, AddedTwiceItIsCalledTwiceAndRemovingTakesOffTheLastOne) {
    event.AddListener(&a, &Ear::Hear);
    event.AddListener(&b, &Ear::Hear);
    event.AddListener(&a, &Ear::Hear);
    // The list is a, b, a. Dropping the last match leaves a, b; dropping the first would leave b,
    // a and fail the order check below.
    event.RemoveListener(&a, &Ear::Hear);
    event.Invoke(1);
    EXPECT_THAT(g_heard, ElementsAre("a:1", "b:1"));
    EXPECT_EQ(event.ListenerCount(), 2);
}

TEST_F(EventTest, ADispatchCallsTheListenersAsTheyWereWhenItStarted) {
    Event<int>::Listener late(&b, &Ear::Hear);
    event.AddListener(Event<int>::Listener::Bind([&](int n) {
        g_heard.push_back("first:" + std::to_string(n));
        event.AddListener(late);               // not called in this dispatch
        event.RemoveListener(&a, &Ear::Hear);  // still called in this one
    }));
    event.AddListener(&a, &Ear::Hear);
    event.Invoke(1);
    EXPECT_THAT(g_heard, ElementsAre("first:1", "a:1"));
    g_heard.clear();
    // The lambda has to go before the next dispatch, or it would log first:2 and add late once
    // more.
    event.RemoveAllListeners();
    event.AddListener(late);
    event.Invoke(2);
    EXPECT_THAT(g_heard, ElementsAre("b:2"));
}

TEST_F(EventTest, AThrowingListenerStopsTheDispatchAndTheCallerGetsTheException) {
    // The throwing listener stands first, so an empty log proves that a was not reached.
    event.AddListener(Event<int>::Listener::Bind([](int) { throw std::runtime_error("listener fault"); }));
    event.AddListener(&a, &Ear::Hear);
    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    EXPECT_TRUE(g_heard.empty());
}

class Hearer : public engine::Component {
public:
    void Hear(int n) { g_heard.push_back(name() + ":" + std::to_string(n)); }
    Event<int>* event = nullptr;
    engine::GameObject* victim = nullptr;
    void Kill(int) {
        // The victim must be gone before its turn in the running dispatch, so it is destroyed at
        // once rather than with the delayed Destroy.
        if (victim) engine::GameObject::DestroyImmediate(victim);
    }
};

TEST_F(EventTest, AListenerWhoseObjectIsDestroyedIsNeverCalledAgain) {
    fwtest::EngineFixture env;
    auto* killer = engine::GameObject::Create("killer")->AddComponent<Hearer>();
    auto* victim = engine::GameObject::Create("victim")->AddComponent<Hearer>();
    auto* gone = engine::GameObject::Create("gone")->AddComponent<Hearer>();
    killer->victim = victim->gameObject();
    event.AddListener(killer, &Hearer::Kill);
    event.AddListener(victim, &Hearer::Hear);  // destroyed by the killer, before its turn
    // Passing an owner to Bind ties the lambda to that object's life, although the lambda never
    // uses it.
    event.AddListener(Event<int>::Listener::Bind(victim, [](int) { g_heard.push_back("owned"); }));
    event.AddListener(gone, &Hearer::Hear);
    // This object dies before the dispatch starts, while victim dies in the middle of it; both
    // cases must end without a call.
    engine::GameObject::DestroyImmediate(gone->gameObject());
    event.AddListener(&Free);
    event.Invoke(4);
    EXPECT_THAT(g_heard, ElementsAre("free:4"));
    // Five listeners were added; the two tied to victim and the one on gone no longer count.
    EXPECT_EQ(event.ListenerCount(), 2) << "the killer and the free function";
    engine::GameObject::DestroyImmediate(killer->gameObject());
}

TEST(AnalyticsEvents, EventsGoNowhereUntilASinkIsInstalledAndThenAsGiven) {
    // The sink is shared by the whole process. It is saved here and put back at the end because
    // the lambda installed below refers to the local vector sent, which does not outlive this
    // test.
    const AnalyticsEvents::Sink saved = AnalyticsEvents::Installed();
    AnalyticsEvents::Install(nullptr);
    EXPECT_NO_THROW(AnalyticsEvents::LogEventTotal("start_game", "action", "connect_line"));
    std::vector<std::string> sent;
    AnalyticsEvents::Install(
        [&](const std::string& e, const std::string& k, const std::string& v, bool extra) {
            sent.push_back(e + "|" + k + "|" + v + "|" + (extra ? "as given" : "normalised"));
        });
    AnalyticsEvents::LogEventTotal("start_game", "action", "connect_line");
    // The fourth argument reaches the sink as extra; the call above leaves it out and the sink
    // receives false.
    AnalyticsEvents::LogEventTotal("rate_us", "a b", "x y", true);
    EXPECT_THAT(sent, ElementsAre("start_game|action|connect_line|normalised", "rate_us|a b|x y|as given"));
    AnalyticsEvents::Install(saved);
}

}  // namespace
