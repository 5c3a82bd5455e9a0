#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The checks that the account forms make before anything is sent. Plain rules: no scene, no server.
namespace game::AccountForms {

/// The four forms of the profile panel, by their numbers.
enum class Form { SIGN_IN, REGISTER, FORGOTTEN_PASSWORD, NEW_PASSWORD };
inline constexpr int kFormCount = 4;

/// Whether the whole text is an e-mail address as the account server takes it: a dot-separated local part
/// of lower-case letters, digits, the symbols !#$%&'*+-/=?^_`{|}~ and non-ASCII letters, or a quoted one
/// with escapes and folded white space; then "@" and at least two dot-separated labels, the last one ending
/// in a letter, with an optional final dot. Case-sensitive: "A" to "Z" pass only inside quotes.
///
/// One pass over the text, so any input is checked in time linear in its length. Text that is not UTF-8,
/// and characters beyond U+FFFF, never pass.
bool IsEmailFormat(std::string_view text);

/// The length in 16-bit units, which is what the length rules count. Not UTF-8: its bytes.
std::size_t Utf16Length(std::string_view text);

/// What the player typed in a form; a form reads only its own fields.
struct Fields {
    std::string username;
    std::string email;
    std::string password;
    std::string repeatPassword;
};

/// The text key of the first rule that the fields break, or nothing when the form may be sent. The fields
/// are checked as typed; only the comparison of the password with its repeat trims white space.
std::optional<std::string_view> FirstFault(Form form, const Fields& fields);

}  // namespace game::AccountForms
