#include "engine/ui/graphics/label.h"

#include "engine/render/draw_list.h"
#include "engine/render/text/markup.h"
#include "engine/scene/loading/scene_fields.h"

namespace engine {

std::string Label::PlainText() const { return style.markup ? StripMarkup(text) : text; }

Vec2 Label::Measure(float room) const {
    const Fonts& fonts = Service<Fonts>();
    Vec2 extent = natural.LayOut(fonts, text, style, Vec2(kUnbounded)).extent;
    if (style.wrap && extent.x > room) extent = wrapped.LayOut(fonts, text, style, {room, kUnbounded}).extent;

    // A little extra, so that rounding never makes text wrap or shrink in a box of its own size.
    return glm::ceil(extent + 0.25f);
}

void Label::Draw(DrawList& list) const {
    if (text.empty() || Bounds().IsEmpty()) return;
    placed.Draw(list, Look{text, style, color, Bounds()}, [&] {
        list.Text(drawn.LayOut(Service<Fonts>(), text, style, Bounds().Size()), Bounds().min, color);
    });
}

void Label::Load(SceneFields& fields) {
    fields.Read("text", text);
    fields.Read("color", color);
    ReadTextStyle(fields, style);
}

}  // namespace engine
