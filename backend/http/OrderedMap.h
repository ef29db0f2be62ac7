#pragma once
// A small map that enumerates in insertion order (request bodies and headers
// are written in the order their entries were added).
#include <string>
#include <utility>
#include <vector>

namespace tarvolen::Network {

template <class V>
class OrderedMap {
public:
    using value_type = std::pair<std::string, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& e : init) operator[](e.first) = e.second;
    }

    iterator find(const std::string& key) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->first == key) return it;
        return m_entries.end();
    }
    const_iterator find(const std::string& key) const {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->first == key) return it;
        return m_entries.end();
    }
    bool contains(const std::string& key) const { return find(key) != end(); }

    // Adds the entry unless the key is there; true when it was added.
    bool emplace(std::string key, V value) {
        if (contains(key)) return false;
        m_entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    V& operator[](const std::string& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        m_entries.emplace_back(key, V{});
        return m_entries.back().second;
    }

    void clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    std::vector<value_type> m_entries;
};

}  // namespace tarvolen::Network
