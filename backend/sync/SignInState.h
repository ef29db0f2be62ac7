#pragma once
// The player's sign-in status as the client knows it. The start-up sync fills it from the
// server; the sign-in feature keeps its local guess and its own replies in it. One per engine,
// so every test starts unknown.
#include <cstdint>

namespace tarvolen {

struct SignInState {
    // 1 may sign today, 2 signed today (set by the client); -1 unknown; anything else: cannot.
    int32_t currCanSign = -1;
    // Days signed in the current cycle; today's day index.
    int32_t allSignCount = 0;
    // 0 video sign-in open today, 1 used (set by the client); -1 unknown; anything else: not open.
    int32_t currCanAd = -1;
    // -1 until the server's status has arrived, 1 afterwards.
    int32_t receiveNetInfo = -1;

    // The state of the running engine (a fresh one without an engine).
    static SignInState& Current();
};

}  // namespace tarvolen
