#include "framework/singleton/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_made{0};
std::atomic<int> g_failuresLeft{0};

// Each asking thread checks in just before it asks; the construction holds until all have, so
// every one of them asks while it runs.
struct CheckIn {
    std::mutex mutex;
    std::condition_variable all;
    int arrived = 0;
    int expected = 0;

    void Arrive() {
        std::lock_guard lock(mutex);
        ++arrived;
        all.notify_all();
    }
    void AwaitAll() {
        std::unique_lock lock(mutex);
        // The limit only keeps a broken run from hanging.
        all.wait_for(lock, std::chrono::seconds(10), [this] { return arrived >= expected; });
    }
} g_checkIn;

class Counted : public Singleton<Counted> {
public:
    Counted() {
        ++g_made;
        g_checkIn.AwaitAll();
    }
    bool started = false;
    void OnStart() override { started = true; }
};

class Fragile : public Singleton<Fragile> {
public:
    Fragile() {
        if (g_failuresLeft > 0) {
            --g_failuresLeft;
            throw std::runtime_error("not yet");
        }
    }
};

TEST(SingletonTest, ThreadsAskingAtOnceGetOneObject) {
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(8);
    g_checkIn.expected = static_cast<int>(seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            g_checkIn.Arrive();
            seen[i] = &Counted::Instance();
        });
    for (auto& t : threads) t.join();
    for (Counted* c : seen) EXPECT_EQ(c, seen[0]);
    EXPECT_EQ(g_made.load(), 1);
    EXPECT_FALSE(Counted::Instance().started);  // Instance does not call OnStart
}

TEST(SingletonTest, AFailedConstructionKeepsNothing) {
    g_failuresLeft = 1;
    EXPECT_THROW(Fragile::Instance(), std::runtime_error);
    Fragile* made = nullptr;
    EXPECT_NO_THROW(made = &Fragile::Instance());
    EXPECT_EQ(made, &Fragile::Instance());
}

}  // namespace
