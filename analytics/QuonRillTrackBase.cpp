/*
 * Stores the install time at its first request and measures the stay from it.
 */
#include "analytics/QuonRillTrackBase.h"

namespace QuonRillBeamNetwork {

// Asking for the time ends the first launch, since IsFirstLaunch only tests for this key.
std::string QuonRillInstallTime::GetInitTimeString() {
    if (engine::PlayerPrefs::HasKey(KEY)) return engine::PlayerPrefs::GetString(KEY, "");
    const std::string now = Now();
    engine::PlayerPrefs::SetString(KEY, now);
    engine::PlayerPrefs::Save();
    return now;
}

int64_t QuonRillInstallTime::GetInitTime() {
    const std::string text = GetInitTimeString();
    if (auto t = ParseUtcTimeText(text)) return *t;
    engine::Log::Warning("QuonRillBeam: the stored install time is not a time; now is used");
    return engine::Time::UtcNowMillis();
}

int32_t QuonRillInstallTime::StayTime() {
    const int64_t stay = engine::Time::UtcNowMillis() - GetInitTime();
    // The 32-bit limit of 2147483647 ms is reached after about 24.8 days; longer stays all report
    // that value.
    if (stay > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (stay < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(stay);
}

}  // namespace QuonRillBeamNetwork
