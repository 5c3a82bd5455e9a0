#pragma once

#include <filesystem>

#include "platform/storage/keyring.h"

namespace platform {

/// The desktop's secret service, with entries apart for each data directory and server. It never prompts the
/// player, so a locked keyring refuses. One that is slow to answer is left alone for the rest of the run.
class DesktopKeyring final : public Keyring {
public:
    /// Contacts nothing yet.
    DesktopKeyring(const std::filesystem::path& dataDirectory, std::string server);

    std::optional<std::string> Find(const std::string& name) override;
    Outcome Store(const std::string& name, const std::string& secret) override;
    Outcome Erase(const std::string& name) override;

private:
    /// Runs `work` on a thread that may outlive this object. Empty when it does not end in time.
    template <class Result>
    std::optional<Result> Ask(const std::string& name, auto work);

    std::string directory;
    std::string server;
    bool isHung = false;
};

}  // namespace platform
