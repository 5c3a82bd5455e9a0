/*
 * Parses hex text, which from_chars must consume to the end, so empty text or a stray character
 * gives no colour.
 */
#include "engine/core/color.h"

#include <charconv>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() > 8) return std::nullopt;

    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    if (error != std::errc{} || stop != end) return std::nullopt;
    // Six digits gain an opaque alpha: FF8000 becomes FF8000FF.
    return FromRgba(text.size() == 6 ? (value << 8) | 0xFF : value);
}

}  // namespace engine
