#pragma once
// The game's access to the engine's preference store. A key is its tag, "/" and its name;
// typed values map onto the store's int, float and string entries; writes reach the store at
// once, but the store is flushed to disk at most once per second of game time unless forced.
//
// The flush a save asks for runs at the end of its frame, so the keys saved in one frame reach
// the disk together. A save inside the one-second window is flushed when the window ends
// (checked once a frame), and that flush starts the next window: a process killed without a
// pause loses at most about a second of saves.
//
//   CustomPlayerPrefs::Instance().Save<bool>("key_facebook_has_login", true, "");  // "/key_..."
//   CustomPlayerPrefs::Instance().Save("Language", 3);  // untagged: the key as given
//
// Note the overloads: Save(key, int | float | string) write the key unchanged, while the
// generic Save<T>(key, value, tag) composes the key (bool, int64 and double always take the
// generic form). Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/storage/PlayerPrefs.h"
#include "framework/debug/Debugger.h"
#include "framework/singleton/Singleton.h"
#include "framework/utils/TypeName.h"

class CustomPlayerPrefs : public Singleton<CustomPlayerPrefs> {
public:
    static constexpr float SAVE_TIME_INTERVAL = 1.0f;

    // tag + "/" + key.
    std::string GetCurrenLevelKey(const std::string& key, const std::string& key_tag) const {
        return key_tag + "/" + key;
    }

    // ---- typed, under a composed key ----
    template <class T>
    void Save(const std::string& key, const T& value, const std::string& key_tag = "");
    template <class T>
    T GetValue(const std::string& key, const T& defaultValue, const std::string& key_tag = "");
    bool HasKey(const std::string& key, const std::string& key_tag = "") const;

    // ---- one entry under the key as given ----
    void Save(const std::string& key, int value);
    void Save(const std::string& key, float value);
    void Save(const std::string& key, const std::string& value);
    void Save(const std::string& key, const char* value) { Save(key, std::string(value ? value : "")); }
    int GetIntValue(const std::string& key, int nDefaultValue) const;
    float GetFloatValue(const std::string& key, float fDefaultValue) const;
    std::string GetStringValue(const std::string& key, const std::string& strDefaultValue) const;
    // Whether the integer entry (or the default) equals 1.
    bool GetBooleanValue(const std::string& key, int defaultValue) const;

    // force: flush now (the timed rule's clock is left alone). Otherwise flush at the end of
    // this frame when more than SAVE_TIME_INTERVAL of game time passed since the last timed
    // flush, else when the window ends. Without a running engine: flush now.
    void SaveToDisk(bool force = false);

    // Game time of the last timed flush under the running engine (0 until one).
    double saveTime() const;
    // A save waits for the end of its frame or of the window.
    bool FlushPending() const;

private:
    template <class T>
    static constexpr bool kIsText = std::is_convertible_v<const T&, std::string>;
    template <class T>
    static constexpr bool kIsLong = std::is_same_v<T, long> || std::is_same_v<T, long long>;

    static std::string NumberText(int64_t v);
    static std::string NumberText(double v);
    std::optional<int64_t> ParseLong(const std::string& key, const std::string& text) const;
    std::optional<double> ParseDouble(const std::string& key, const std::string& text) const;
};

template <class T>
void CustomPlayerPrefs::Save(const std::string& key, const T& value, const std::string& key_tag) {
    const std::string k = GetCurrenLevelKey(key, key_tag);
    if constexpr (std::is_same_v<T, int>) {
        engine::PlayerPrefs::SetInt(k, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        engine::PlayerPrefs::SetInt(k, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, float>) {
        engine::PlayerPrefs::SetFloat(k, value);
    } else if constexpr (kIsText<T>) {
        engine::PlayerPrefs::SetString(k, std::string(value));
    } else if constexpr (kIsLong<T>) {
        engine::PlayerPrefs::SetString(k, NumberText(static_cast<int64_t>(value)));
    } else if constexpr (std::is_same_v<T, double>) {
        engine::PlayerPrefs::SetString(k, NumberText(value));
    } else {
        tarvolen::Debugger::LogError(framework::SimpleTypeName<T>() + "___ PlayPrefs 不兼容此类型");
    }
    SaveToDisk();
}

template <class T>
T CustomPlayerPrefs::GetValue(const std::string& key, const T& defaultValue, const std::string& key_tag) {
    const std::string k = GetCurrenLevelKey(key, key_tag);
    if constexpr (std::is_same_v<T, int>) {
        return engine::PlayerPrefs::GetInt(k, defaultValue);
    } else if constexpr (std::is_same_v<T, bool>) {
        return engine::PlayerPrefs::GetInt(k, defaultValue ? 1 : 0) == 1;
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::PlayerPrefs::GetFloat(k, defaultValue);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return engine::PlayerPrefs::GetString(k, defaultValue);
    } else if constexpr (kIsLong<T> || std::is_same_v<T, double>) {
        // Stored as decimal text; a missing or unreadable entry answers the default.
        if (!engine::PlayerPrefs::HasKey(k)) return defaultValue;
        const std::string text = engine::PlayerPrefs::GetString(k, "");
        if constexpr (std::is_same_v<T, double>) {
            return ParseDouble(k, text).value_or(defaultValue);
        } else {
            auto v = ParseLong(k, text);
            return v ? static_cast<T>(*v) : defaultValue;
        }
    } else {
        tarvolen::Debugger::LogError(framework::SimpleTypeName<T>() + "__ PlayPrefs中没有此数据类型，请检查");
        return defaultValue;
    }
}
