#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "game/garage/paint/vorn_paintable.h"
#include "platform/painting/decal_stamp.h"
#include "platform/painting/paint_layers.h"

namespace game {

/// A texture of the painted mesh's material that the player paints on: while it is active, the material
/// shows the painting in the place of that texture. The painting is the decal of the slot that the
/// garage's edit copy names; it is kept only by `Save`, and dropped by `Disactive`.
///
/// Fields: `slot`, the material (the body's paint, 0, unless told); `property`, its texture ("_DecalTex");
/// `width` and `height` of the painting (1024 each); `color`, which tints the texture that painting starts
/// from (white).
class VornPaintableTexture final : public Component {
public:
    /// Starts a painting from the texture that the material shows, then loads the stored decal of the edit
    /// copy's slot over it. Nothing when already active, or when there is no such material.
    void Activate();
    /// Drops the painting and its steps, unsaved. The material keeps showing it until the look is put back.
    void Disactive();
    /// Puts the decal stored under that preference key over the whole painting, stretched to fit, and forgets
    /// the steps before it. A missing, empty or damaged copy starts the painting afresh from the slot's own
    /// picture file, tinted, or clear without one. Only while active.
    void Load(const std::string& name);
    void Load() { Load(saveName); }
    /// Stores the painting as the decal of the edit copy's slot: its file, and its preference copy.
    void Save();
    /// The same as `Save`: the name is the edit copy's.
    void Save(const std::string& /*ignored*/) { Save(); }
    /// The painting as it is now, to be stored later, as `Save` does, under the name that the edit copy
    /// gives now. The result needs neither this component nor the garage, and tells the player when the
    /// decal cannot be written. Doing nothing when not active.
    std::function<void()> Capture() const;

    /// A stamp in the painted mesh's space, and the same across the car when `mirrored`.
    void Stamp(const platform::DecalProjector& projector, const platform::DecalBrush& brush, bool mirrored);
    /// Shows a stamp where it would land, in the place of the last preview.
    void Preview(const platform::DecalProjector& projector, const platform::DecalBrush& brush, bool mirrored);
    void ClearPreview();
    bool Undo();
    bool Redo();

    bool IsActivated() const { return activated; }
    /// Null while not active.
    const platform::PaintLayers* Layers() const { return layers.get(); }
    VornPaintable* Paintable() const { return Object().Get<VornPaintable>(); }
    /// Null while not active.
    const platform::PaintSurface* Surface() const { return activated ? surface.get() : nullptr; }

    std::string saveName;  ///< The preference key of the decal being painted.
    bool activated = false;
    /// After every change to the painting.
    engine::Signal<> onModified;

private:
    void Load(SceneFields& fields) override;
    void OnLateFrame() override;
    void OnDisable() override { Disactive(); }

    engine::Material* TargetMaterial() const;
    platform::Stamp StampOf(const platform::DecalProjector& projector, const platform::DecalBrush& brush,
                            bool mirrored) const;
    static std::string EditedDecalName();

    int slot = 0;
    std::string property = "_DecalTex";
    int width = 1024;
    int height = 1024;
    Color color;

    std::unique_ptr<platform::PaintLayers> layers;
    std::shared_ptr<const platform::PaintSurface> surface;
};

}  // namespace game
