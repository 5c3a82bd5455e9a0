/*
 * Reports a network when an interface other than the loopback is running with an IPv4 or IPv6
 * address. For a server judged local at construction the answer is yes without looking.
 */
#include "platform/http/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/c_handle.h"

namespace platform {

SystemReachability::SystemReachability(std::string_view serverAddress)
    : serverIsLocal(serverAddress.empty() || serverAddress.starts_with("https://127.") ||
                    serverAddress.starts_with("https://localhost") ||
                    serverAddress.starts_with("https://[::1]")) {}

bool SystemReachability::IsNetworkReachable() const {
    ifaddrs* first = nullptr;
    // When in doubt, let the request find out.
    if (serverIsLocal || getifaddrs(&first) != 0) return true;
    const engine::CHandle<ifaddrs, freeifaddrs> interfaces(first);

    for (const ifaddrs* each = first; each; each = each->ifa_next) {
        // An interface may have no address at all; AF_UNSPEC then makes it fail the test below.
        const int family = each->ifa_addr ? each->ifa_addr->sa_family : AF_UNSPEC;
        // The loopback runs even on a machine without a network, so it proves nothing.
        const bool isUp = (each->ifa_flags & IFF_RUNNING) && !(each->ifa_flags & IFF_LOOPBACK);
        if (isUp && (family == AF_INET || family == AF_INET6)) return true;
    }
    return false;
}

}  // namespace platform
