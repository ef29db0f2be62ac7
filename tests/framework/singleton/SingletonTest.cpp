#include "framework/singleton/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_made{0};
std::atomic<int> g_failuresLeft{0};

class Counted : public Singleton<Counted> {
public:
    Counted() {
        ++g_made;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // widen the race window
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
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &Counted::Instance(); });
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
