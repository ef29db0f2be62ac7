#pragma once
// Calls game code from the engine: an exception that escapes is logged as an
// error and the caller goes on with the next callee.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

template <class F>
bool SafeCall(std::string_view where, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Exception in " + std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Error("Exception in " + std::string(where) + ": unknown exception");
    }
    return false;
}

}  // namespace engine
