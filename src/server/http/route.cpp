/*
 * Splits a form body into unescaped fields and reads them back as text or as bounded numbers.
 */
#include "server/http/route.h"

#include <microhttpd.h>

#include <algorithm>
#include <charconv>

namespace server {
namespace {

constexpr std::size_t kFieldLimit = 32;

/// Removes the text up to a separator, and the separator, from `rest`.
std::string_view TakeUntil(std::string_view& rest, char separator) {
    // Without a separator `find` gives npos, so the whole rest is taken and `rest` ends empty.
    const std::string_view taken = rest.substr(0, rest.find(separator));
    rest.remove_prefix(std::min(rest.size(), taken.size() + 1));
    return taken;
}

std::string Unescape(std::string_view escaped) {
    std::string text(escaped);
    // Before the unescaping, so that an escaped plus, %2B, stays a plus.
    std::ranges::replace(text, '+', ' ');
    text.resize(MHD_http_unescape(text.data()));
    return text;
}

}  // namespace

Form::Form(std::string_view body) {
    while (!body.empty() && fields.size() < kFieldLimit) {
        std::string_view field = TakeUntil(body, '&');
        const std::string_view name = TakeUntil(field, '=');
        // `emplace` keeps the first of two fields with the same name.
        fields.emplace(Unescape(name), Unescape(field));
    }
}

std::string Form::Text(std::string_view name) const {
    const auto found = fields.find(name);
    return found == fields.end() ? "" : found->second;
}

std::optional<int> Form::Number(std::string_view name, int highest) const {
    const std::string text = Text(name);
    const char* end = text.data() + text.size();
    int number = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // "12a" stops before the end, an empty text is an error, and so is a number too big for an
    // int.
    if (error != std::errc() || stop != end || number < 0 || number > highest) return {};
    return number;
}

}  // namespace server
