#pragma once
// A dictionary the serialiser stores as two lists: keys and values at equal positions.
// Enumeration keeps insertion order.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/utils/Exceptions.h"

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Map = nlohmann::ordered_map<TKey, TValue>;

    const Map& dictionary() const { return m_Dictionary; }
    Map& dictionary() { return m_Dictionary; }

    // Before writing: the lists from the dictionary, in its order.
    void OnBeforeSerialize() {
        m_Keys.clear();
        m_Values.clear();
        for (const auto& [k, v] : m_Dictionary) {
            m_Keys.push_back(k);
            m_Values.push_back(v);
        }
    }

    // After reading: the dictionary from the lists. A repeated key or a missing value raises;
    // the pairs added before stay.
    void OnAfterDeserialize() {
        m_Dictionary.clear();
        for (size_t i = 0; i < m_Keys.size(); ++i) {
            if (i >= m_Values.size())
                throw framework::ArgumentOutOfRangeException(
                    "SerializableDictionary: no value for key at index " + std::to_string(i));
            if (m_Dictionary.find(m_Keys[i]) != m_Dictionary.end())
                throw framework::ArgumentException(
                    "SerializableDictionary: an item with the same key has already been added (index " +
                    std::to_string(i) + ")");
            m_Dictionary.emplace(m_Keys[i], TValue(m_Values[i]));
        }
    }

    std::vector<TKey> m_Keys;
    std::vector<TValue> m_Values;

private:
    Map m_Dictionary;
};

// Stored as {"m_Keys": [...], "m_Values": [...]}.
template <class TKey, class TValue>
void to_json(nlohmann::json& j, SerializableDictionary<TKey, TValue> d) {
    d.OnBeforeSerialize();
    j = nlohmann::json{{"m_Keys", d.m_Keys}, {"m_Values", d.m_Values}};
}
template <class TKey, class TValue>
void from_json(const nlohmann::json& j, SerializableDictionary<TKey, TValue>& d) {
    d.m_Keys = j.value("m_Keys", std::vector<TKey>{});
    d.m_Values = j.value("m_Values", std::vector<TValue>{});
    d.OnAfterDeserialize();
}
