#pragma once
// Where the remaining caps and their period start are kept across restarts. Every write is
// flushed at once. The facade's MediationPlayerPrefs is the game's; tests keep it in memory.
#include <map>
#include <string>

class CapStore {
public:
    virtual ~CapStore() = default;
    // Empty when the key holds nothing.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

class MemoryCapStore final : public CapStore {
public:
    std::map<std::string, std::string> values;
    int writes = 0;

    std::string GetString(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
        ++writes;
    }
};
