#pragma once

#include <vector>

#include "engine/core/hsv.h"
#include "engine/core/signal.h"
#include "engine/render/draw_list.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/draw_cache.h"

namespace engine {

class Image;
class Label;

/// The part of a colour picker that a finger drags across, the field or the hue bar. It draws the picture
/// that its picker gives it over its whole rectangle, and reports where the pointer is, in fractions of that
/// rectangle. It keeps every drag that starts on it, so that a list around it scrolls only from elsewhere.
///
/// Fields: `radius` of the picture's corners; `padding` between the edge and the picture, so that a thin bar
/// can still take a whole finger.
class PickerArea final : public Control {
public:
    void Draw(DrawList& list) const override;

    /// Row 0 is the top.
    TexturePtr picture;
    float radius = 0;
    Insets padding;
    /// While a pointer presses or drags; kept within 0..1.
    Signal<Vec2> onPick;

private:
    struct Look {
        bool operator==(const Look&) const = default;

        Rect bounds;
        const Texture* picture;
        std::uint64_t revision;
        float radius;
    };

    void Load(SceneFields& fields) override;
    /// The picture shows true colours: the picker's own emphasis dims it, and the ring shows the press.
    Emphasis WantedEmphasis() const override { return {}; }
    void OnPress(Vec2 pixel) override;
    void OnMove(Vec2 pixel, bool isDrag) override;
    void OnRelease(Vec2 pixel, bool isInside) override;
    bool WantsDrag(Vec2 /*travel*/) const override { return true; }
    void Pick(Vec2 pixel);

    bool following = false;  ///< The colour follows the pointer.
    mutable DrawCache<Look> drawn;
};

/// Picks a colour by dragging across a saturation and value field and a hue bar, or by tapping a swatch. The
/// player changes only red, green and blue: the alpha stays that of the last colour that code set. Colours
/// are held at the precision of eight hexadecimal digits, so a colour read back from RRGGBBAA text compares
/// equal to the one shown.
///
/// Fields: `color`, the start colour; `swatches`, a list of colours; `field`, the widget of the saturation
/// (across) and value (up) field, with its `ring`; `hueBar`, the widget of the hue bar (red at the top), with
/// its `hueHandle`; both have a PickerArea. `swatchGrid`, the widget that gets one copy of the `swatch`
/// prefab per swatch, named Swatch_0, Swatch_1 and so on, each with a Button and an Image and perhaps a child
/// `mark` shown while its colour is the current one; `preview`, an image that shows the colour; `hexLabel`,
/// which reads #RRGGBB.
///
/// The field's picture is drawn afresh only when the hue changes.
class ColorPicker final : public Control {
public:
    Color CurrentColor() const;
    /// Shows that colour; raises onColorChanged when it differs from the one shown.
    void SetCurrentColor(Color color);
    /// Whenever the colour changes, by the player or by code.
    Signal<Color> onColorChanged;

    /// The hue, saturation and value shown. They outlive a grey or black colour, so that the ring and the
    /// handle stay where the player left them.
    const Hsv& Shown() const { return shown; }
    /// The pixel of the field, or of the hue bar, that stands for a colour.
    Vec2 FieldPoint(float saturation, float value) const;
    Vec2 HueBarPoint(float hue) const;

private:
    void Load(SceneFields& fields) override;
    void OnEnable() override;
    void OnLateFrame() override;

    void MakeSwatches();
    /// From a pointer on the field or the hue bar, in fractions of that widget.
    void PickOnField(Vec2 fraction);
    void PickHue(Vec2 fraction);
    void PaintField() const;
    /// Shows `hsv` and makes its colour the current one.
    void Show(const Hsv& hsv);
    void Present();

    Color color{1, 1, 1, 1};
    Hsv shown;
    std::vector<Color> swatches;
    Prefab swatch;

    Ref<PickerArea> field;
    Ref<Widget> ring;
    Ref<PickerArea> hueBar;
    Ref<Widget> hueHandle;
    Ref<Widget> swatchGrid;
    Ref<Image> preview;
    Ref<Label> hexLabel;

    std::vector<Ref<SceneObject>> swatchObjects;
    float paintedHue = -1;  ///< Of the field's picture.
};

}  // namespace engine
