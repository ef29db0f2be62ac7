#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
struct Listeners {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> list;
    int nextId = 0;
};
Listeners& AllListeners() {
    static Listeners listeners;
    return listeners;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    std::string text(message);
    {
        std::lock_guard lock(SinkMutex());
        if (auto& sink = CurrentSink())
            sink(level, text);
        else
            std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
    }
    Listeners& listeners = AllListeners();
    std::lock_guard lock(listeners.mutex);
    for (auto& entry : listeners.list) entry.second(level, text);
}

int Log::AddListener(Sink listener) {
    Listeners& listeners = AllListeners();
    std::lock_guard lock(listeners.mutex);
    const int id = ++listeners.nextId;
    listeners.list.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    Listeners& listeners = AllListeners();
    std::lock_guard lock(listeners.mutex);
    std::erase_if(listeners.list, [id](const auto& entry) { return entry.first == id; });
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace engine
