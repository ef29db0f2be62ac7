#pragma once
// A typed event of its own, for news a lower layer gives to whoever above listens, without a bus
// key: the level flow's "a level was solved" is one.
//
//   Event<const LevelSolved&> solved;
//   solved.AddListener(this, &PainterContest::OnLevelSolved);    // object + member
//   solved.AddListener(&OnLevelSolvedFree);                        // free function
//   solved.Invoke(record);
//
// As on the bus: a listener is the same method bound to the same object (so it can be removed
// again), adding it twice calls it twice and removing takes off the last one added; a dispatch
// calls a snapshot of the listeners taken when it starts; a listener whose engine object has been
// destroyed is never called again. A listener that throws stops the dispatch and the exception
// goes to the caller, as a broadcast's does.
#include <algorithm>
#include <utility>
#include <vector>

#include "framework/events/Delegate.h"

namespace framework {

template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) m_listeners.push_back(std::move(listener));
    }
    template <class O, class M>
    void AddListener(O* object, M method) {
        AddListener(Listener(object, method));
    }

    // Takes off the last listener equal to `listener`; nothing when there is none.
    void RemoveListener(const Listener& listener) {
        auto it = std::find(m_listeners.rbegin(), m_listeners.rend(), listener);
        if (it != m_listeners.rend()) m_listeners.erase(std::next(it).base());
    }
    template <class O, class M>
    void RemoveListener(O* object, M method) {
        RemoveListener(Listener(object, method));
    }
    void RemoveAllListeners() { m_listeners.clear(); }

    bool HasListener(const Listener& listener) const {
        return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
    }
    // Listeners whose object is still alive.
    int ListenerCount() const {
        return static_cast<int>(std::count_if(m_listeners.begin(), m_listeners.end(),
                                              [](const Listener& l) { return l.Alive(); }));
    }

    void Invoke(Args... args) {
        std::erase_if(m_listeners, [](const Listener& l) { return !l.Alive(); });
        const std::vector<Listener> snapshot = m_listeners;
        for (const Listener& listener : snapshot)
            if (listener.Alive()) listener(args...);
    }

private:
    std::vector<Listener> m_listeners;
};

}  // namespace framework
