#pragma once
// The undo steps of a mode with more than one: what Push is given, most recent last, holding at
// most `capacity` entries; a push into a full history forgets the oldest.
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace modes {

template <class Step>
class MoveHistory {
public:
    explicit MoveHistory(size_t capacity) : m_capacity(capacity) {}

    void Push(Step step) {
        if (m_capacity == 0) return;
        if (m_steps.size() == m_capacity) m_steps.pop_front();
        m_steps.push_back(std::move(step));
    }
    // The most recent step, taken off; nothing when empty.
    std::optional<Step> Pop() {
        if (m_steps.empty()) return std::nullopt;
        Step last = std::move(m_steps.back());
        m_steps.pop_back();
        return last;
    }
    const Step* Last() const { return m_steps.empty() ? nullptr : &m_steps.back(); }
    // The steps kept, oldest first: for a mode whose drawing is its list of steps.
    auto begin() const { return m_steps.begin(); }
    auto end() const { return m_steps.end(); }
    void Clear() { m_steps.clear(); }
    bool Empty() const { return m_steps.empty(); }
    size_t Size() const { return m_steps.size(); }
    size_t Capacity() const { return m_capacity; }

private:
    size_t m_capacity;
    std::deque<Step> m_steps;
};

}  // namespace modes
