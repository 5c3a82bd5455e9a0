/*
 * Hashes passwords and reset tokens and makes the random values, all through libsodium. Passwords
 * get a slow, salted hash that must be verified by `MatchesHash`; tokens and remembered passwords
 * get a quick digest that can be compared as text. `InitialiseSecrets` has to run before the rest.
 */
#include "server/accounts/secrets.h"

#include <sodium.h>

#include <array>
#include <cctype>
#include <stdexcept>

namespace server {
namespace {

constexpr std::size_t kHashMemoryBytes = 19 * 1024 * 1024;
constexpr unsigned kHashPasses = 2;
constexpr std::string_view kTokenAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr std::size_t kTokenLength = 12;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

void InitialiseSecrets() {
    // A second call gives 1, which is no failure.
    if (sodium_init() < 0) throw std::runtime_error("cannot get random numbers from the system");
}

std::string HashPassword(std::string_view password) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), kHashPasses, kHashMemoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("there is no memory for hashing a password");
    }
    // The text ends at its first zero byte, so the unused rest of the array is dropped.
    return hash.data();
}

bool MatchesHash(std::string_view password, const std::string& hash) {
    // Salt and cost are read from the hash itself, so older hashes still match after the constants
    // above are changed.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string MakeDigestKey() {
    std::string key(crypto_generichash_KEYBYTES, '\0');
    randombytes_buf(key.data(), key.size());
    return key;
}

std::string Digest(std::string_view text, std::string_view key) {
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(), Bytes(text), text.size(), Bytes(key), key.size());
    // Two hex digits for each byte and one place for the closing zero: 32 bytes need 65.
    std::array<char, 2 * crypto_generichash_BYTES + 1> hex{};
    return sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
}

bool SameDigest(std::string_view one, std::string_view other) {
    // The sizes go first, because the comparison reads as many bytes from one as from the other.
    return one.size() == other.size() && sodium_memcmp(one.data(), other.data(), one.size()) == 0;
}

std::string MakeResetToken() {
    std::string token(kTokenLength, '\0');
    for (char& letter : token) letter = kTokenAlphabet[randombytes_uniform(kTokenAlphabet.size())];
    return token;
}

std::string HashResetToken(std::string_view token) {
    std::string plain;
    // The letters are unsigned because `isspace` and `toupper` are undefined for negative values.
    // "abcd 2345" and "ABCD2345" give the same hash.
    for (const unsigned char letter : token) {
        if (!std::isspace(letter)) plain += static_cast<char>(std::toupper(letter));
    }
    return Digest(plain, {});
}

}  // namespace server
