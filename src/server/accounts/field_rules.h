#pragma once

#include <string_view>

// What an account may be made of. Every field is valid UTF-8, and lengths are counted as the game's forms
// count them, in UTF-16 units.

namespace server {

/// 8 to 64 units and no control character.
bool IsValidUserName(std::string_view name);

/// 8 to 256 units.
bool IsValidPassword(std::string_view password);

/// One plain `local@domain` that is safe in a mail header: no quoting, white space or control character.
bool IsValidEmail(std::string_view email);

}  // namespace server
