/*
 * Holds the app's version text behind a mutex and its editor flag in an atomic, so both can be
 * used from different threads.
 */
#include "engine/platform/AppInfo.h"

#include <atomic>
#include <mutex>

#ifndef GAME_APP_VERSION
#define GAME_APP_VERSION "1.0.0"
#endif

namespace engine::platform {

namespace {
std::mutex g_mutex;
std::atomic<bool> g_editor{false};
// Callers hold g_mutex for as long as they use the returned reference.
std::string& Slot() {
    static std::string version = GAME_APP_VERSION;
    return version;
}
}  // namespace

std::string AppInfo::Version() {
    std::lock_guard lock(g_mutex);
    return Slot();
}

void AppInfo::SetVersion(std::string version) {
    std::lock_guard lock(g_mutex);
    Slot() = std::move(version);
}

bool AppInfo::IsEditor() {
    return g_editor.load();
}

void AppInfo::SetIsEditor(bool editor) {
    g_editor.store(editor);
}

}  // namespace engine::platform
