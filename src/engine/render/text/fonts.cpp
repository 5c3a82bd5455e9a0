/*
 * Loads the typefaces in the order of `kFiles`, so a `FontFace` value indexes both the loaded
 * faces and the file names; the enum and the list must change together.
 */
#include "engine/render/text/fonts.h"

#include <array>

namespace engine {
namespace {

/// In the order of `FontFace`.
constexpr std::array kFiles{"Inter-Medium.otf", "Inter-Bold.otf", "Inter-BlackItalic.otf",
                            "materialdesignicons-webfont.ttf"};

}  // namespace

Fonts::Fonts(const std::filesystem::path& directory) : directory(directory) {
    for (const char* file : kFiles) faces.emplace_back(directory / file);
}

std::filesystem::path Fonts::File(FontFace face) const {
    // `at` throws `std::out_of_range` for a value past the list.
    return directory / kFiles.at(static_cast<std::size_t>(face));
}

std::optional<char32_t> Fonts::FindIcon(std::string_view name) const {
    return Face(FontFace::Icons).FindCharacter(name);
}

}  // namespace engine
