/*
 * Encrypts small named byte strings with libsodium and keeps each in a file of its own. Key and
 * file name are both hashes worked out anew on each call, so neither has to be stored. Reading
 * undoes the layout that writing made, and throws when the box does not open.
 */
#include "platform/storage/sealed_files.h"

#include <fmt/format.h>
#include <sodium.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

#include "engine/core/files.h"

namespace platform {
namespace {

using Digest = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// A file is the nonce, then the box.
constexpr std::size_t kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kOverheadBytes = kNonceBytes + crypto_secretbox_MACBYTES;
constexpr std::size_t kLongestFileBytes = std::size_t{1} << 20;

const unsigned char* Raw(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}
unsigned char* Writable(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

// Each field is preceded by its length, so that different splits cannot collide: "ab", "c" joins
// to "2:ab1:c", but "a", "bc" to "1:a2:bc".
Digest Hash(std::initializer_list<std::string_view> fields) {
    if (sodium_init() < 0) throw std::runtime_error("cannot start libsodium");
    std::string joined;
    for (const std::string_view field : fields) joined += fmt::format("{}:{}", field.size(), field);
    Digest digest;
    crypto_generichash(digest.data(), digest.size(), Raw(joined), joined.size(), nullptr, 0);
    return digest;
}

// The label and the extra fields keep the key different from the hash in PathOf, which anyone who
// lists the folder can see.
Digest KeyFor(std::string_view scope, std::string_view name) {
    const std::string machine = engine::ReadFile("/etc/machine-id").value_or("");
    return Hash({"Zentrova sealed file", machine, std::to_string(getuid()), scope, name});
}

}  // namespace

SealedFiles::SealedFiles(std::filesystem::path folder, std::string scope)
    : folder(std::move(folder)), scope(std::move(scope)) {}

std::optional<std::string> SealedFiles::Read(std::string_view name) {
    const auto sealed = files.Read(PathOf(name), kLongestFileBytes);
    if (!sealed) return std::nullopt;
    // A shorter file cannot hold a nonce and a MAC, and the unsigned subtraction below would wrap
    // round.
    if (sealed->size() >= kOverheadBytes) {
        std::string bytes(sealed->size() - kOverheadBytes, '\0');
        if (crypto_secretbox_open_easy(Writable(bytes), Raw(*sealed) + kNonceBytes,
                                       sealed->size() - kNonceBytes, Raw(*sealed),
                                       KeyFor(scope, name).data()) == 0) {
            return bytes;
        }
    }
    throw std::runtime_error(fmt::format("{} is damaged, or from another machine", PathOf(name).string()));
}

void SealedFiles::Write(std::string_view name, std::string_view bytes) {
    const Digest key = KeyFor(scope, name);
    std::string sealed(kOverheadBytes + bytes.size(), '\0');
    // The same name always gets the same key, so each write needs a fresh nonce; reusing one would
    // expose how two contents differ.
    randombytes_buf(sealed.data(), kNonceBytes);
    crypto_secretbox_easy(Writable(sealed) + kNonceBytes, Raw(bytes), bytes.size(), Raw(sealed), key.data());
    files.WriteWhole(PathOf(name), sealed, FileSystem::kOwnerOnly);
}

void SealedFiles::Remove(std::string_view name) { files.Remove(PathOf(name)); }

// The name becomes 64 hex digits, so it may hold slashes or be of any length, and scopes can share
// a folder.
std::filesystem::path SealedFiles::PathOf(std::string_view name) const {
    return folder / fmt::format("{:02x}", fmt::join(Hash({scope, name}), ""));
}

}  // namespace platform
