#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/protected_storage.h"

namespace platform {

struct ProtectedStorageOptions {
    std::filesystem::path dataDirectory;
    std::string server;  ///< Must be the same in every run, so not an address with a port picked at random.
    bool useKeyring = false;  ///< Off for tests and playtests, which must leave the user's keyring alone.
};

/// The desktop's keyring where there is one, else sealed files. Neither is touched before the first use.
std::unique_ptr<ProtectedStorage> OpenProtectedStorage(const ProtectedStorageOptions& options);

}  // namespace platform
