/*
 * Answers reachability from the interface list of getifaddrs, without sending a packet, so a
 * positive answer does not prove that a remote host responds. Queries and override changes share
 * one state behind a mutex. A query tries the override first, then the cached result, and probes
 * only when that is missing or stale.
 */
#include "platform/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <chrono>
#include <mutex>

namespace engine {

namespace {

constexpr auto kCacheFor = std::chrono::seconds(1);

struct State {
    std::mutex mutex;
    std::optional<NetworkReachability> override;
    std::optional<NetworkReachability> cached;
    std::chrono::steady_clock::time_point probedAt;
};

// Built on the first call, which C++ makes thread-safe, so static initializers elsewhere may call
// in too.
State& Shared() {
    static State state;
    return state;
}

// A link-local IPv6 address appears on any interface that is up, connected or not.
bool CountsAsAddress(const sockaddr* address) {
    // getifaddrs may list an interface with a null address.
    if (!address) return false;
    if (address->sa_family == AF_INET) return true;
    if (address->sa_family != AF_INET6) return false;
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr);
}

}  // namespace

NetworkReachability Network::Reachability() {
    State& s = Shared();
    // Held through the probe, so concurrent callers wait and then share its result.
    std::lock_guard lock(s.mutex);
    if (s.override) return *s.override;
    const auto now = std::chrono::steady_clock::now();
    // Probed at 10.0 s, the answer serves a call at 10.9 s; one at 11.0 s probes again.
    if (!s.cached || now - s.probedAt >= kCacheFor) {
        s.cached = Probe();
        s.probedAt = now;
    }
    return *s.cached;
}

void Network::SetOverride(std::optional<NetworkReachability> reachability) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // An empty value lifts the override; the cache is left as it was.
    s.override = reachability;
}

std::optional<NetworkReachability> Network::Override() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.override;
}

std::string_view Network::Name(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

NetworkReachability Network::Probe() {
    ifaddrs* list = nullptr;
    // A failed listing reads as not reachable, and Reachability caches that like any other result.
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        const bool up = (flags & IFF_UP) && (flags & IFF_RUNNING);
        found = up && !(flags & IFF_LOOPBACK) && CountsAsAddress(i->ifa_addr);
    }
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
