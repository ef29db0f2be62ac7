/*
 * Keeps the switch in an atomic flag, so threads may read and flip it concurrently; while it is
 * off, Log returns before building the line.
 */
#include "ads/mediation/MediationDebugger.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace tarvolen::Mediation {

namespace {
std::atomic<bool> g_isLog{false};
}

bool Debugger::IsLog() {
    return g_isLog.load();
}

void Debugger::SetIsLog(bool on) {
    g_isLog.store(on);
}

void Debugger::Log(std::string_view message) {
    if (!IsLog()) return;
    std::string line(PREFIX);
    line += message;
    engine::Log::Info(line);
}

}  // namespace tarvolen::Mediation
