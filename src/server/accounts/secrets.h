#pragma once

#include <string>
#include <string_view>

namespace server {

/// Call before anything else here. Throws when the system has no source of randomness.
void InitialiseSecrets();

/// Argon2id, as text that holds its own salt and cost. This and the next take tens of milliseconds.
std::string HashPassword(std::string_view password);
bool MatchesHash(std::string_view password, const std::string& hash);

std::string MakeDigestKey();
/// A quick keyed hash.
std::string Digest(std::string_view text, std::string_view key);
/// Takes the same time wherever the two differ.
bool SameDigest(std::string_view one, std::string_view other);

/// 60 random bits in letters and digits that are hard to mistake for each other.
std::string MakeResetToken();
/// Ignores case and white space, since a player types or pastes the token.
std::string HashResetToken(std::string_view token);

}  // namespace server
