#pragma once
// An ordered map whose entries sit in slots: enumeration goes in slot order; removing an entry
// frees its slot and the next insertion takes the most recently freed one. The tray's pairing
// record relies on that order.
#include <optional>
#include <utility>
#include <vector>

namespace hexfill {

template <class K, class V>
class SlotMap {
public:
    bool Contains(const K& k) const { return Slot(k) >= 0; }
    V* Find(const K& k) {
        int s = Slot(k);
        return s < 0 ? nullptr : &m_slots[static_cast<size_t>(s)]->second;
    }
    // Sets the value of a key, inserting it when new.
    void Set(const K& k, V v) {
        if (V* old = Find(k)) {
            *old = std::move(v);
            return;
        }
        if (!m_free.empty()) {
            size_t s = m_free.back();
            m_free.pop_back();
            m_slots[s].emplace(k, std::move(v));
        } else {
            m_slots.emplace_back(std::in_place, k, std::move(v));
        }
        ++m_size;
    }
    bool Remove(const K& k) {
        int s = Slot(k);
        if (s < 0) return false;
        m_slots[static_cast<size_t>(s)].reset();
        m_free.push_back(static_cast<size_t>(s));
        --m_size;
        return true;
    }
    size_t size() const { return m_size; }
    // The entries in slot order.
    std::vector<std::pair<K, V>> Entries() const {
        std::vector<std::pair<K, V>> out;
        for (const auto& s : m_slots)
            if (s) out.push_back(*s);
        return out;
    }
    // Whether any entry holds v as its value.
    bool HasValue(const V& v) const {
        for (const auto& s : m_slots)
            if (s && s->second == v) return true;
        return false;
    }

private:
    int Slot(const K& k) const {
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i] && m_slots[i]->first == k) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::optional<std::pair<K, V>>> m_slots;
    std::vector<size_t> m_free;
    size_t m_size = 0;
};

}  // namespace hexfill
