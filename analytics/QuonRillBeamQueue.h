#pragma once
// One of the kit's persisted event queues, oldest first. Each record is its own preference
// entry ("<key>.<n>", with "<key>.head" and "<key>.tail" bounding the range), so an append or
// a removal writes only the rows it touches, never the whole queue. A queue stored by an
// older build as one JSON array text under "<key>" is taken over at the first load.
//
// At most kLimit records are kept: appending to a full queue drops the oldest first (logged).
// Every change is saved at once.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace QuonRillBeamNetwork {

class QuonRillBeamQueueStore {
public:
    static constexpr size_t kLimit = 500;

    explicit QuonRillBeamQueueStore(std::string key) : m_key(std::move(key)) {}

    // Reads the stored queue (and takes over an array text of an older build). Entries that
    // are missing or unreadable are skipped (logged).
    std::vector<nlohmann::ordered_json> Load();
    void Append(const nlohmann::ordered_json& record);
    void PopFront(size_t count);
    size_t Size() const { return static_cast<size_t>(m_tail - m_head); }
    const std::string& Key() const { return m_key; }

private:
    std::string EntryKey(int index) const { return m_key + "." + std::to_string(index); }
    void WriteBounds();

    std::string m_key;
    int m_head = 0;
    int m_tail = 0;
};

template <class Record>
class QuonRillBeamQueue {
public:
    using Parse = std::optional<Record> (*)(const nlohmann::ordered_json&);

    QuonRillBeamQueue(std::string key, Parse parse) : m_store(std::move(key)), m_parse(parse) {}

    // Replaces the queue in memory by the stored one.
    void Load() {
        m_records.clear();
        for (const auto& json : m_store.Load())
            if (auto r = m_parse(json)) m_records.push_back(std::move(*r));
    }
    void Append(const Record& record) {
        if (m_records.size() >= QuonRillBeamQueueStore::kLimit) m_records.pop_front();
        m_store.Append(ToJson(record));
        m_records.push_back(record);
    }
    // Removes and answers the first `count` records.
    std::vector<Record> TakeFront(size_t count) {
        count = std::min(count, m_records.size());
        std::vector<Record> out(m_records.begin(), m_records.begin() + static_cast<std::ptrdiff_t>(count));
        m_records.erase(m_records.begin(), m_records.begin() + static_cast<std::ptrdiff_t>(count));
        m_store.PopFront(count);
        return out;
    }
    size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    const std::deque<Record>& records() const { return m_records; }

private:
    QuonRillBeamQueueStore m_store;
    Parse m_parse;
    std::deque<Record> m_records;
};

}  // namespace QuonRillBeamNetwork
