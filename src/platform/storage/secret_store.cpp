/*
 * Splits secrets between a keyring and sealed files, with a one-letter state in the file that says
 * which of them to believe. Reads are answered from a map in memory after the first look-up.
 * Changes go into that map first, then to the keyring and the file, guided by the state that was
 * on the disk before. A secret found in the file is offered to the keyring again on its first read
 * in a run.
 */
#include "platform/storage/secret_store.h"

#include "engine/core/log.h"

namespace platform {
namespace {

using Outcome = Keyring::Outcome;

/// Where a secret is. The letter is the first byte of its file.
enum class Place : char {
    Nowhere = 'N',  ///< Has no file.
    Keyring = 'K',
    File = 'F',
    FileOverKeyring = 'O',  ///< The keyring may still hold an older one.
    Deleted = 'D',          ///< But not yet from the keyring.
};

bool IsInFile(Place place) { return place == Place::File || place == Place::FileOverKeyring; }
// Any letter but these two counts, an unknown one included, so that a doubtful entry is erased
// rather than forgotten.
bool MayBeInKeyring(Place place) { return place != Place::Nowhere && place != Place::File; }

}  // namespace

struct SecretStore::Record {
    Place place = Place::Nowhere;
    std::string secret;  ///< Only when it is in the file.

    bool operator==(const Record&) const = default;
};

SecretStore::SecretStore(SealedFiles files, std::unique_ptr<Keyring> keyring)
    : files(std::move(files)), keyring(std::move(keyring)) {}

std::optional<std::string> SecretStore::Read(std::string_view name) {
    // An empty entry is an answer as well: the secret is known to be absent, and neither file nor
    // keyring is asked again.
    if (const auto found = known.find(name); found != known.end()) return found->second;
    const std::string key(name);
    return known[key] = Fetch(key);
}

void SecretStore::Write(std::string_view name, std::string_view secret) {
    const std::string key(name);
    known[key] = secret;
    Keep(key, std::string(secret), Load(key));
}

void SecretStore::Delete(std::string_view name) {
    const std::string key(name);
    known[key].reset();
    Erase(key, Load(key));
}

std::optional<std::string> SecretStore::Fetch(const std::string& name) {
    const Record record = Load(name);
    if (IsInFile(record.place)) {
        // If the keyring takes the secret now, the file shrinks to its letter; if not, the secret
        // is returned from the record all the same.
        Keep(name, record.secret, record);
        return record.secret;
    }
    if (keyring && record.place == Place::Keyring) return keyring->Find(name);
    if (keyring && record.place == Place::Deleted) Erase(name, record);
    return std::nullopt;
}

void SecretStore::Keep(const std::string& name, const std::string& secret, const Record& old) {
    const Outcome outcome = keyring ? keyring->Store(name, secret) : Outcome::Refused;
    Record record{Place::Keyring};
    if (outcome != Outcome::Done) {
        // An unanswered call may or may not have stored the secret, so the keyring is treated as
        // holding something. A refusal leaves the old doubt as it was: File stays File, and
        // Deleted becomes FileOverKeyring.
        const bool isShadowing = outcome == Outcome::Unanswered || MayBeInKeyring(old.place);
        record = {isShadowing ? Place::FileOverKeyring : Place::File, secret};
    }
    // With the keyring still away the record comes out unchanged, so a mere read does not rewrite
    // the file.
    if (record != old) Save(name, record);
}

void SecretStore::Erase(const std::string& name, const Record& old) {
    // Removing comes first because it works on a full disk too, and without a file nothing is ever read.
    Save(name, {Place::Nowhere});
    if (!MayBeInKeyring(old.place)) return;
    // The Deleted mark stays until the keyring confirms; Fetch then tries the erasure again on a
    // first read in a later run.
    if (!keyring || keyring->Erase(name) != Outcome::Done) Save(name, {Place::Deleted});
}

SecretStore::Record SecretStore::Load(const std::string& name) {
    try {
        const auto bytes = files.Read(name);
        // The rest after the letter is the secret: "Fabc" loads as File with "abc", and "K" as
        // Keyring with none.
        if (bytes && !bytes->empty()) return {static_cast<Place>(bytes->front()), bytes->substr(1)};
    } catch (const std::exception& failure) {
        engine::LogError("Protected storage: cannot read a secret: {}", failure.what());
    }
    return {};
}

void SecretStore::Save(const std::string& name, const Record& record) {
    try {
        if (record.place == Place::Nowhere) {
            files.Remove(name);
        } else {
            files.Write(name, static_cast<char>(record.place) + record.secret);
        }
    } catch (const std::exception& failure) {
        engine::LogError("Protected storage: a change holds for this run only: {}", failure.what());
    }
}

}  // namespace platform
