#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Secrets by name. Each instance serves one server, and never hands out what was kept for another.
class ProtectedStorage {
public:
    virtual ~ProtectedStorage() = default;

    /// Cheap after the first call for a name.
    virtual std::optional<std::string> Read(std::string_view name) = 0;
    /// A secret that cannot be kept is logged as such, and holds for this run.
    virtual void Write(std::string_view name, std::string_view secret) = 0;
    virtual void Delete(std::string_view name) = 0;
};

}  // namespace platform
