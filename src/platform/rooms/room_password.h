#pragma once

#include <string>
#include <string_view>

// A room's password never travels as itself. The room's "PASSWORD" property holds a salted digest, which
// every visitor of the lobby may read; a joining player publishes a proof, which the relay shows to the host
// alone. The digest is a hash of the proof, so reading it gives no proof: only the typed password does.
// Working the password out of the digest takes a slow, memory-hard hash for every guess.
namespace platform {

/// "PASSWORD" of a room whose password is `password`: empty for an open room. Salted anew on every call.
std::string PasswordDigest(std::string_view password);

/// What a player who typed `typed` publishes as `joinPassword` for a room of that digest. Empty for an
/// open room or a digest that is not one.
std::string PasswordProof(std::string_view typed, std::string_view digest);

/// The host's check of a joining player. An open room takes any proof; a locked one only its own.
bool ProofOpens(std::string_view proof, std::string_view digest);

/// The room row's check of the typed text, before it joins.
bool PasswordOpens(std::string_view typed, std::string_view digest);

}  // namespace platform
