#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A glyph's number in its typeface.
using GlyphId = std::uint32_t;

/// Lengths are in ems.
struct ShapedGlyph {
    GlyphId id = 0;
    std::size_t character = 0;  ///< Its place in the text.
    Vec2 offset{0};
    float advance = 0;
};

struct GlyphRequest {
    static constexpr int kPhases = 4;

    GlyphId id = 0;
    float pixels = 0;     ///< To the em.
    int phase = 0;        ///< Moves the outline right by this many `kPhases`ths of a pixel.
    bool hinted = false;  ///< Fits heights, never widths, to whole pixels.

    bool operator==(const GlyphRequest&) const = default;
};

struct GlyphImage {
    glm::ivec2 size{0};
    glm::ivec2 corner{0};                ///< The bottom left one, from the glyph's origin.
    std::vector<std::uint8_t> coverage;  ///< Top row first.
};

/// One font file. Main loop only.
class Typeface {
public:
    /// Throws `std::runtime_error`, naming the file, when it is missing or is not a font.
    explicit Typeface(const std::filesystem::path& file);
    Typeface(Typeface&&) noexcept;
    ~Typeface();

    /// In ems. For a face without letters, the height whose middle is the middle of its symbols.
    float CapHeight() const;
    /// The character whose glyph has this name.
    std::optional<char32_t> FindCharacter(std::string_view glyphName) const;

    /// Left to right, kerned and without ligatures. A character that the face lacks becomes a hollow square.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, bool tabularFigures) const;
    /// Empty for a glyph without ink.
    GlyphImage Rasterise(const GlyphRequest& request) const;

private:
    struct Handles;

    std::unique_ptr<Handles> handles;
};

}  // namespace engine
