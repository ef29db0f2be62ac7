/*
 * Pins down how Messenger delivers a broadcast to the listeners stored under a key: which calls
 * throw, which quietly do nothing, and in what order listeners run. The chains belong to the key
 * and are shared by the Messenger classes, so a listener added through one argument list can be
 * seen, cleared or refused through another. Bus tests start and end with ClearBus, and their
 * listeners write to the fixture's calls vector, so one comparison shows both who ran and when.
 * Further tests tie listeners to engine objects, whose destruction takes them out of the chain,
 * and the last one checks the names in the key table.
 */
#include "framework/events/Messenger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/framework/FrameworkTest.h"

using Listener = MessengerInternal::ListenerException;
using BroadcastError = MessengerInternal::BroadcastException;
using ::testing::ElementsAre;

namespace {

// Points to the running fixture's calls from SetUp to TearDown and is null otherwise. FreeInt,
// Recorder and Hearer use it without a check, so they may be called only inside a test built on
// EventBusTest.
std::vector<std::string>* g_calls = nullptr;

void FreeInt(int n) {
    g_calls->push_back("free" + std::to_string(n));
}

// A plain listener object, identified by its name in the call log.
struct Recorder {
    std::string name;
    void Hear() { g_calls->push_back(name); }
    void HearInt(int n) { g_calls->push_back(name + ":" + std::to_string(n)); }
    void HearBool(bool b) { g_calls->push_back(name + (b ? ":true" : ":false")); }
    void HearThree(int a, const std::string& b, float c) {
        // The float is cut to an int to keep the log short: 2.0f is written as 2, where
        // std::to_string would give 2.000000.
        g_calls->push_back(name + ":" + std::to_string(a) + "," + b + "," +
                           std::to_string(static_cast<int>(c)));
    }
    // Returns ten times its argument, so that a log entry for the result cannot be mistaken for
    // one of the argument: 3 gives 30.
    int Answer(int n) {
        g_calls->push_back(name + "?" + std::to_string(n));
        return n * 10;
    }
};

// Gives each test an empty bus and a fresh log. The chains outlive the fixture, so they are
// cleared afterwards too; otherwise they would keep pointers to a, b and c after those are
// destroyed.
class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        fwtest::ClearBus();
        g_calls = &calls;
    }
    void TearDown() override {
        fwtest::ClearBus();
        g_calls = nullptr;
    }
    // The message of the exception `f` raises, or "" when it raises none of type E.
    template <class E, class F>
    static std::string MessageOf(F f) {
        // Catches E and types derived from it. An exception of another type passes through to the
        // test body and makes the test fail there.
        try {
            f();
        } catch (const E& e) {
            return e.what();
        }
        return "";
    }

    std::vector<std::string> calls;
    Recorder a{"a"}, b{"b"}, c{"c"};
};

TEST_F(EventBusTest, DefaultModeRequiresAListener) {
    EXPECT_EQ(MessengerInternal::DEFAULT_MODE, MessengerMode::REQUIRE_LISTENER);
    EXPECT_FALSE(Messenger<>::CheckListener(MessageDefines::OnNextDay));
    EXPECT_EQ(MessageOf<BroadcastError>([] { Messenger<>::Broadcast(MessageDefines::OnNextDay); }),
              "Broadcasting message OnNextDay but no listener found.");

    // And again once the last listener is gone.
    Messenger<>::AddListener(MessageDefines::OnNextDay, &a, &Recorder::Hear);
    EXPECT_TRUE(Messenger<>::CheckListener(MessageDefines::OnNextDay));
    Messenger<>::Broadcast(MessageDefines::OnNextDay);
    Messenger<>::RemoveListener(MessageDefines::OnNextDay, &a, &Recorder::Hear);
    // Removing the last listener takes the key's entry away as well, which is why the check is
    // false and the next broadcast throws.
    EXPECT_FALSE(Messenger<>::CheckListener(MessageDefines::OnNextDay));
    EXPECT_THROW(Messenger<>::Broadcast(MessageDefines::OnNextDay), BroadcastError);
    EXPECT_THAT(calls, ElementsAre("a"));
}

TEST_F(EventBusTest, DontRequireModeChecksNothing) {
    // The bus is empty here, so an answer of true shows that this mode skips the lookup
    // altogether.
    for (auto key :
         {MessageDefines::LoadLevelData, MessageDefines::OnNextDay, MessageDefines::OnRollBallBlockDown})
        EXPECT_TRUE(Messenger<int>::CheckListener(key, MessengerMode::DONT_REQUIRE_LISTENER));
    EXPECT_NO_THROW(
        Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 3, MessengerMode::DONT_REQUIRE_LISTENER));
    EXPECT_NO_THROW(Messenger<>::Broadcast(MessageDefines::OnNextDay, MessengerMode::DONT_REQUIRE_LISTENER));
    EXPECT_TRUE(calls.empty());
    // The mode only skips the presence check; a wrong signature is still an error.
    Messenger<int>::AddListener(MessageDefines::OnFinishLevel, &a, &Recorder::HearInt);
    EXPECT_THROW(
        Messenger<bool>::Broadcast(MessageDefines::OnFinishLevel, true, MessengerMode::DONT_REQUIRE_LISTENER),
        BroadcastError);
}

TEST_F(EventBusTest, AddingAnotherSignatureIsRefusedAndLeavesTheChain) {
    Messenger<>::AddListener(MessageDefines::OnFinishLevel, &a, &Recorder::Hear);
    // The first listener fixed the key's signature as void(), so one taking an int is turned down,
    // and the message names both types.
    EXPECT_EQ(MessageOf<Listener>([&] {
                  Messenger<int>::AddListener(MessageDefines::OnFinishLevel, &b, &Recorder::HearInt);
              }),
              "Attempting to add listener with inconsistent signature for event type OnFinishLevel. Current "
              "listeners have type void() and listener being added has type void(int)");
    // The refused call changed nothing: a still hears the broadcast without arguments, and b is
    // not in the chain.
    Messenger<>::Broadcast(MessageDefines::OnFinishLevel);
    EXPECT_THAT(calls, ElementsAre("a"));

    // A cleared key takes any signature.
    Messenger<int>::RemoveAllListener(MessageDefines::OnFinishLevel);
    Messenger<int>::AddListener(MessageDefines::OnFinishLevel, &b, &Recorder::HearInt);
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 7);
    EXPECT_THAT(calls, ElementsAre("a", "b:7"));
}

TEST_F(EventBusTest, SignatureNamesAreReadable) {
    Messenger<int, std::string, float>::AddListener(MessageDefines::OnMovingJigsawBlock, &a,
                                                    &Recorder::HearThree);
    // The template argument int asks for the form whose listeners return a value, so Answer
    // appears in the message as int(int) rather than void(int).
    std::string msg = MessageOf<Listener>([&] {
        Messenger<int>::AddListener<int>(MessageDefines::OnMovingJigsawBlock, {&a, &Recorder::Answer});
    });
    EXPECT_THAT(msg,
                ::testing::HasSubstr("Current listeners have type void(int, std::string, float) and listener "
                                     "being added has type int(int)"));
    // Function listeners are a signature of their own, also when the arguments agree.
    Messenger<int>::AddListener<int>(MessageDefines::StartPlayLevel, {&a, &Recorder::Answer});
    EXPECT_THROW(Messenger<int>::AddListener(MessageDefines::StartPlayLevel, &b, &Recorder::HearInt),
                 Listener);
}

// Removal throws in three states of the key: no entry, an entry with another signature, and an
// entry whose chain is empty. A listener that is merely absent from a chain of the right signature
// is ignored.
TEST_F(EventBusTest, RemoveErrors) {
    EXPECT_EQ(
        MessageOf<Listener>(
            [&] { Messenger<int>::RemoveListener(MessageDefines::StartPlayLevel, &a, &Recorder::HearInt); }),
        "Attempting to remove listener for type StartPlayLevel but Messenger doesn't know about this event "
        "type.");

    Messenger<int>::AddListener(MessageDefines::StartPlayLevel, &a, &Recorder::HearInt);
    EXPECT_EQ(
        MessageOf<Listener>([&] {
            Messenger<bool>::RemoveListener(MessageDefines::StartPlayLevel, &a, &Recorder::HearBool);
        }),
        "Attempting to remove listener with inconsistent signature for event type StartPlayLevel. Current "
        "listeners have type void(int) and listener being removed has type void(bool)");

    // Not in the chain: nothing happens.
    EXPECT_NO_THROW(Messenger<int>::RemoveListener(MessageDefines::StartPlayLevel, &b, &Recorder::HearInt));
    EXPECT_NO_THROW(Messenger<int>::RemoveListener(MessageDefines::StartPlayLevel, &FreeInt));
    // The two removals that matched nothing left a in place, and it is called once.
    Messenger<int>::Broadcast(MessageDefines::StartPlayLevel, 1);
    EXPECT_THAT(calls, ElementsAre("a:1"));

    // An empty listener on a key without an entry leaves the key present with an empty chain.
    Messenger<>::AddListener(MessageDefines::GameDataGet, nullptr);
    // The entry exists although there is nothing to call, so the check says yes and the broadcast
    // fails on the signature instead of on a missing listener.
    EXPECT_TRUE(Messenger<>::CheckListener(MessageDefines::GameDataGet));
    EXPECT_EQ(
        MessageOf<BroadcastError>([] { Messenger<>::Broadcast(MessageDefines::GameDataGet); }),
        "Broadcasting message GameDataGet but listeners have a different signature than the broadcaster.");
    EXPECT_EQ(MessageOf<Listener>(
                  [&] { Messenger<>::RemoveListener(MessageDefines::GameDataGet, &a, &Recorder::Hear); }),
              "Attempting to remove listener with for event type GameDataGet but current listener is null.");
    // RemoveListener throws on an empty chain, so RemoveAllListener is what takes such a key off
    // the bus.
    Messenger<>::RemoveAllListener(MessageDefines::GameDataGet);
    EXPECT_FALSE(Messenger<>::CheckListener(MessageDefines::GameDataGet));
}

TEST_F(EventBusTest, BroadcastWithAnotherSignatureCallsNobody) {
    Messenger<int>::AddListener(MessageDefines::OnFinishLevel, &a, &Recorder::HearInt);
    // Three broadcasts miss the stored void(int): this one by argument type, the next by asking
    // for results, and the last by argument count. The signature is checked before the first call,
    // so a logs nothing in any of them.
    EXPECT_EQ(
        MessageOf<BroadcastError>([] { Messenger<bool>::Broadcast(MessageDefines::OnFinishLevel, true); }),
        "Broadcasting message OnFinishLevel but listeners have a different signature than the broadcaster.");
    EXPECT_THROW(Messenger<int>::Broadcast<int>(MessageDefines::OnFinishLevel, 1, [](int) {}),
                 BroadcastError);
    EXPECT_THROW(Messenger<>::Broadcast(MessageDefines::OnFinishLevel), BroadcastError);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, ListenersRunInOrderWithTheSameArguments) {
    Messenger<int, std::string, float>::AddListener(MessageDefines::OnMovingJigsawBlock, &a,
                                                    &Recorder::HearThree);
    Messenger<int, std::string, float>::AddListener(MessageDefines::OnMovingJigsawBlock, &b,
                                                    &Recorder::HearThree);
    Messenger<int, std::string, float>::Broadcast(MessageDefines::OnMovingJigsawBlock, 4, "x", 2.0f);

    Messenger<int, bool>::AddListener(MessageDefines::RefreshGold,
                                      Messenger<int, bool>::Callback::Bind([](int g, bool anim) {
                                          g_calls->push_back("gold" + std::to_string(g) + (anim ? "!" : ""));
                                      }));
    // With 120 and true the lambda writes gold120!, where the mark stands for the bool, so the
    // entry proves that both arguments arrived in order.
    Messenger<int, bool>::Broadcast(MessageDefines::RefreshGold, 120, true);
    EXPECT_THAT(calls, ElementsAre("a:4,x,2", "b:4,x,2", "gold120!"));
}

TEST_F(EventBusTest, TheSameListenerTwiceIsCalledTwiceAndRemovedFromTheEnd) {
    Messenger<int>::AddListener(MessageDefines::RefreshItem, &a, &Recorder::HearInt);
    Messenger<int>::AddListener(MessageDefines::RefreshItem, &b, &Recorder::HearInt);
    Messenger<int>::AddListener(MessageDefines::RefreshItem, &a, &Recorder::HearInt);
    Messenger<int>::Broadcast(MessageDefines::RefreshItem, 1);
    EXPECT_THAT(calls, ElementsAre("a:1", "b:1", "a:1"));

    calls.clear();
    // The chain is a, b, a, and the later a is the one taken off, which leaves a, b. Taking the
    // first would leave b, a.
    Messenger<int>::RemoveListener(MessageDefines::RefreshItem, &a, &Recorder::HearInt);
    Messenger<int>::Broadcast(MessageDefines::RefreshItem, 2);
    EXPECT_THAT(calls, ElementsAre("a:2", "b:2"));
}

TEST_F(EventBusTest, ListenersAreTheSameMethodOnTheSameObject) {
    using D = Messenger<int>::Callback;
    // Object and method count together: the same pair built twice is equal, while the same method
    // on another object is not.
    EXPECT_TRUE((D(&a, &Recorder::HearInt) == D(&a, &Recorder::HearInt)));
    EXPECT_FALSE((D(&a, &Recorder::HearInt) == D(&b, &Recorder::HearInt)));
    EXPECT_TRUE(D(&FreeInt) == D(&FreeInt));
    auto lambda = [](int) {};
    // Each call of Bind makes a listener with its own identity. A copy equals the value it was
    // copied from, but binding the same lambda a second time does not, so code that wants to
    // remove a lambda later has to keep the bound value or a copy of it.
    D bound = D::Bind(lambda);
    D copy = bound;
    EXPECT_TRUE(bound == copy);
    EXPECT_FALSE(bound == D::Bind(lambda));

    Messenger<int>::AddListener(MessageDefines::RefreshItem, bound);
    Messenger<int>::AddListener(MessageDefines::RefreshItem, &FreeInt);
    // The copy finds the entry added as bound, so only FreeInt is left to hear the 5.
    Messenger<int>::RemoveListener(MessageDefines::RefreshItem, copy);
    Messenger<int>::Broadcast(MessageDefines::RefreshItem, 5);
    Messenger<int>::RemoveListener(MessageDefines::RefreshItem, &FreeInt);
    EXPECT_FALSE(Messenger<int>::CheckListener(MessageDefines::RefreshItem));
    EXPECT_THAT(calls, ElementsAre("free5"));
}

TEST_F(EventBusTest, BroadcastCallsTheChainAsItStoodWhenItBegan) {
    using D = Messenger<>::Callback;
    // Declared before it is assigned because the lambda captures it by reference and needs it,
    // while running, to remove itself.
    D self;
    self = D::Bind([&] {
        calls.push_back("self");
        Messenger<>::RemoveListener(MessageDefines::PlayLihua, self);
        Messenger<>::AddListener(MessageDefines::PlayLihua, &c, &Recorder::Hear);
    });
    Messenger<>::AddListener(MessageDefines::PlayLihua, self);
    Messenger<>::AddListener(MessageDefines::PlayLihua, D::Bind([&] {
                                 calls.push_back("remover");
                                 Messenger<>::RemoveListener(MessageDefines::PlayLihua, &a, &Recorder::Hear);
                             }));
    Messenger<>::AddListener(MessageDefines::PlayLihua, &a, &Recorder::Hear);

    // The chain at the start is self, remover, a. During the round self takes itself off and adds
    // c, and remover takes off a, yet the round still ends with a and does not reach c.
    Messenger<>::Broadcast(MessageDefines::PlayLihua);
    EXPECT_THAT(calls, ElementsAre("self", "remover", "a"));
    calls.clear();
    // The stored chain is now remover, c. Here remover tries to take off a again, which is no
    // longer there, and that is ignored.
    Messenger<>::Broadcast(MessageDefines::PlayLihua);
    EXPECT_THAT(calls, ElementsAre("remover", "c"));
}

TEST_F(EventBusTest, AListenersErrorEndsTheBroadcast) {
    Messenger<int>::AddListener(MessageDefines::OnFinishLevel, &a, &Recorder::HearInt);
    Messenger<int>::AddListener(MessageDefines::OnFinishLevel, Messenger<int>::Callback::Bind([](int) {
                                    throw std::runtime_error("listener broke");
                                }));
    Messenger<int>::AddListener(MessageDefines::OnFinishLevel, &b, &Recorder::HearInt);
    // The listener's own exception reaches the caller of Broadcast with its text unchanged, not
    // replaced by a BroadcastException message.
    EXPECT_EQ(
        MessageOf<std::runtime_error>([] { Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 9); }),
        "listener broke");
    // The throwing listener stands between a and b, so the log shows that calls already made stay
    // made and that later listeners are skipped.
    EXPECT_THAT(calls, ElementsAre("a:9"));
}

TEST_F(EventBusTest, FunctionListenersHandEachResultOnBeforeTheNext) {
    Messenger<int>::AddListener<int>(MessageDefines::StartPlayLevel, {&a, &Recorder::Answer});
    Messenger<int>::AddListener(MessageDefines::StartPlayLevel, &b,
                                &Recorder::Answer);  // result type picks the form
    // The last argument is called with the result of each listener right after that listener
    // returns. The entries therefore alternate, a?3, =30, b?3, =30, instead of listing both
    // questions first.
    Messenger<int>::Broadcast<int>(MessageDefines::StartPlayLevel, 3,
                                   [&](int r) { calls.push_back("=" + std::to_string(r)); });
    EXPECT_THAT(calls, ElementsAre("a?3", "=30", "b?3", "=30"));

    // The chain holds int(int), so a broadcast without a result callback and one that expects bool
    // are both signature errors.
    EXPECT_THROW(Messenger<int>::Broadcast(MessageDefines::StartPlayLevel, 3), BroadcastError);
    EXPECT_THROW(Messenger<int>::Broadcast<bool>(MessageDefines::StartPlayLevel, 3, [](bool) {}),
                 BroadcastError);
    // No listener is stored under this key, so in this mode the broadcast does nothing and the
    // result callback has nothing to receive.
    EXPECT_NO_THROW(Messenger<int>::Broadcast<int>(
        MessageDefines::OnFinishLevel, 3, [](int) {}, MessengerMode::DONT_REQUIRE_LISTENER));
}

TEST_F(EventBusTest, AddOrRemoveByFlag) {
    // The last argument chooses between adding, when true, and removing, when false.
    // AddOrRemoveLisenter takes listeners without a result; the two calls after it take listeners
    // that return the type given in angle brackets.
    Messenger<>::AddOrRemoveLisenter(MessageDefines::OnUseTipItem, {&a, &Recorder::Hear}, true);
    Messenger<int>::AddOrRemoveListener<int>(MessageDefines::StartPlayLevel, {&a, &Recorder::Answer}, true);
    Messenger<>::AddOrListener<int>(MessageDefines::OnADSkip,
                                    Messenger<>::Function<int>::Bind([] { return 1; }), true);
    EXPECT_TRUE(Messenger<>::CheckListener(MessageDefines::OnUseTipItem));
    EXPECT_TRUE(Messenger<int>::CheckListener(MessageDefines::StartPlayLevel));
    EXPECT_TRUE(Messenger<>::CheckListener(MessageDefines::OnADSkip));

    // Listeners rebuilt from the same object and method match the stored ones. OnADSkip is not
    // taken off this way, because its lambda was bound in place and a newly bound one would not be
    // equal; TearDown clears it.
    Messenger<>::AddOrRemoveLisenter(MessageDefines::OnUseTipItem, {&a, &Recorder::Hear}, false);
    Messenger<int>::AddOrRemoveListener<int>(MessageDefines::StartPlayLevel, {&a, &Recorder::Answer}, false);
    EXPECT_FALSE(Messenger<>::CheckListener(MessageDefines::OnUseTipItem));
    EXPECT_FALSE(Messenger<int>::CheckListener(MessageDefines::StartPlayLevel));
}

TEST_F(EventBusTest, RemoveAllAndCheckLookAtTheKeyOnly) {
    // Clearing a key without an entry is allowed, whereas RemoveListener throws in that state.
    EXPECT_NO_THROW(Messenger<>::RemoveAllListener(MessageDefines::OnPostSquareInput));
    // The boards clear key 6 through one class and listen through another.
    Messenger<int, bool>::AddListener(MessageDefines::OnPostSquareInput,
                                      Messenger<int, bool>::Callback::Bind([](int, bool) {}));
    // The check through Messenger<> and the clear through Messenger<bool> both work on a listener
    // of type void(int, bool), since neither compares argument types.
    EXPECT_TRUE(Messenger<>::CheckListener(MessageDefines::OnPostSquareInput));
    Messenger<bool>::RemoveAllListener(MessageDefines::OnPostSquareInput);
    EXPECT_FALSE((Messenger<int, bool>::CheckListener(MessageDefines::OnPostSquareInput)));
}

// Which checks each class offers.
template <class M>
concept HasCheck = requires {
    M::CheckListener(MessageDefines::OnNextDay);
};
// Asks for the overload that takes a mode as its second argument; HasCheck asks for the one with
// the key alone.
template <class M>
concept HasModeCheck = requires {
    M::CheckListener(MessageDefines::OnNextDay, MessengerMode::REQUIRE_LISTENER);
};
// Of the argument counts tried here, none, one and two have the plain check, only one has the form
// with a mode, and three have neither. Adding or dropping an overload for these stops the file
// from compiling.
static_assert(HasCheck<Messenger<>> && !HasModeCheck<Messenger<>>);
static_assert(HasCheck<Messenger<int>> && HasModeCheck<Messenger<int>>);
static_assert(HasCheck<Messenger<int, int>> && !HasModeCheck<Messenger<int, int>>);
static_assert(!HasCheck<Messenger<int, int, int>> && !HasModeCheck<Messenger<int, int, int>>);

// ---- listeners bound to engine objects ----

class Hearer : public engine::Component {
public:
    void Hear(int n) { g_calls->push_back(name() + ":" + std::to_string(n)); }
    // Destroys another hearer's object at once, before that one's turn.
    engine::GameObject* victim = nullptr;
    // Does nothing while victim is null. Destroy would not do here, because it leaves the object
    // alive until the frame ends, after the broadcast is over.
    void Kill(int) {
        if (victim) engine::GameObject::DestroyImmediate(victim);
    }
};

// Adds the engine that components need. TearDown clears the bus before the members are destroyed,
// and env, as a member of the derived class, goes before calls and the recorders in the base.
class EventBusEngineTest : public EventBusTest {
protected:
    fwtest::EngineFixture env;
};

TEST_F(EventBusEngineTest, ListenersOfDestroyedObjectsAreDropped) {
    auto* one = engine::GameObject::Create("one")->AddComponent<Hearer>();
    auto* two = engine::GameObject::Create("two")->AddComponent<Hearer>();
    Messenger<int>::AddListener(MessageDefines::OnBlockButtonDown, one, &Hearer::Hear);
    Messenger<int>::AddListener(MessageDefines::OnBlockButtonDown, two, &Hearer::Hear);

    engine::GameObject::Destroy(one->gameObject());
    Messenger<int>::Broadcast(MessageDefines::OnBlockButtonDown, 1);  // still alive until the frame ends
    // Finishing the frame carries out the delayed Destroy, so only two is left to hear the second
    // broadcast.
    env.engine.Tick(0.125);
    Messenger<int>::Broadcast(MessageDefines::OnBlockButtonDown, 2);
    EXPECT_THAT(calls, ElementsAre("one:1", "two:1", "two:2"));

    // This destruction takes effect at once, without a Tick. It removes the last listener, so the
    // key loses its entry although nobody called RemoveListener.
    engine::GameObject::DestroyImmediate(two->gameObject());
    EXPECT_FALSE(Messenger<int>::CheckListener(MessageDefines::OnBlockButtonDown));
    EXPECT_THROW(Messenger<int>::Broadcast(MessageDefines::OnBlockButtonDown, 3), BroadcastError);
    // The key takes a new signature like any emptied key.
    EXPECT_NO_THROW(Messenger<>::AddListener(MessageDefines::OnBlockButtonDown, &a, &Recorder::Hear));
}

TEST_F(EventBusEngineTest, AListenerDestroyedDuringABroadcastIsNotCalled) {
    auto* killer = engine::GameObject::Create("killer")->AddComponent<Hearer>();
    auto* victim = engine::GameObject::Create("victim")->AddComponent<Hearer>();
    killer->victim = victim->gameObject();
    // The killer is added first, so the victim dies after the broadcast has begun but before its
    // own turn. A listener that is only removed during a broadcast is still called in that round;
    // one whose object is destroyed is not.
    Messenger<int>::AddListener(MessageDefines::OnBlockPointEnter, killer, &Hearer::Kill);
    Messenger<int>::AddListener(MessageDefines::OnBlockPointEnter, victim, &Hearer::Hear);
    // The owner given to Bind decides how long the lambda may be called, so it is dropped with
    // victim even though it does not use the object.
    Messenger<int>::AddListener(
        MessageDefines::OnBlockPointEnter,
        Messenger<int>::Callback::Bind(victim, [](int) { g_calls->push_back("owned"); }));
    Messenger<int>::AddListener(MessageDefines::OnBlockPointEnter, &FreeInt);
    Messenger<int>::Broadcast(MessageDefines::OnBlockPointEnter, 4);
    // Kill writes nothing to the log, so the free function's entry stands alone and also shows
    // that the broadcast went on to the end.
    EXPECT_THAT(calls, ElementsAre("free4"));
}

TEST(MessageDefinesTest, EveryKeyRoundTripsByNameAndOtherNumbersReadAsDecimals) {
    // Gathers the names to show that no two keys share one: a duplicate would leave the set
    // smaller than the table.
    std::set<std::string_view> names;
    for (const auto& e : kMessageDefinesTable) {
        EXPECT_EQ(ToString(e.value), e.name);
        // Goes from key to name and back again, which would give a different key if an earlier
        // entry had the same name.
        EXPECT_EQ(engine::EnumFromName(kMessageDefinesTable, MessageDefinesName(e.value)), e.value) << e.name;
        names.insert(e.name);
    }
    EXPECT_EQ(names.size(), std::size(kMessageDefinesTable));
    // For numbers without a key the two functions differ: MessageDefinesName gives an empty
    // string, while ToString falls back to the decimal digits, so -1 reads as "-1".
    for (int unassigned : {26, 41, 73, 85, -1}) {
        EXPECT_EQ(MessageDefinesName(static_cast<MessageDefines>(unassigned)), "");
        EXPECT_EQ(ToString(static_cast<MessageDefines>(unassigned)), std::to_string(unassigned));
    }
}

}  // namespace
