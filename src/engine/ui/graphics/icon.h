#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/ui/graphics/draw_cache.h"
#include "engine/ui/graphics/text_block.h"
#include "engine/ui/ui_element.h"

namespace engine {

/// A symbol of the icon font, centred in its widget.
///
/// Fields: `name` (such as "chevron-left"), `color`, `size`.
class Icon final : public UiElement {
public:
    /// False, changing nothing, when the font has no such icon.
    bool Show(std::string_view name);

    Vec2 Measure(float /*room*/) const override { return Vec2(size); }
    void Draw(DrawList& list) const override;

    Color color = kWhite;
    float size = 24;

private:
    struct Look {
        bool operator==(const Look&) const = default;

        std::string glyph;
        Color color;
        float size;
        Rect bounds;
    };

    void Load(SceneFields& fields) override;

    std::string glyph;
    mutable TextBlock drawn;
    mutable DrawCache<Look> placed;
};

}  // namespace engine
