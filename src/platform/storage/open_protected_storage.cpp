/*
 * Builds a SecretStore over sealed files in the "secrets" folder of the data directory, and gives
 * it a keyring only when the options ask for one; otherwise that pointer is null.
 */
#include "platform/storage/open_protected_storage.h"

#include "platform/storage/desktop_keyring.h"
#include "platform/storage/secret_store.h"

namespace platform {

std::unique_ptr<ProtectedStorage> OpenProtectedStorage(const ProtectedStorageOptions& options) {
    std::unique_ptr<Keyring> keyring;
    if (options.useKeyring) keyring = std::make_unique<DesktopKeyring>(options.dataDirectory, options.server);
    return std::make_unique<SecretStore>(SealedFiles(options.dataDirectory / "secrets", options.server),
                                         std::move(keyring));
}

}  // namespace platform
