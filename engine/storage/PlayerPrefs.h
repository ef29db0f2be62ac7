#pragma once
// Static access to the preference store, as game code uses it. Bound to a store by
// Bind(); with none bound, the first use opens the default store in Paths::DataDir().
#include <string>

#include "engine/storage/PrefStore.h"

namespace engine {

class PlayerPrefs {
public:
    // Routes every call to `store` (not owned; it must outlive the binding). nullptr goes
    // back to the default store.
    static void Bind(PrefStore* store);
    static PrefStore& Store();

    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static float GetFloat(const std::string& key, float defaultValue = 0.f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
