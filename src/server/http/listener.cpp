/*
 * Turns a numeric address and a port into a bound, listening, non-blocking socket, and turns a
 * peer's socket address into a short key of raw bytes. Both pick the address layout by its family,
 * and anything that is not IPv4 is read as IPv6.
 */
#include "server/http/listener.h"

#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace server {

Listener Listen(const std::string& address, int port) {
    const auto failure = [&](const char* reason) {
        return std::runtime_error(fmt::format("cannot listen on {} port {}: {}", address, port, reason));
    };
    if (port < 0 || port > std::numeric_limits<in_port_t>::max()) throw failure("there is no such port");

    // The numeric flags keep getaddrinfo from asking a name server, so a host name fails at once
    // instead of blocking.
    const addrinfo wanted{.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0) {
        throw failure("that is not an IP address");
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> local(found, freeaddrinfo);

    Descriptor opened(socket(local->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const int on = 1;
    // The steps stop at the first failure, so `errno` still belongs to it. getsockname overwrites
    // the address that was asked for, which is how port 0 turns into the port the system chose.
    if (!opened || setsockopt(opened.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        bind(opened.Get(), local->ai_addr, local->ai_addrlen) != 0 || listen(opened.Get(), SOMAXCONN) != 0 ||
        getsockname(opened.Get(), local->ai_addr, &local->ai_addrlen) != 0) {
        throw failure(std::strerror(errno));
    }
    const in_port_t bound = local->ai_family == AF_INET
                                ? reinterpret_cast<const sockaddr_in*>(local->ai_addr)->sin_port
                                : reinterpret_cast<const sockaddr_in6*>(local->ai_addr)->sin6_port;
    return {std::move(opened), ntohs(bound)};
}

std::string ClientOf(const sockaddr& address) {
    if (address.sa_family == AF_INET) {
        const in_addr& four = reinterpret_cast<const sockaddr_in&>(address).sin_addr;
        return {reinterpret_cast<const char*>(&four), sizeof four};
    }
    const in6_addr& six = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    const std::string bytes(reinterpret_cast<const char*>(&six), sizeof six);
    // A mapped IPv4 address sits in the last 4 of the 16 bytes, from byte 12, so it yields the
    // same key as a plain IPv4 one.
    return IN6_IS_ADDR_V4MAPPED(&six) ? bytes.substr(sizeof six - sizeof(in_addr))
                                      : bytes.substr(0, sizeof six / 2);
}

}  // namespace server
