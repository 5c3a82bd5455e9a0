#pragma once

#include <map>
#include <memory>

#include "platform/storage/keyring.h"
#include "platform/storage/protected_storage.h"
#include "platform/storage/sealed_files.h"

namespace platform {

/// Keeps a secret in the keyring when that takes it, and otherwise in a sealed file.
///
/// The file is there either way and has the last word, so a secret that was changed or deleted while the
/// keyring was away does not come back with it. The first read after its return brings the keyring up to
/// date.
class SecretStore final : public ProtectedStorage {
public:
    /// `keyring` may be null.
    SecretStore(SealedFiles files, std::unique_ptr<Keyring> keyring);

    std::optional<std::string> Read(std::string_view name) override;
    void Write(std::string_view name, std::string_view secret) override;
    void Delete(std::string_view name) override;

private:
    struct Record;

    std::optional<std::string> Fetch(const std::string& name);
    void Keep(const std::string& name, const std::string& secret, const Record& old);
    void Erase(const std::string& name, const Record& old);
    Record Load(const std::string& name);
    void Save(const std::string& name, const Record& record);

    SealedFiles files;
    std::unique_ptr<Keyring> keyring;
    std::map<std::string, std::optional<std::string>, std::less<>> known;
};

}  // namespace platform
