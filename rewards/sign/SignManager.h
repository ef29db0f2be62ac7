#pragma once
// The client's side of the seven-day sign-in: the status (kept in the backend's SignInState,
// which the start-up check-in fills from the server), the local guess before the server
// answers, and the home window's "new" badge, checked once a second.
#include <cstdint>

#include "backend/sync/SignInState.h"
#include "engine/core/Task.h"
#include "framework/singleton/MonoSingleton.h"

class SignManager : public tarvolen::MonoSingleton<SignManager> {
public:
    static constexpr const char* LAST_SIGN_DATE = "lastSignDate";
    static constexpr const char* ALL_SIGN_COUNT = "allSignCount";

    int32_t& currCanSign() { return State().currCanSign; }
    int32_t& allSignCount() { return State().allSignCount; }
    int32_t& currCanAd() { return State().currCanAd; }
    int32_t& receiveNetInfo() { return State().receiveNetInfo; }
    bool isShowNew = false;

    // true: stores today's sign-in (UTC now) and the day count; false: the local guess.
    void SaveSignData(bool bSave);
    // Opens the sign-in window over an uncovered home window.
    void OnOpenWin();
    bool NeedShowNew() const { return isShowNew; }
    // One badge check (the once-a-second step).
    void CheckBadge();

protected:
    void Start() override;

private:
    static tarvolen::SignInState& State() { return tarvolen::SignInState::Current(); }
    engine::Task BadgeLoop();
};
