#pragma once
// The player's preferences: int, float and string entries by key, held in memory and
// written to <folder>/prefs.db when flushed. A flush writes only what changed since the
// last one, in a single transaction, so a flush cut off by a crash leaves the previous
// complete state. A file that opens but proves not to be a valid store is moved aside and
// the store starts empty. A file that cannot be read (permissions, I/O) or written (a
// read-only file or folder) is left where it is: the store then runs in memory only, with
// what it could read, and says once that this session's preferences are not kept.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

namespace engine {

class PrefStore {
public:
    // Opens (or creates) the store in `folder`; the default is Paths::DataDir(). Never
    // throws on a bad file: it is logged, and handled as said above.
    PrefStore();
    explicit PrefStore(const std::string& folder);
    // Flushes what is still unsaved.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Setting a key replaces its value and its type. Getting a key that is missing or
    // holds another type answers the default.
    void SetInt(const std::string& key, int value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the changes since the last flush. On failure it logs an error, keeps the
    // changes for the next flush and answers false. In memory only it answers false.
    bool Save();

    const std::string& FilePath() const { return m_filePath; }

    // Test hook: called inside the flush transaction after each row written or deleted,
    // with the count so far. Runs under the store's lock: it must not call the store.
    void SetFlushRowHook(std::function<void(size_t rowsWritten)> hook);

private:
    using Value = std::variant<int, float, std::string>;
    struct Db;

    void Open();
    bool TryLoad();
    void MoveAside(const std::string& reason);
    void KeepInMemory(const std::string& reason);
    void CloseDb();
    bool Flush();
    void Put(const std::string& key, Value value);
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const;

    mutable std::mutex m_mutex;
    std::string m_folder;
    std::string m_filePath;
    std::unique_ptr<Db> m_db;
    std::unordered_map<std::string, Value> m_values;
    std::set<std::string> m_dirty;  // set or deleted since the last flush
    bool m_clearAll = false;        // DeleteAll since the last flush
    std::function<void(size_t)> m_rowHook;
};

}  // namespace engine
