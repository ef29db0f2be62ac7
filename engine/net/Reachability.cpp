/*
 * Holds one process-wide reachability value in an atomic, so it can be read and set from different
 * threads without a lock.
 */
#include "engine/net/Reachability.h"

#include <atomic>

namespace engine::net {

namespace {
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
}

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enum, such as one cast from an integer; it reads as no
    // network.
    return "NotReachable";
}

NetworkReachability Reachability::Current() {
    return g_reachability.load();
}
void Reachability::Set(NetworkReachability reachability) {
    g_reachability.store(reachability);
}

}  // namespace engine::net
