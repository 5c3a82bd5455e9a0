/*
 * Loads a font once and serves it through two libraries: HarfBuzz shapes text into glyph ids and
 * positions, and FreeType draws a glyph by its id. Both read the same bytes, so the ids agree.
 * Shaping gives lengths in ems, free of any size, while rasterising works in pixels. Rasterising
 * changes the FreeType face even though the method is const, so one typeface must not rasterise on
 * two threads at once.
 */
#include "engine/render/text/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>

#include <array>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/files.h"

namespace engine {
namespace {

constexpr int kSubpixels = 64;  ///< FreeType counts in 64ths of a pixel.
constexpr char32_t kReplacement = U'\u25A1';

template <class T, auto Destroy>
struct Destroyer {
    void operator()(T* handle) const { Destroy(handle); }
};

template <class T, auto Destroy>
using Owned = std::unique_ptr<T, Destroyer<T, Destroy>>;

constexpr hb_feature_t Feature(hb_tag_t tag, bool on) {
    return {tag, on ? 1U : 0U, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

}  // namespace

// The order of the members matters, as they are destroyed from last to first: the face has to go
// before its library, and the bytes after everything that reads them.
struct Typeface::Handles {
    std::string bytes;  ///< Both libraries read from these for as long as they live.
    Owned<FT_LibraryRec_, FT_Done_FreeType> library;
    Owned<FT_FaceRec, FT_Done_Face> face;
    Owned<hb_font_t, hb_font_destroy> font;
    // From a glyph back to the lowest character that shows it.
    std::unordered_map<GlyphId, char32_t> characters;
    float emsPerUnit = 0;
};

Typeface::Typeface(const std::filesystem::path& file) : handles(std::make_unique<Handles>()) {
    // A file that cannot be read becomes an empty font, which FreeType refuses below, so both
    // failures end in the same exception.
    handles->bytes = ReadFile(file).value_or("");
    const std::string& bytes = handles->bytes;

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start the font rasteriser");
    // Handed over at once, so that the library is released if a later step throws.
    handles->library.reset(library);

    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), std::ssize(bytes), 0,
                           &face) != 0) {
        throw std::runtime_error("cannot read the font " + file.string());
    }
    handles->face.reset(face);
    handles->emsPerUnit = 1.0f / static_cast<float>(face->units_per_EM);

    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(face, code, &glyph)) {
        // Codes come in rising order and try_emplace keeps the first. If a space and a no-break
        // space share a glyph, it maps to the plain space. Glyph 0 ends the loop and so is never a
        // key.
        handles->characters.try_emplace(glyph, static_cast<char32_t>(code));
    }

    // The blob refers to the bytes without copying them. HarfBuzz counts references, so these two
    // local owners may let go while the font keeps what it needs.
    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create(
        bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), 0));
    // A new font's scale is its units per em, so HarfBuzz's positions come in font units and
    // emsPerUnit turns them into ems.
    handles->font.reset(hb_font_create(tables.get()));
}

// Only the pointer moves, so the bytes keep their address and both libraries can go on reading
// them. The typeface that was moved from has no handles left.
Typeface::Typeface(Typeface&&) noexcept = default;

Typeface::~Typeface() = default;

float Typeface::CapHeight() const {
    hb_position_t height = 0;
    hb_ot_metrics_get_position(handles->font.get(), HB_OT_METRICS_TAG_CAP_HEIGHT, &height);
    if (height == 0) {
        hb_font_extents_t extents{};
        hb_font_get_h_extents(handles->font.get(), &extents);
        // The descender is negative: 950 and -250 give 700, a fair guess at the capitals when the
        // font does not state their height.
        height = extents.ascender + extents.descender;
    }
    return static_cast<float>(height) * handles->emsPerUnit;
}

std::optional<char32_t> Typeface::FindCharacter(std::string_view glyphName) const {
    GlyphId glyph = 0;
    if (glyphName.empty()) return std::nullopt;
    // An unknown name leaves glyph 0, which the map does not hold, so it gives nullopt just like a
    // glyph that no character shows.
    hb_font_get_glyph_from_name(handles->font.get(), glyphName.data(), static_cast<int>(glyphName.size()),
                                &glyph);
    const auto found = handles->characters.find(glyph);
    return found == handles->characters.end() ? std::nullopt : std::optional(found->second);
}

std::vector<ShapedGlyph> Typeface::Shape(std::u32string_view text, bool tabularFigures) const {
    const Owned<hb_buffer_t, hb_buffer_destroy> owner(hb_buffer_create());
    hb_buffer_t* buffer = owner.get();
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    // The index goes in as the cluster and comes back with each glyph. Characters merged into one
    // glyph share the lowest index, so "e" and a combining accent at 0 and 1 may return a single
    // glyph for 0.
    for (unsigned i = 0; i < text.size(); ++i) hb_buffer_add(buffer, text[i], i);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
    hb_buffer_set_not_found_glyph(buffer, FT_Get_Char_Index(handles->face.get(), kReplacement));

    // Ligatures and contextual forms are off, so that letters keep glyphs of their own for
    // colours, tracking and carets.
    const std::array features{
        Feature(HB_TAG('l', 'i', 'g', 'a'), false), Feature(HB_TAG('c', 'l', 'i', 'g'), false),
        Feature(HB_TAG('c', 'a', 'l', 't'), false), Feature(HB_TAG('t', 'n', 'u', 'm'), tabularFigures)};
    hb_shape(handles->font.get(), buffer, features.data(), features.size());

    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, nullptr);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    std::vector<ShapedGlyph> glyphs(hb_buffer_get_length(buffer));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // After shaping, codepoint holds a glyph id and no longer a character.
        glyphs[i] = {.id = infos[i].codepoint,
                     .character = infos[i].cluster,
                     .offset = Vec2(positions[i].x_offset, positions[i].y_offset) * handles->emsPerUnit,
                     .advance = static_cast<float>(positions[i].x_advance) * handles->emsPerUnit};
    }
    return glyphs;
}

GlyphImage Typeface::Rasterise(const GlyphRequest& request) const {
    FT_Face face = handles->face.get();
    const FT_Int32 flags = FT_LOAD_NO_BITMAP | (request.hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING);
    // The size is set on every call because all requests share this face. With no resolution given
    // FreeType assumes 72 dpi, where a point is a pixel, so 18.5 pixels go in as 1184.
    if (FT_Set_Char_Size(face, 0, std::lround(request.pixels * kSubpixels), 0, 0) != 0) return {};
    if (FT_Load_Glyph(face, request.id, flags) != 0) return {};
    // The shift must come before rendering, while the glyph is still an outline; with four phases,
    // phase 1 would move it 16/64 of a pixel. FT_LOAD_NO_BITMAP above keeps embedded bitmaps,
    // which have no outline, from being loaded.
    FT_Outline_Translate(&face->glyph->outline, request.phase * kSubpixels / GlyphRequest::kPhases, 0);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    GlyphImage image{.size = glm::ivec2(bitmap.width, bitmap.rows)};
    // bitmap_top is the height of the top row above the baseline, so a top of 12 with 15 rows puts
    // the lower corner at -3.
    image.corner = {face->glyph->bitmap_left, face->glyph->bitmap_top - image.size.y};
    for (int row = 0; row < image.size.y; ++row) {
        // Rows may be padded to the pitch, so each is copied by its width alone, leaving the
        // coverage tightly packed as the atlas reads it.
        const std::uint8_t* first = bitmap.buffer + row * bitmap.pitch;
        image.coverage.insert(image.coverage.end(), first, first + image.size.x);
    }
    return image;
}

}  // namespace engine
