/*
 * Keeps one chain of listeners per message key in a process-wide table and supplies the steps
 * around adding, removing and broadcasting. Adding goes through OnListenerAdding, which makes the
 * entry and checks the signature before a listener is put in. Removing runs OnListenerRemoving for
 * the checks, RemoveLast for the erasure and OnListenerRemoved to drop an emptied entry. Lookups
 * through FindChain also prune listeners of destroyed objects, so even a query such as
 * CheckListener can change the table.
 */
#include <algorithm>
#include <map>

#include "framework/events/Messenger.h"

namespace {

// Keys with an entry; an entry's chain holds listeners of one signature. The bus lives for
// the whole process.
std::map<MessageDefines, std::vector<MessengerInternal::Listener>>& EventTable() {
    static std::map<MessageDefines, std::vector<MessengerInternal::Listener>> table;
    return table;
}

// A listener without a target never counts as dead, so pruning leaves it in place.
bool IsDead(const MessengerInternal::Listener& l) {
    return l.target && !l.target->Alive();
}

std::string Name(MessageDefines key) {
    return ToString(key);
}

}  // namespace

// The pointer stays good while other keys come and go, since map nodes do not move, but not after
// this key's entry is erased. A chain that was already empty is returned as it is: only pruning
// erases an entry here.
std::vector<MessengerInternal::Listener>* MessengerInternal::FindChain(MessageDefines eventType) {
    auto& table = EventTable();
    auto it = table.find(eventType);
    if (it == table.end()) return nullptr;
    // Listeners of destroyed objects leave their chain; a chain they empty leaves the table,
    // as if their owners had removed them.
    auto& chain = it->second;
    if (std::any_of(chain.begin(), chain.end(), IsDead)) {
        std::erase_if(chain, IsDead);
        if (chain.empty()) {
            table.erase(it);
            return nullptr;
        }
    }
    return &chain;
}

std::vector<MessengerInternal::Listener>& MessengerInternal::Chain(MessageDefines eventType) {
    if (auto* chain = FindChain(eventType)) return *chain;
    // Reached when the key has no entry or pruning has just erased it; operator[] then makes an
    // empty chain.
    return EventTable()[eventType];
}

void MessengerInternal::OnListenerAdding(MessageDefines eventType, const Listener& listenerBeingAdded) {
    auto& chain = Chain(eventType);
    // Comparing with the front listener is enough, because this check keeps the whole chain to one
    // signature. An empty chain accepts any signature.
    if (!chain.empty() && chain.front().signature != listenerBeingAdded.signature) {
        throw ListenerException("Attempting to add listener with inconsistent signature for event type " +
                                Name(eventType) + ". Current listeners have type " +
                                chain.front().signatureName() + " and listener being added has type " +
                                listenerBeingAdded.signatureName());
    }
}

// Only checks, and throws before anything is taken out; the erasure itself is RemoveLast's work.
void MessengerInternal::OnListenerRemoving(MessageDefines eventType, const Listener& listenerBeingRemoved) {
    auto* chain = FindChain(eventType);
    if (!chain) {
        throw ListenerException("Attempting to remove listener for type " + Name(eventType) +
                                " but Messenger doesn't know about this event type.");
    }
    if (chain->empty()) {
        throw ListenerException("Attempting to remove listener with for event type " + Name(eventType) +
                                " but current listener is null.");
    }
    if (chain->front().signature != listenerBeingRemoved.signature) {
        throw ListenerException("Attempting to remove listener with inconsistent signature for event type " +
                                Name(eventType) + ". Current listeners have type " +
                                chain->front().signatureName() + " and listener being removed has type " +
                                listenerBeingRemoved.signatureName());
    }
}

void MessengerInternal::RemoveLast(MessageDefines eventType, const Listener& l) {
    if (!l.target) return;
    auto* chain = FindChain(eventType);
    if (!chain) return;
    for (auto it = chain->rbegin(); it != chain->rend(); ++it) {
        if (it->target && it->target->Same(*l.target)) {
            // A reverse iterator's base() lies one past its element, hence the std::next. Removing
            // A from [A, B, A] stops at index 2, where next(it).base() is index 2 too, and leaves
            // [A, B].
            chain->erase(std::next(it).base());
            return;
        }
    }
}

void MessengerInternal::OnListenerRemoved(MessageDefines eventType) {
    auto& table = EventTable();
    auto it = table.find(eventType);
    // An empty entry left behind would still make FindChain return a chain, and CheckListener
    // would report a listener.
    if (it != table.end() && it->second.empty()) table.erase(it);
}

void MessengerInternal::RemoveAllListener(MessageDefines eventType) {
    auto& table = EventTable();
    // The chain is cleared first because OnListenerRemoved erases only empty ones.
    if (auto it = table.find(eventType); it != table.end()) it->second.clear();
    OnListenerRemoved(eventType);
}

void MessengerInternal::OnBroadcasting(MessageDefines eventType, MessengerMode mode) {
    // FindChain prunes first, so a key whose listeners were all destroyed raises just like a key
    // never listened to.
    if (mode == MessengerMode::REQUIRE_LISTENER && !FindChain(eventType))
        throw BroadcastException("Broadcasting message " + Name(eventType) + " but no listener found.");
}

bool MessengerInternal::CheckListener(MessageDefines eventType, MessengerMode mode) {
    if (mode == MessengerMode::DONT_REQUIRE_LISTENER) return true;
    return FindChain(eventType) != nullptr;
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(
    MessageDefines eventType) {
    return BroadcastException("Broadcasting message " + Name(eventType) +
                              " but listeners have a different signature than the broadcaster.");
}
