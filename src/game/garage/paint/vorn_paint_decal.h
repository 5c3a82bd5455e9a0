#pragma once

#include <optional>

#include "engine/input/input_event.h"
#include "engine/ui/graphics/image.h"
#include "game/garage/paint/vorn_paintable_texture.h"
#include "platform/painting/decal_brush.h"

namespace game {

/// Repeats each stamp of the decal brush across the middle of the car while its object is active.
class VornPaintMirror final : public Component {};

/// The decal brush: while it is active, the player stamps decals onto the active paint texture where they
/// point. A mouse shows the stamp under it as it moves; a press shows it under the finger, and the stamp
/// lands where the finger lifts, if that is on the paint. A press that lands on the interface, such as the
/// touchpad that turns the camera, is the interface's.
///
/// Fields: `size`, metres across the picture at scale 1; `color`, `opacity`, `hardness`.
class VornPaintDecal final : public Component {
public:
    // The brush tools. Each plays the click.
    void FlipHorizontal();
    void FlipVertical();
    void IncrementOpacity(float delta);
    void IncrementAngle(float degrees);
    void MultiplyScale(float multiplier);
    void MultiplyHardness(float multiplier);
    void MultiplyScaleX(float multiplier);
    void MultiplyScaleY(float multiplier);
    void ResetBrush();
    /// The brush takes the picture that the image shows. No sound.
    void TextureFromSprite(const engine::Image& image);

    void SetColor(const Color& color) { brush.color = color; }
    const platform::DecalBrush& Brush() const { return brush; }

private:
    void Load(SceneFields& fields) override;
    void OnFrame() override;
    void OnDisable() override;

    void Handle(const engine::PointerEvent& event);
    /// Where a stamp at that pixel would land, on the active paint texture.
    std::optional<platform::DecalProjector> AimAt(engine::Vec2 pixel);
    VornPaintableTexture* Target();
    bool IsMirrored();
    void Click() const;
    void EndPreview();

    platform::DecalBrush brush;
    std::optional<engine::PointerId> finger;  ///< The pointer that is aiming.
    Ref<VornPaintableTexture> target;
    Ref<VornPaintableTexture> previewed;  ///< Where a preview shows.
    Ref<VornPaintMirror> mirror;
    bool hasLookedForMirror = false;
};

}  // namespace game
