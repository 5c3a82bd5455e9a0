/*
 * Wraps the system's socket calls in owning handles and plain address values, and turns failures
 * into std::runtime_error with the system's reason. Addresses come from Resolve by name or from
 * Local for a socket already bound, and go to Bind or Connect, which return non-blocking sockets.
 * Because the handle owns its descriptor from the moment it is opened, a throw further on closes
 * it.
 */
#include "netproxy/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace netproxy {

namespace {

constexpr int kBufferBytes = 4 << 20;

// Reads errno, so it has to be called before another system call can change it.
[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::runtime_error(fmt::format("{}: {}", what, std::strerror(errno)));
}

}  // namespace

Socket& Socket::operator=(Socket&& other) noexcept {
    // Without this test, assigning a socket to itself would close the descriptor it goes on
    // holding.
    if (this != &other) {
        if (number >= 0) close(number);
        number = other.Release();
    }
    return *this;
}

Socket::~Socket() {
    if (number >= 0) close(number);
}

// Takes the first address the resolver offers, IPv4 or IPv6. The datagram hint keeps it from
// listing an address once per socket type; the result holds no type and serves TCP as well.
Address Address::Resolve(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int error = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); error != 0) {
        throw std::runtime_error(fmt::format("cannot resolve '{}': {}", host, gai_strerror(error)));
    }
    Address address;
    std::memcpy(&address.storage, found->ai_addr, found->ai_addrlen);
    address.length = found->ai_addrlen;
    freeaddrinfo(found);
    return address;
}

// Tells which port the system picked after a bind to port 0.
Address Address::Local(int socket) {
    Address address;
    address.length = sizeof address.storage;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address.storage), &address.length) != 0) {
        ThrowErrno("cannot read a socket's address");
    }
    return address;
}

std::uint16_t Address::Port() const {
    if (Family() == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(storage).sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in&>(storage).sin_port);
}

// Builds a map key from the fields that identify a peer, 7 bytes for IPv4 and 23 for IPv6.
// Comparing the raw storage instead would bring in padding and the IPv6 flow label.
std::string Address::Key() const {
    std::string key(1, static_cast<char>(Family()));
    const auto append = [&key](const auto& field) {
        key.append(reinterpret_cast<const char*>(&field), sizeof field);
    };
    if (Family() == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(storage);
        append(v6.sin6_port);
        append(v6.sin6_addr);
        append(v6.sin6_scope_id);
    } else {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(storage);
        append(v4.sin_port);
        append(v4.sin_addr);
    }
    return key;
}

std::string Address::ToString() const {
    // The question mark stays if the conversion fails.
    char text[INET6_ADDRSTRLEN] = "?";
    if (Family() == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(storage).sin6_addr, text, sizeof text);
        return fmt::format("[{}]:{}", text, Port());
    }
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(storage).sin_addr, text, sizeof text);
    return fmt::format("{}:{}", text, Port());
}

// Splits at the last colon, so "[::1]:7777" gives "::1" and 7777. Throws when the host is empty or
// the port is 0, above 65535 or not wholly digits.
std::pair<std::string, std::uint16_t> SplitHostPort(std::string_view text) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) throw std::runtime_error(fmt::format("'{}' has no :PORT", text));
    std::string_view host = text.substr(0, colon);
    const std::string_view digits = text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // Wider than the result, so that 70000 is seen as too large instead of wrapping to 4464.
    unsigned port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (host.empty() || error != std::errc{} || end != digits.data() + digits.size() || port == 0 ||
        port > UINT16_MAX) {
        throw std::runtime_error(fmt::format("'{}' is not HOST:PORT", text));
    }
    return {std::string(host), static_cast<std::uint16_t>(port)};
}

Socket Bind(const Address& address, int type) {
    Socket socket(::socket(address.Family(), type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket) ThrowErrno("cannot open a socket");
    const char* kind = type == SOCK_STREAM ? "TCP" : "UDP";
    if (type == SOCK_STREAM) {
        // Lets a restarted proxy take its port again while old connections linger in TIME_WAIT.
        const int yes = 1;
        setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    }
    if (bind(socket.Get(), address.Get(), address.length) != 0) {
        ThrowErrno(fmt::format("cannot listen on {} {}", kind, address.ToString()));
    }
    if (type == SOCK_STREAM && listen(socket.Get(), SOMAXCONN) != 0) {
        ThrowErrno(fmt::format("cannot listen on {} {}", kind, address.ToString()));
    }
    return socket;
}

Socket Connect(const Address& address, int type) {
    Socket socket(::socket(address.Family(), type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket) ThrowErrno("cannot open a socket");
    // A non-blocking TCP connect usually finishes later and reports EINPROGRESS, so the caller
    // must wait for it. For UDP it merely fixes the peer, so that plain send and recv work.
    if (connect(socket.Get(), address.Get(), address.length) != 0 && errno != EINPROGRESS) {
        ThrowErrno(fmt::format("cannot reach {}", address.ToString()));
    }
    return socket;
}

// Asks for 4 MiB each way to ride out bursts. The system may grant less, and the results are
// ignored because the sockets work either way.
void EnlargeBuffers(int socket) {
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &kBufferBytes, sizeof kBufferBytes);
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kBufferBytes, sizeof kBufferBytes);
}

Wake::Wake() : event(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (!event) ThrowErrno("cannot make an event");
}

// Makes the event readable, which ends a poll on it. The write can be refused when the counter is
// full, but then the event is readable already.
void Wake::Signal() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(event.Get(), &one, sizeof one);
}

}  // namespace netproxy
