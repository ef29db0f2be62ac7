// Log listeners see every line besides the sink, from any thread, until removed.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace {

TEST(LogListenerTest, SeesEveryLineBesideTheSinkUntilRemoved) {
    std::vector<std::string> sunk;
    // SetSink returns the sink it replaces, kept here to be put back at the end, because the new
    // one refers to a local vector.
    auto previous = engine::Log::SetSink([&](engine::LogLevel, const std::string& t) { sunk.push_back(t); });
    std::mutex m;
    std::vector<std::pair<engine::LogLevel, std::string>> heard;
    const int id = engine::Log::AddListener([&](engine::LogLevel l, const std::string& t) {
        std::lock_guard lock(m);
        heard.emplace_back(l, t);
    });
    engine::Log::Warning("w");
    // The join fixes the order of the lines and lets the main thread read both vectors later
    // without a lock: by then the worker has finished its call.
    std::thread([] { engine::Log::Info("from a worker"); }).join();
    engine::Log::RemoveListener(id);
    engine::Log::Info("after");
    engine::Log::SetSink(std::move(previous));
    EXPECT_EQ(sunk, (std::vector<std::string>{"w", "from a worker", "after"}));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(engine::LogLevel::Warning, std::string("w")));
    EXPECT_EQ(heard[1].second, "from a worker");
}

}  // namespace
