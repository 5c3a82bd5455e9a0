#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace netproxy {

/// Owns a socket or another descriptor. Negative stands for none.
class Socket {
public:
    Socket() = default;
    explicit Socket(int number) : number(number) {}
    Socket(Socket&& other) noexcept : number(other.Release()) {}
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket();

    explicit operator bool() const { return number >= 0; }
    int Get() const { return number; }
    int Release() { return std::exchange(number, -1); }

private:
    int number = -1;
};

/// An IPv4 or IPv6 address with its port.
struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;

    /// A numeric address or a host name. Throws `std::runtime_error` when it names nothing.
    static Address Resolve(const std::string& host, std::uint16_t port);
    /// Where a socket is bound.
    static Address Local(int socket);

    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&storage); }
    int Family() const { return storage.ss_family; }
    std::uint16_t Port() const;
    /// Equal for the same family, address and port, whatever else the kernel filled in.
    std::string Key() const;
    std::string ToString() const;
};

/// Splits `HOST:PORT`, or `[V6]:PORT`. Throws `std::runtime_error` with the reason.
std::pair<std::string, std::uint16_t> SplitHostPort(std::string_view text);

/// A non-blocking socket of `type` (SOCK_DGRAM or SOCK_STREAM) bound to `address`; a stream one also listens.
/// Throws `std::runtime_error` naming the address.
Socket Bind(const Address& address, int type);

/// A non-blocking socket of `type` connecting to `address`; a stream one may still be connecting.
Socket Connect(const Address& address, int type);

/// Room in the kernel for a burst of datagrams, as far as the system allows.
void EnlargeBuffers(int socket);

/// Wakes a thread out of `poll`.
class Wake {
public:
    Wake();
    void Signal() const;
    int Get() const { return event.Get(); }

private:
    Socket event;
};

}  // namespace netproxy
