/*
 * Stores settings and the ad cap texts in the engine's PlayerPrefs, choosing the storage form by
 * the C++ type at compile time. The named cap accessors and the CapStore overrides both go through
 * GetString and SetString, which end in GetValue and SaveValue.
 */
#pragma once
// The ad caps in the engine's preference store: plain keys, every write flushed at once.
#include <cstdint>
#include <string>
#include <type_traits>

#include "ads/mediation/CapStore.h"
#include "engine/storage/PlayerPrefs.h"

class MediationPlayerPrefs : public CapStore {
public:
    // These strings are the keys on the player's device. Changing one, even in its letter case,
    // leaves the value saved under the old key unread.
    static constexpr const char* VIDEO_CAP_TIME = "video_cap_time";
    static constexpr const char* VIDEO_RESET_TIME = "video_Reset_time";
    static constexpr const char* INTER_CAP_TIME = "inter_cap_time";
    static constexpr const char* INTER_RESET_TIME = "inter_reset_time";

    // int and bool as an int (true is 1), float as a float, string, double and long as text.
    template <class T>
    static void SaveValue(const std::string& key, const T& value) {
        // bool must be tested before the general arithmetic branch, which would also accept it and
        // store it as text.
        if constexpr (std::is_same_v<T, bool>)
            engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
        else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int32_t>)
            engine::PlayerPrefs::SetInt(key, value);
        else if constexpr (std::is_same_v<T, float>)
            engine::PlayerPrefs::SetFloat(key, value);
        else if constexpr (std::is_arithmetic_v<T>)
            engine::PlayerPrefs::SetString(key, std::to_string(value));
        else
            engine::PlayerPrefs::SetString(key, std::string(value));
        // Flushes after each saved value, so a cap survives if the process ends soon afterwards.
        // The cost is a write per call, which matters in a loop.
        SaveToDisk();
    }
    // By the type of the default: int, bool (stored 1), float or string; else the default.
    template <class T>
    static T GetValue(const std::string& key, const T& defaultValue) {
        // A stored value other than 1 reads as false, so 2 is false too. Types without a branch,
        // such as double, return the default without asking the store; a double written by
        // SaveValue is text and has to be read as a string. That text has six decimals: 0.1234567
        // is kept as "0.123457".
        if constexpr (std::is_same_v<T, bool>)
            return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
        else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int32_t>)
            return engine::PlayerPrefs::GetInt(key, defaultValue);
        else if constexpr (std::is_same_v<T, float>)
            return engine::PlayerPrefs::GetFloat(key, defaultValue);
        else if constexpr (std::is_same_v<T, std::string>)
            return engine::PlayerPrefs::GetString(key, defaultValue);
        else
            return defaultValue;
    }
    static void SaveToDisk() { engine::PlayerPrefs::Save(); }

    std::string VideoCapTime() const { return GetString(VIDEO_CAP_TIME); }
    void SetVideoCapTime(const std::string& v) { SetString(VIDEO_CAP_TIME, v); }
    std::string VideoResetTime() const { return GetString(VIDEO_RESET_TIME); }
    void SetVideoResetTime(const std::string& v) { SetString(VIDEO_RESET_TIME, v); }
    std::string InterCapTime() const { return GetString(INTER_CAP_TIME); }
    void SetInterCapTime(const std::string& v) { SetString(INTER_CAP_TIME, v); }
    std::string InterResetTime() const { return GetString(INTER_RESET_TIME); }
    void SetInterResetTime(const std::string& v) { SetString(INTER_RESET_TIME, v); }

    // These two overrides are what the mediation sees through CapStore. A missing key yields the
    // default passed here.
    std::string GetString(const std::string& key) const override { return GetValue<std::string>(key, ""); }
    void SetString(const std::string& key, const std::string& value) override { SaveValue(key, value); }
};
