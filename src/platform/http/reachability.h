#pragma once

#include <string_view>

namespace platform {

/// Whether the device has a network at all. It asks no server, so it answers at once.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsNetworkReachable() const = 0;
};

/// Looks at this machine's network interfaces.
class SystemReachability final : public Reachability {
public:
    /// A server on this machine, which an empty address stands for too, needs no network but the loopback.
    explicit SystemReachability(std::string_view serverAddress);

    bool IsNetworkReachable() const override;

private:
    bool serverIsLocal;
};

}  // namespace platform
