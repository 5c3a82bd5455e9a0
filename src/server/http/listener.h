#pragma once

#include <string>

#include "server/descriptor.h"

struct sockaddr;

namespace server {

struct Listener {
    Descriptor socket;
    int port = 0;
};

/// Opens a TCP port, any free one for 0, on a numeric IPv4 or IPv6 address. Throws with the reason.
Listener Listen(const std::string& address, int port);

/// Tells clients apart. An IPv6 subscriber has a whole /64 network, which therefore counts as one client.
std::string ClientOf(const sockaddr& address);

}  // namespace server
