#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/text/glyph_atlas.h"
#include "engine/render/text/typeface.h"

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

    const Typeface& Face(FontFace face) const { return faces[static_cast<std::size_t>(face)]; }
    std::filesystem::path File(FontFace face) const;
    GlyphAtlas& Atlas() { return atlas; }

private:
    std::filesystem::path directory;
    std::vector<Typeface> faces;
    GlyphAtlas atlas;
};

}  // namespace engine
