/*
 * Decides which names, passwords and addresses are acceptable. Each check converts the text to
 * UTF-16 to measure it, and text that is not valid UTF-8 becomes empty, which fails every one of
 * them.
 */
#include "server/accounts/field_rules.h"

#include <utf8.h>

#include <algorithm>
#include <string>

namespace server {
namespace {

constexpr std::size_t kShortest = 8;
constexpr std::size_t kLongestUserName = 64;
constexpr std::size_t kLongestPassword = 256;
constexpr std::size_t kLongestEmail = 254;

/// Empty for text that is not UTF-8.
std::u16string ToUnits(std::string_view text) {
    std::u16string units;
    if (utf8::is_valid(text.begin(), text.end()))
        utf8::utf8to16(text.begin(), text.end(), std::back_inserter(units));
    return units;
}

/// The C0 and C1 controls, and the line and paragraph separators.
bool IsControl(char16_t unit) {
    return unit < u' ' || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029;
}

}  // namespace

bool IsValidUserName(std::string_view name) {
    const std::u16string units = ToUnits(name);
    return units.size() >= kShortest && units.size() <= kLongestUserName &&
           std::ranges::none_of(units, IsControl);
}

// Control characters pass here, unlike in a name. A character beyond U+FFFF counts as two units,
// so four emoji of that kind are just long enough.
bool IsValidPassword(std::string_view password) {
    const std::size_t length = ToUnits(password).size();
    return length >= kShortest && length <= kLongestPassword;
}

bool IsValidEmail(std::string_view email) {
    const std::u16string units = ToUnits(email);
    // The count of `@` must come before `front` and `back`, which need a text that is not empty.
    // The search for forbidden characters can go by bytes, since in UTF-8 no ASCII byte occurs
    // inside a longer character.
    return units.size() <= kLongestEmail && std::ranges::count(units, u'@') == 1 && units.front() != u'@' &&
           units.back() != u'@' && std::ranges::none_of(units, IsControl) &&
           email.find_first_of(" \"(),:;<>[\\]") == std::string_view::npos;
}

}  // namespace server
