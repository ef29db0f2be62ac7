/*
 * Runs the process-wide notification centre on one fixed key to check delivery order, removal of
 * one registration at a time, and listeners added while a send is running. The listeners append to
 * a log held by the fixture, so the order of its lines is the order of delivery. Because the
 * centre outlives a test, the fixture clears the key afterwards.
 */
#include "framework/events/NotificationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/NotifyConst.h"
#include "tests/framework/FrameworkTest.h"

using ::testing::ElementsAre;

namespace {

// The expected log lines spell this key out as 27, so they must change along with the constant's
// value.
constexpr uint32_t kKey = NotifyConst::CMD_AD_SUCCESS;

struct Ear {
    std::string name;
    std::vector<std::string>* log;
    std::vector<const Notification*>* records;
    void Hear(Notification& n) {
        // The any_cast needs exactly a std::string, which is why the sends wrap their literals in
        // std::string first; a bare literal would be stored as const char* and throw here.
        log->push_back(name + ":" + std::to_string(n.name) + ":" + std::any_cast<std::string>(n.param.at(0)) +
                       (n.sender ? ":from " + n.sender->name() : ""));
        records->push_back(&n);
    }
};

class NotificationManagerTest : public ::testing::Test {
protected:
    // Drops whatever is still registered under the key. The delegates point at this fixture's
    // members, and a later send must not reach them once they are destroyed.
    void TearDown() override { centre.RemoveListener(kKey); }
    NotificationManager& centre = NotificationManager::Instance();
    std::vector<std::string> log;
    std::vector<const Notification*> records;
    Ear one{"one", &log, &records}, two{"two", &log, &records};
};

TEST_F(NotificationManagerTest, TheCentreIsOneForTheProcess) {
    EXPECT_EQ(&NotificationManager::Instance(), &centre);
}

TEST_F(NotificationManagerTest, SendingWithoutListenersDoesNothing) {
    EXPECT_FALSE(centre.HasEventListener(kKey));
    EXPECT_NO_THROW(centre.SendNotification(kKey, {std::any(std::string("video"))}));
    EXPECT_NO_THROW(centre.RemoveListener(kKey, {&one, &Ear::Hear}));
    EXPECT_FALSE(centre.HasEventListener(kKey));
}

TEST_F(NotificationManagerTest, ListenersShareOneRecordInOrder) {
    centre.RegisterListener(kKey, {&one, &Ear::Hear});
    centre.RegisterListener(kKey, {&two, &Ear::Hear});
    centre.SendNotification(kKey, {std::any(std::string("rv_main"))});
    EXPECT_THAT(log, ElementsAre("one:27:rv_main", "two:27:rv_main"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], records[1]);
}

TEST_F(NotificationManagerTest, RemovingTheLastListenerRemovesTheKey) {
    centre.RegisterListener(kKey, {&one, &Ear::Hear});
    // The same delegate twice counts as two registrations: it hears a send twice, and each removal
    // takes off only one.
    centre.RegisterListener(kKey, {&one, &Ear::Hear});
    centre.RemoveListener(kKey, {&two, &Ear::Hear});  // not registered: nothing changes
    centre.SendNotification(kKey, {std::any(std::string("x"))});
    EXPECT_THAT(log, ElementsAre("one:27:x", "one:27:x"));
    centre.RemoveListener(kKey, {&one, &Ear::Hear});
    EXPECT_TRUE(centre.HasEventListener(kKey));
    centre.RemoveListener(kKey, {&one, &Ear::Hear});
    EXPECT_FALSE(centre.HasEventListener(kKey));
}

TEST_F(NotificationManagerTest, SenderAndChangesDuringASend) {
    fwtest::EngineFixture env;
    engine::GameObject* ads = engine::GameObject::Create("Ads");
    NotificationDelegate late(&two, &Ear::Hear);
    centre.RegisterListener(kKey, NotificationDelegate::Bind([&](Notification&) {
                                log.push_back("first");
                                // The second send registers late once more, but that copy also
                                // waits, so only one "two" line is expected.
                                centre.RegisterListener(kKey, late);  // heard from the next send on
                            }));
    centre.SendNotification(kKey, ads, {std::any(std::string("inter"))});
    EXPECT_THAT(log, ElementsAre("first"));
    log.clear();
    centre.SendNotification(kKey, ads, {std::any(std::string("inter"))});
    EXPECT_THAT(log, ElementsAre("first", "two:27:inter:from Ads"));
}

}  // namespace
