/*
 * Finds the sign-in state; without an engine each call wipes one shared static object.
 */
#include "backend/sync/SignInState.h"

#include "engine/core/Engine.h"

namespace tarvolen {

SignInState& SignInState::Current() {
    if (engine::Engine* e = engine::Engine::Current()) return e->Service<SignInState>();
    static SignInState none;
    none = {};
    return none;
}

}  // namespace tarvolen
