#pragma once

#include <optional>
#include <string>

namespace platform {

/// The system's store of secrets, which may be missing, locked or hung. No call throws or waits long.
class Keyring {
public:
    enum class Outcome {
        Done,
        Refused,
        Unanswered,  ///< It may yet be done.
    };

    virtual ~Keyring() = default;

    /// Empty also when the keyring cannot be asked.
    virtual std::optional<std::string> Find(const std::string& name) = 0;
    virtual Outcome Store(const std::string& name, const std::string& secret) = 0;
    /// Done once no such entry is left.
    virtual Outcome Erase(const std::string& name) = 0;
};

}  // namespace platform
