/*
 * Builds a complete Dear ImGui style from a theme's named colours and corner size, then bakes the
 * font to match. Sizes are set in canvas units on a fresh style and scaled once, so applying the
 * theme again at another scale does not compound the old one. The font is rebuilt last, and its
 * atlas picture is returned as a texture for the caller to keep.
 */
#include "engine/ui/immediate/gui_theme.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <cstring>

#include "engine/core/field_reader.h"

namespace engine {
namespace {

// Canvas units.
constexpr float kLineHeight = 17;  ///< Of text that is 14 to the em.
constexpr float kKnobSize = 16;
constexpr float kFieldPadding = 8;

void SetColors(FieldReader& theme, ImGuiStyle& style) {
    const auto named = [&](std::string_view name) { return theme.TakeRequired(name).As<Color>(); };
    const Color line = named("line");
    const Color cyan = named("cyan");
    // Slots that are not listed keep Dear ImGui's defaults.
    const std::initializer_list<std::pair<ImGuiCol, Color>> colors{
        {ImGuiCol_Text, named("bright")},
        {ImGuiCol_TextSelectedBg, cyan.WithAlpha(0.35f)},
        {ImGuiCol_WindowBg, named("ink")},
        {ImGuiCol_ChildBg, named("panel")},
        {ImGuiCol_Border, line},
        {ImGuiCol_FrameBg, line.WithAlpha(0.7f)},
        {ImGuiCol_FrameBgHovered, line},
        {ImGuiCol_FrameBgActive, Mix(line, cyan, 0.15f)},
        {ImGuiCol_Button, line},
        {ImGuiCol_ButtonHovered, Mix(line, cyan, 0.2f)},
        {ImGuiCol_ButtonActive, Mix(line, cyan, 0.5f)},
        {ImGuiCol_CheckMark, cyan},
        {ImGuiCol_SliderGrab, cyan},
        {ImGuiCol_SliderGrabActive, named("bright")},
    };
    for (const auto& [slot, color] : colors) style.Colors[slot] = {color.r, color.g, color.b, color.a};
}

TexturePtr BakeFont(const std::filesystem::path& font, float pixels) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Without this, another call would add a second font beside the old one. It discards the old
    // glyphs, which a frame in progress would still be using.
    atlas.Clear();
    // The builder and its flags must be set before the texture data is asked for, because that is
    // what builds the atlas.
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    atlas.AddFontFromFileTTF(font.c_str(), pixels);

    unsigned char* bytes = nullptr;
    glm::ivec2 size;
    atlas.GetTexDataAsRGBA32(&bytes, &size.x, &size.y);
    Pixmap picture(size.x, size.y);
    // The atlas owns these bytes, so they are copied. The length comes from the picture, which
    // relies on Pixel being four bytes in RGBA order.
    std::memcpy(static_cast<void*>(picture.pixels.data()), bytes, picture.pixels.size() * sizeof(Pixel));
    return std::make_shared<Texture>(std::move(picture), Texture::Filter::Bilinear);
}

}  // namespace

TexturePtr ApplyGuiTheme(const DataNode& theme, const std::filesystem::path& font, float pixelsPerUnit) {
    FieldReader fields(theme);
    ImGuiStyle style;
    SetColors(fields, style);
    style.ChildRounding = style.FrameRounding = style.GrabRounding =
        fields.TakeRequired("corner").As<float>();
    style.GrabMinSize = kKnobSize;
    // Only x is set, since Placed works out the vertical padding for each control's height.
    style.FramePadding.x = kFieldPadding;
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    // Has to follow the sizes above, so that they are scaled as well: at 1.5 the knob's 16 becomes
    // 24.
    style.ScaleAllSizes(pixelsPerUnit);
    ImGui::GetStyle() = style;
    // Rounded to whole pixels: at 1.5 the line height of 17 gives 25.5, so 26.
    return BakeFont(font, std::round(kLineHeight * pixelsPerUnit));
}

}  // namespace engine
