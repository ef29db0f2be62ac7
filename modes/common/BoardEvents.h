#pragma once
// The events a mode's rules raise for its view, as values: the rules decide, the view carries
// them out in order (sounds, vibration, the page's buttons and hint hand, a redraw, the finish).
// These are the ones every mode's board base knows; a mode adds its own to its variant:
//
//   using SquareBoardEvent = std::variant<modes::PlaySound, modes::Won, pairs::CellEffect, ...>;
#include <utility>
#include <variant>
#include <vector>

#include "levels/types/NewBieState.h"

namespace modes {

struct PlaySound {
    int sound = 0;  // the game's sound number
    bool operator==(const PlaySound&) const = default;
};
struct Vibrate {
    bool operator==(const Vibrate&) const = default;
};
// Whether the page's undo button may be pressed.
struct UndoAvailable {
    bool available = false;
    bool operator==(const UndoAvailable&) const = default;
};
// The beginner hint hand.
struct NewbieTip {
    NewBieState state = NewBieState::Close;
    bool operator==(const NewbieTip&) const = default;
};
// The board's state changed: draw it again.
struct Redraw {
    bool operator==(const Redraw&) const = default;
};
// The level is solved: the finish sequence starts.
struct Won {
    bool operator==(const Won&) const = default;
};
// A finish under way is called off (the solve was taken back before the settlement).
struct FinishCancelled {
    bool operator==(const FinishCancelled&) const = default;
};

// The queue a rules class raises its events into and the view takes them from.
template <class Event>
class EventQueue {
public:
    template <class E>
    void Raise(E event) {
        m_events.emplace_back(std::move(event));
    }
    // The events since the last take, in the order raised.
    std::vector<Event> Take() { return std::exchange(m_events, {}); }
    const std::vector<Event>& Pending() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    std::vector<Event> m_events;
};

}  // namespace modes
