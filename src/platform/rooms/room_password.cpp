/*
 * Turns a room password into a digest to publish, and checks typed passwords and proofs against
 * it. A password and the digest's salt go through the slow Argon2id hash to give the proof, and a
 * fast hash of the proof is what the digest stores. Checking a proof therefore costs just the fast
 * hash, while checking typed text costs the slow one.
 */
#include "platform/rooms/room_password.h"

#include <sodium.h>

#include <array>
#include <optional>

#include "wire/base64.h"

namespace platform {
namespace {

// A digest is this prefix, the salt, a '$' and the hash, both parts in Base64. The cost settings
// below are not written into it, so changing them would make every existing digest refuse its own
// password.
constexpr std::string_view kPrefix = "z1$";
constexpr std::size_t kProofBytes = 32;
constexpr std::size_t kHashBytes = 32;
// Cheap enough for a phone to check a row in a few milliseconds, dear enough to slow a guesser down.
constexpr unsigned long long kOperations = 2;
// 8 times 2^20 is 8,388,608 bytes, or 8 MiB for each hash.
constexpr std::size_t kMemoryBytes = 8u << 20;

struct Digest {
    std::string salt;
    std::string hash;
};

std::optional<Digest> ReadDigest(std::string_view digest) {
    if (!digest.starts_with(kPrefix)) return std::nullopt;
    digest.remove_prefix(kPrefix.size());
    const std::size_t split = digest.find('$');
    if (split == std::string_view::npos) return std::nullopt;
    auto salt = wire::DecodeBase64(digest.substr(0, split));
    auto hash = wire::DecodeBase64(digest.substr(split + 1));
    // crypto_pwhash takes no salt length and reads crypto_pwhash_SALTBYTES bytes, so a shorter
    // salt would be read past its end.
    if (!salt || !hash || salt->size() != crypto_pwhash_SALTBYTES || hash->size() != kHashBytes) {
        return std::nullopt;
    }
    return Digest{std::move(*salt), std::move(*hash)};
}

std::optional<std::string> ProofBytes(std::string_view password, std::string_view salt) {
    // Repeated calls are fine: sodium_init returns 1 when the library is already running, and a
    // negative value only on failure.
    if (sodium_init() < 0) return std::nullopt;
    std::string proof(kProofBytes, '\0');
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(proof.data()), proof.size(), password.data(),
                      password.size(), reinterpret_cast<const unsigned char*>(salt.data()), kOperations,
                      kMemoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    return proof;
}

std::string HashOf(std::string_view proof) {
    std::string hash(kHashBytes, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(),
                       reinterpret_cast<const unsigned char*>(proof.data()), proof.size(), nullptr, 0);
    return hash;
}

}  // namespace

std::string PasswordDigest(std::string_view password) {
    if (password.empty() || sodium_init() < 0) return {};
    std::string salt(crypto_pwhash_SALTBYTES, '\0');
    randombytes_buf(salt.data(), salt.size());
    const auto proof = ProofBytes(password, salt);
    if (!proof) return {};
    return std::string(kPrefix) + wire::EncodeBase64(salt) + "$" + wire::EncodeBase64(HashOf(*proof));
}

std::string PasswordProof(std::string_view typed, std::string_view digest) {
    const auto read = ReadDigest(digest);
    if (!read) return {};
    // The same text with the same salt gives the same proof, which is why the digest is needed
    // here.
    const auto proof = ProofBytes(typed, read->salt);
    return proof ? wire::EncodeBase64(*proof) : std::string();
}

bool ProofOpens(std::string_view proof, std::string_view digest) {
    if (digest.empty()) return true;
    const auto read = ReadDigest(digest);
    const auto bytes = wire::DecodeBase64(proof);
    if (!read || !bytes || bytes->size() != kProofBytes) return false;
    const std::string hash = HashOf(*bytes);
    // Compares in constant time, so the duration does not tell how many bytes matched. ReadDigest
    // has already ensured that the stored hash has kHashBytes bytes.
    return sodium_memcmp(hash.data(), read->hash.data(), kHashBytes) == 0;
}

bool PasswordOpens(std::string_view typed, std::string_view digest) {
    if (digest.empty()) return true;
    // For a malformed digest the proof is empty, and ProofOpens refuses it.
    return ProofOpens(PasswordProof(typed, digest), digest);
}

}  // namespace platform
