/*
 * Answers whether the debug mode is on: the program's flag or the environment variable is enough,
 * and the variable is read only while the flag is off.
 */
#include "app/game/DebugSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace {

bool& Flag() {
    static bool on = false;
    return on;
}

}  // namespace

bool DebugSettings::FromEnvironment(const char* value) {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    if (!value || !*value) return false;
    const std::string text(value);
    if (text == "1") return true;
    if (text != "0")
        engine::Log::Warning(std::string(ENV) + " is \"" + text +
                             "\"; only \"1\" turns the debug mode on, so it is off");
    return false;
}

bool DebugSettings::Enabled() {
    return Flag() || FromEnvironment(std::getenv(ENV));
}

void DebugSettings::SetFlag(bool on) {
    Flag() = on;
}

void DebugSettings::Reset() {
    Flag() = false;
}
