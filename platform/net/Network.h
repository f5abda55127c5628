#pragma once
// Whether the machine can reach a network, as the game asks before it downloads anything.
#include <optional>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    // A non-loopback interface that is up and has an address counts as a local network.
    // The answer is kept for a second; an override (tests, a command-line switch) wins.
    static NetworkReachability Reachability();
    static bool IsReachable() { return Reachability() != NetworkReachability::NotReachable; }
    static void SetOverride(std::optional<NetworkReachability> reachability);
    static std::optional<NetworkReachability> Override();
    // The enumerator's name, as written in logs ("NotReachable", ...).
    static std::string_view Name(NetworkReachability reachability);

private:
    static NetworkReachability Probe();
};

}  // namespace engine
