#pragma once

#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Control;
class DataNode;
class UiElement;

inline constexpr float kUnbounded = std::numeric_limits<float>::infinity();

/// Distances from the four sides. Written as one number, [horizontal, vertical] or [left, top, right,
/// bottom].
struct Insets {
    Vec2 Total() const { return low + high; }
    Rect Inside(const Rect& rect) const { return {rect.min + low, rect.max - high}; }

    Vec2 low{0};   ///< Left and bottom.
    Vec2 high{0};  ///< Right and top.
};

void Decode(const DataNode& node, Insets& out);

/// How strongly a widget shows each state of its control, from 0 to 1.
struct Emphasis {
    bool operator==(const Emphasis&) const = default;

    float hover = 0;
    float press = 0;
    float disabled = 0;
};

/// An object's rectangle in the interface, in canvas units with y up. The object's local scale and its
/// rotation about z apply around the pivot, to the widget and all below it. By default it fills its parent.
///
/// Fields: those below, where `anchor` may set the anchors and the pivot by a word such as top-left, centre
/// or stretch-top; `margin` may set position and size along the stretched axes; `fit` is width, height or
/// both.
class Widget final : public Component {
public:
    /// The size that it takes unless stretched. Wrapping text asks for no more width than `room`.
    Vec2 PreferredSize(float room = kUnbounded) const;
    /// Where the anchors put it inside the parent's rectangle.
    Rect AnchoredIn(const Rect& parent) const;

    /// As last laid out, with the pivot at (0, 0).
    const Rect& LocalRect() const { return rect; }
    /// Between that space and the window's pixels.
    Vec2 ToScreen(Vec2 point) const { return toScreen * Vec3(point, 1); }
    Vec2 FromScreen(Vec2 pixel) const { return glm::inverse(toScreen) * Vec3(pixel, 1); }
    Vec2 ScreenCentre() const { return ToScreen(rect.Centre()); }

    /// The control that takes pointers for this widget, or null.
    Control* GetControl() const;

    Vec2 anchorMin{0};  ///< Fractions of the parent.
    Vec2 anchorMax{1};
    Vec2 pivot{0.5f};  ///< Fractions of itself.
    Vec2 position{0};  ///< Of the pivot, from its anchor.
    Vec2 size{0};      ///< Beyond the span of the anchors.

    glm::bvec2 fit{false};     ///< Grows from `size` to hold its content.
    Vec2 maxSize{kUnbounded};  ///< Limits that growth.
    float flex = 0;            ///< Its share of the spare length of a row or column.
    bool floating = false;     ///< Keeps to its anchors inside a row, column or grid.

    Vec2 offset{0};       ///< Shifts it after layout, for animation.
    float opacity = 1;    ///< Of it and all below it. At 0 it takes no input either.
    bool clips = false;   ///< Cuts off whatever reaches outside it.
    bool blocks = false;  ///< Keeps pointers from what lies behind, as a control does.
    Emphasis emphasis;

    /// Sets the position and size along the stretched axes so that it keeps that far inside its anchors.
    void ApplyMargin(const Insets& margin);

private:
    friend class UiElement;
    friend class UiLayout;

    void Load(SceneFields& fields) override;

    std::vector<Ref<UiElement>> elements;
    Rect rect;
    glm::mat3 toScreen{1};
};

}  // namespace engine
