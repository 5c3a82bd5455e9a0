#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/ui/graphics/draw_cache.h"
#include "engine/ui/graphics/text_block.h"
#include "engine/ui/ui_element.h"

namespace engine {

/// Text that wraps or shrinks to stay inside its widget. It reads markup, so pass anything that a player or a
/// peer wrote through `EscapeMarkup`, or switch the style's `markup` off.
///
/// Fields: `text`, `color` and those of `ReadTextStyle`.
class Label final : public UiElement {
public:
    /// The text as a reader sees it, without markup.
    std::string PlainText() const;

    Vec2 Measure(float room) const override;
    void Draw(DrawList& list) const override;

    std::string text;
    Color color = kWhite;
    TextStyle style;

private:
    struct Look {
        bool operator==(const Look&) const = default;

        std::string text;
        TextStyle style;
        Color color;
        Rect bounds;
    };

    void Load(SceneFields& fields) override;

    mutable TextBlock natural;
    mutable TextBlock wrapped;
    mutable TextBlock drawn;
    mutable DrawCache<Look> placed;
};

}  // namespace engine
