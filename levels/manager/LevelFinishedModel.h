#pragma once
// The progress record of one style: its finished levels, each with one stored value (the lowest
// move count in the connect-the-pairs mode, 0 elsewhere). Stored as
//   {"m_keys":[2,1],"m_values":[0,0]}
// and enumerated in the order the levels were added, which the stored lists keep.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Level number to stored value, enumerated in insertion order. Entries are never removed.
class FinishedDict {
public:
    using value_type = std::pair<int32_t, int32_t>;
    using const_iterator = std::vector<value_type>::const_iterator;

    bool ContainsKey(int32_t level) const { return m_index.count(level) != 0; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    // The level's value; nullopt when the level is not finished.
    std::optional<int32_t> TryGetValue(int32_t level) const;
    // Adds the level at the end, or replaces the value of a finished one in its place.
    void Set(int32_t level, int32_t value);

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    bool operator==(const FinishedDict& o) const { return m_entries == o.m_entries; }

private:
    std::vector<value_type> m_entries;
    std::unordered_map<int32_t, size_t> m_index;
};

class LevelFinishedModel {
public:
    std::vector<int32_t> m_keys;
    std::vector<int32_t> m_values;
    FinishedDict finishedDict;  // not stored; built from the two lists

    // The stored form; an empty text gives a new empty record, and so does a text that is not a
    // record (see TryFromJson for telling the two apart).
    static LevelFinishedModel FromJson(const std::string& json);
    // nullopt, with the reason in `error`, for a text that is not a record: not JSON, not an
    // object, lists that are not lists of 32-bit integers, or lists of different lengths.
    // An empty text is an empty record.
    static std::optional<LevelFinishedModel> TryFromJson(const std::string& json, std::string& error);
    // Copies the map into the two lists in enumeration order and answers the stored form.
    std::string ToJson();
};
