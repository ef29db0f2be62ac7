#pragma once
// The device's network reachability as the engine reports it. The desktop has
// no carrier network: it reports the local area network unless told otherwise.
namespace engine::net {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* ToString(NetworkReachability reachability);

class Reachability {
public:
    static NetworkReachability Current();
    static void Set(NetworkReachability reachability);  // tests, the cheat panel
};

}  // namespace engine::net
