// Keys with a declared signature: the typed forms compile only for that signature, and they
// share their chains with the forms that take the key as a value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "tests/framework/FrameworkTest.h"

using ::testing::ElementsAre;

namespace {

template <MessageDefines K, class... Ts>
concept CanBroadcast = requires(Ts... args) {
    Messenger<Ts...>::template Broadcast<K>(args...);
};

template <MessageDefines K, class... Ts>
concept CanBroadcastInMode = requires(Ts... args) {
    Messenger<Ts...>::template Broadcast<K>(args..., MessengerMode::REQUIRE_LISTENER);
};

template <MessageDefines K, class TReturn, class... Ts>
concept CanBroadcastForResults = requires(Ts... args, std::function<void(TReturn)> returnCall) {
    Messenger<Ts...>::template Broadcast<K, TReturn>(args..., returnCall);
};

struct Ear;

template <MessageDefines K, class M, class... Ts>
concept CanListenWith = requires(Ear* object, M method) {
    Messenger<Ts...>::template AddListener<K>(object, method);
    Messenger<Ts...>::template RemoveListener<K>(object, method);
};

struct Ear {
    std::vector<std::string> heard;
    void Score(int n) { heard.push_back("score " + std::to_string(n)); }
    void Flag(bool) {}
    void Nothing() { heard.push_back("nothing"); }
    void Window(UIWindowType t) { heard.push_back(ToString(t)); }
    bool Answer() { return true; }
};

// The declared argument types, exactly: no conversion, no other count.
static_assert(CanBroadcast<MessageDefines::OnFinishLevel, int>);
static_assert(!CanBroadcast<MessageDefines::OnFinishLevel, bool>);
static_assert(!CanBroadcast<MessageDefines::OnFinishLevel, std::string>);
static_assert(!CanBroadcast<MessageDefines::OnFinishLevel>);
static_assert(!CanBroadcast<MessageDefines::OnFinishLevel, int, int>);
static_assert(CanBroadcast<MessageDefines::RefreshGold, int, bool>);
static_assert(!CanBroadcast<MessageDefines::RefreshGold, bool, int>);
static_assert(CanBroadcast<MessageDefines::OnWindowShow, UIWindowType>);
static_assert(!CanBroadcast<MessageDefines::OnWindowShow, int>);
static_assert(CanBroadcast<MessageDefines::OnChangeLanguage>);
static_assert(CanBroadcastInMode<MessageDefines::OnChangeLanguage>);
static_assert(!CanBroadcastInMode<MessageDefines::OnChangeLanguage, int>);
// Procedure keys have no function form.
static_assert(!CanBroadcastForResults<MessageDefines::OnChangeLanguage, bool>);
// A key whose payload type does not exist yet has no typed form; the value forms stay.
static_assert(!CanBroadcast<MessageDefines::OnStartNewLevel, int>);
// Listeners: the bound method's parameters and result must make the declared signature.
static_assert(CanListenWith<MessageDefines::OnFinishLevel, void (Ear::*)(int), int>);
static_assert(!CanListenWith<MessageDefines::OnFinishLevel, void (Ear::*)(bool), bool>);
static_assert(!CanListenWith<MessageDefines::OnFinishLevel, void (Ear::*)(), int>);
static_assert(!CanListenWith<MessageDefines::OnChangeLanguage, bool (Ear::*)()>);
static_assert(CanListenWith<MessageDefines::OnWindowClose, void (Ear::*)(UIWindowType), UIWindowType>);

class TypedKeyTest : public ::testing::Test {
protected:
    void SetUp() override { fwtest::ClearBus(); }
    void TearDown() override { fwtest::ClearBus(); }
    Ear ear;
};

TEST_F(TypedKeyTest, TypedAndValueFormsShareTheKeysChain) {
    Messenger<int>::AddListener<MessageDefines::OnFinishLevel>(&ear, &Ear::Score);
    Messenger<int>::Broadcast<MessageDefines::OnFinishLevel>(12);
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 13);
    Messenger<UIWindowType>::AddListener(MessageDefines::OnWindowShow, &ear, &Ear::Window);
    Messenger<UIWindowType>::Broadcast<MessageDefines::OnWindowShow>(UIWindowType::Sure_Page);
    Messenger<UIWindowType>::Broadcast<MessageDefines::OnWindowShow>(UIWindowType::Lock_Page,
                                                                     MessengerMode::REQUIRE_LISTENER);
    EXPECT_THAT(ear.heard, ElementsAre("score 12", "score 13", "Sure_Page", "Lock_Page"));

    Messenger<int>::RemoveListener<MessageDefines::OnFinishLevel>(&ear, &Ear::Score);
    EXPECT_FALSE(Messenger<int>::CheckListener(MessageDefines::OnFinishLevel));
}

TEST_F(TypedKeyTest, TypedFormsKeepTheRunTimeRules) {
    // A typed broadcast nobody hears is the same error as before.
    EXPECT_THROW(Messenger<>::Broadcast<MessageDefines::OnNextDay>(), MessengerInternal::BroadcastException);
    Messenger<>::Broadcast<MessageDefines::OnNextDay>(MessengerMode::DONT_REQUIRE_LISTENER);
    // A listener of another signature, added through the value form, still refuses the broadcast.
    Messenger<bool>::AddListener(MessageDefines::OnFinishLevel, &ear, &Ear::Flag);
    EXPECT_THROW(Messenger<int>::Broadcast<MessageDefines::OnFinishLevel>(1),
                 MessengerInternal::BroadcastException);
    EXPECT_TRUE(ear.heard.empty());
}

}  // namespace
