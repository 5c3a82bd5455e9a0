/*
 * Looks up a named symbol in the icon font, keeps it as UTF-8, and draws it through a cache that
 * replays its triangles while glyph, color, size and bounds stay the same.
 */
#include "engine/ui/graphics/icon.h"

#include "engine/core/text.h"
#include "engine/render/draw_list.h"
#include "engine/scene/loading/scene_fields.h"

namespace engine {

bool Icon::Show(std::string_view name) {
    const std::optional<char32_t> character = Service<Fonts>().FindIcon(name);
    if (character) glyph = EncodeUtf8(std::u32string(1, *character));
    return character.has_value();
}

void Icon::Draw(DrawList& list) const {
    placed.Draw(list, Look{glyph, color, size, Bounds()}, [&] {
        const TextStyle style{
            .face = FontFace::Icons, .size = size, .align = TextAlign::Centre, .markup = false};
        // The layout box is twice the size each way, so 24 gives 48 by 48 about the centre, which
        // may reach past the bounds.
        const Rect box = Rect::Around(Bounds().Centre(), Vec2(2 * size));
        list.Text(drawn.LayOut(Service<Fonts>(), glyph, style, Vec2(2 * size)), box.min, color);
    });
}

void Icon::Load(SceneFields& fields) {
    const DataNode& name = fields.TakeRequired("name");
    if (!Show(name.Text())) name.Fail("unknown icon '" + name.Text() + "'");
    fields.Read("color", color);
    fields.Read("size", size);
}

}  // namespace engine
