/*
 * Keeps three persistent counters in memory and in the preference store, all changed through one
 * range-checked helper. Awake loads them, so a count added before it would be overwritten. Only
 * the normal-play counter goes further: once stored, it is announced and then possibly sent to the
 * server.
 */
#include "levels/settlement/SettlementController.h"

#include <limits>
#include <string>

#include "backend/api/Networker.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"

using engine::PlayerPrefs;

std::function<bool()>& SettlementController::RankOpen() {
    // Built on first use and returned by reference, so assigning to the result replaces the gate
    // for later calls.
    static std::function<bool()> gate = [] { return true; };
    return gate;
}

void SettlementController::Awake() {
    settlementCount = PlayerPrefs::GetInt(SETTLEMENT, 0);
    acitvityCount = PlayerPrefs::GetInt(ACTIVITY, 0);
    challengeCount = PlayerPrefs::GetInt(CHALLENGE, 0);
}

bool SettlementController::AddTo(int& counter, const char* key, int i) {
    // Summed in 64 bits so the range test sees the true result: 2147483647 + 1 gives 2147483648
    // and is refused before the counter or the store changes.
    const long long sum = static_cast<long long>(counter) + i;
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min()) {
        engine::Log::Error(std::string("SettlementController: \"") + key + "\" " + std::to_string(counter) +
                           " + " + std::to_string(i) + " leaves the integer range; the counter is kept");
        return false;
    }
    counter = static_cast<int>(sum);
    PlayerPrefs::SetInt(key, counter);
    PlayerPrefs::Save();
    return true;
}

void SettlementController::AddCount(int i) {
    if (!AddTo(settlementCount, SETTLEMENT, i)) return;
    // The unlocking hears it for the whole run; without it a missing listener must not abort
    // the win that is being recorded.
    if (Messenger<>::CheckListener(MessageDefines::OnSettlementAddCount))
        Messenger<>::Broadcast<MessageDefines::OnSettlementAddCount>();
    const auto& rankOpen = RankOpen();
    // An assigned gate may be empty, and calling an empty std::function throws; an empty one
    // counts as closed.
    if (rankOpen && rankOpen()) {
        auto& networker = tarvolen::Networker::Instance();
        networker.PushSend("level", std::to_string(settlementCount));
        networker.Send(nullptr, nullptr);
    }
}

void SettlementController::AddActivityCount(int i) {
    AddTo(acitvityCount, ACTIVITY, i);
}

void SettlementController::AddChallengeCount(int i) {
    AddTo(challengeCount, CHALLENGE, i);
}
