#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

enum class FontFace {
    Body,     ///< Medium.
    Strong,   ///< Bold.
    Display,  ///< Black italic.
    Icons,
};

/// The game's typefaces. Main loop only.
class Fonts {
public:
    /// Throws `std::runtime_error`, naming the file, when a font is missing from `directory`.
    explicit Fonts(const std::filesystem::path& directory);

    /// The character of `FontFace::Icons` with a name such as "chevron-left".
    std::optional<char32_t> FindIcon(std::string_view name) const;
};

}  // namespace engine
