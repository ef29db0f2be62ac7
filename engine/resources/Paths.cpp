/*
 * Decides where the game writes its data and tests whether one path lies inside another. DataDir
 * takes the override if there is one, otherwise works the folder out from the environment on each
 * call, then creates it; a mutex guards the override shared with SetDataDir.
 */
#include "engine/resources/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kAppFolder = "tarvolen-puzzles";

std::mutex& StateMutex() {
    static std::mutex m;
    return m;
}
std::optional<std::string>& Override() {
    static std::optional<std::string> dir;
    return dir;
}

// A variable that is set but empty counts as unset.
std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

std::string HomeDir() {
    if (auto home = Env("HOME")) return *home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string DefaultDataDir() {
    if (auto dir = Env("GAME_DATA_DIR")) return *dir;
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return (fs::path(*xdg) / kAppFolder).string();
    return (fs::path(HomeDir()) / ".local" / "share" / kAppFolder).string();
}

}  // namespace

std::string Paths::DataDir() {
    std::string dir;
    {
        // Held only while the choice is made, not during the disk work below.
        std::lock_guard lock(StateMutex());
        dir = Override() ? *Override() : DefaultDataDir();
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The path is returned even so; later writes there may fail.
    if (ec) Log::Error("could not create the data folder '" + dir + "': " + ec.message());
    return dir;
}

void Paths::SetDataDir(const std::string& path) {
    std::lock_guard lock(StateMutex());
    if (path.empty())
        Override().reset();
    else
        Override() = path;
}

bool Paths::IsBelow(const std::string& root, const std::string& path) {
    if (root.empty() || path.empty()) return false;
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Comparing whole path elements matters: for root /data, /data2 gives "../data2" and is
    // rejected, though a string prefix test would accept it.
    fs::path rel = p.lexically_relative(r);
    if (rel.empty() || rel == ".") return false;
    return *rel.begin() != "..";
}

}  // namespace engine
