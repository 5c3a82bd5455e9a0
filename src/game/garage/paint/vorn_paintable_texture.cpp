/*
 * Runs one painting from its start until it is dropped. Activate builds the layers from the
 * material's texture, puts their shown texture on the material and then loads the stored decal
 * over them. Stamps, undo and redo change the layers and emit onModified, while previews do not
 * emit it; the late frame then publishes the result. Stamping, previewing and undoing do nothing
 * without layers. Saving goes through Capture, which separates taking the pixels from writing
 * them.
 */
#include "game/garage/paint/vorn_paintable_texture.h"

#include "engine/core/image_file.h"
#include "engine/core/log.h"
#include "engine/scene/loading/scene_fields.h"
#include "game/data/data_manager.h"
#include "game/garage/skin_image_store.h"
#include "game/shell/message_manager.h"
#include "game/shell/sound_manager.h"
#include "platform/storage/base64.h"
#include "platform/storage/preferences.h"

namespace game {
namespace {

/// A stored decal is decoded whole, so one that claims to be huge is refused before it is.
constexpr engine::PictureLimits kDecalLimits{.side = 4096, .pixels = 4096 * 4096};

/// The texture that painting starts from, tinted; clear when there is none.
engine::Pixmap StartOf(const engine::TexturePtr& texture, const Color& tint, int width, int height) {
    if (!texture || texture->Pixels().pixels.empty()) return engine::Pixmap(width, height);
    engine::Pixmap start = texture->Pixels().width == width && texture->Pixels().height == height
                               ? texture->Pixels()
                               : engine::Resized(texture->Pixels(), width, height);
    // The tint's channels run from 0 to 1, so all ones is white and leaves the pixels as they are.
    // Otherwise the channels multiply: a red of 204 under a tint of 0.5 gives 0.8 * 0.5 = 0.4.
    if (tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1) return start;
    for (engine::Pixel& pixel : start.pixels) {
        pixel = engine::ToPixel({pixel.r / 255.0f * tint.r, pixel.g / 255.0f * tint.g,
                                 pixel.b / 255.0f * tint.b, pixel.a / 255.0f * tint.a});
    }
    return start;
}

}  // namespace

void VornPaintableTexture::Load(SceneFields& fields) {
    fields.Read("slot", slot);
    fields.Read("property", property);
    fields.Read("width", width);
    fields.Read("height", height);
    fields.Read("color", color);
    if (width < 1 || height < 1 || width > 4096 || height > 4096)
        fields.Node().Fail("width and height must be between 1 and 4096");
}

std::string VornPaintableTexture::EditedDecalName() {
    const DataManager* data = DataManager::Instance();
    if (!data) return "";
    const CarSkinData skin = data->GetTempCarSkinData();
    // An empty name means that there is no decal to work on: Activate then skips the load, and
    // Capture returns a function that does nothing.
    return skin.name.empty() ? "" : DecalSaveName(skin.name, skin.vinylSlotIndex);
}

engine::Material* VornPaintableTexture::TargetMaterial() const {
    const VornPaintable* paintable = Paintable();
    engine::MeshRenderer* renderer = paintable ? paintable->Renderer() : nullptr;
    if (!renderer || slot < 0 || slot >= static_cast<int>(renderer->materials.size())) return nullptr;
    return renderer->materials[slot].get();
}

void VornPaintableTexture::Activate() {
    if (activated) return;
    saveName = EditedDecalName();

    engine::Material* material = TargetMaterial();
    if (!material) return;
    surface = Paintable()->Surface(width, height);
    if (!surface) return;
    // The starting picture is read from the material before the next statement puts the painting
    // in its place; the other way round, the painting would start from itself.
    layers = std::make_unique<platform::PaintLayers>(
        width, height, StartOf(material->Get<engine::TexturePtr>(property), color, width, height));
    material->Set(property, layers->Shown());

    // Set before the load, since Load(name) only notes the name until the component is activated.
    activated = true;
    if (!saveName.empty()) Load(saveName);
    onModified.Emit();
}

void VornPaintableTexture::Disactive() {
    if (!activated) return;
    layers.reset();
    activated = false;
}

void VornPaintableTexture::Load(const std::string& name) {
    saveName = name;
    if (!activated || !layers) return;
    // A slot without a copy, such as one that was cleared, starts again from its own picture, or clear when
    // it has none: what was painted for another slot must not carry over to it, nor its steps be undone here.
    const auto startAfresh = [&] {
        layers->Replace(StartOf(Helper::LoadSkinTexture(name), color, width, height));
    };
    const std::string text = Service<platform::Preferences>().GetString(name);
    try {
        if (text.empty()) {
            startAfresh();
        } else {
            const auto png = platform::DecodeBase64(text);
            // Thrown to reach the handler below, so that text which is not base64 starts afresh
            // just as an undecodable picture does.
            if (!png) throw std::runtime_error("it is not base64");
            layers->Replace(engine::DecodePicture(*png, kDecalLimits));
        }
    } catch (const std::runtime_error& error) {
        engine::LogWarning("The stored decal {:?} cannot be painted on: {}", name, error.what());
        startAfresh();
    }
    onModified.Emit();
}

std::function<void()> VornPaintableTexture::Capture() const {
    // The name comes from the edit copy at this moment, not from saveName, and is fixed in the
    // result along with the pixels; later changes to either do not reach it.
    const std::string name = EditedDecalName();
    if (!activated || !layers || name.empty()) return [] {};
    return [name, pixels = layers->Paint()] {
        if (Helper::StoreDecal(name, pixels)) return;
        Toast("message_failed_store_decal");
        if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Failure);
    };
}

void VornPaintableTexture::Save() { Capture()(); }

platform::Stamp VornPaintableTexture::StampOf(const platform::DecalProjector& projector,
                                              const platform::DecalBrush& brush, bool mirrored) const {
    platform::Stamp stamp;
    platform::DrawStamp(surface->Grid(), projector, brush, stamp);
    // Both sides go into one stamp, so that a single Apply or Preview covers them.
    if (mirrored) platform::DrawStamp(surface->Grid(), projector.MirroredX(), brush, stamp);
    return stamp;
}

void VornPaintableTexture::Stamp(const platform::DecalProjector& projector, const platform::DecalBrush& brush,
                                 bool mirrored) {
    // Layers exist only once Activate has got a surface, so this test also covers StampOf, which
    // needs the surface.
    if (!layers) return;
    layers->Apply(StampOf(projector, brush, mirrored));
    onModified.Emit();
}

void VornPaintableTexture::Preview(const platform::DecalProjector& projector,
                                   const platform::DecalBrush& brush, bool mirrored) {
    if (layers) layers->Preview(StampOf(projector, brush, mirrored));
}

void VornPaintableTexture::ClearPreview() {
    if (layers && layers->HasPreview()) layers->ClearPreview();
}

bool VornPaintableTexture::Undo() {
    const bool undone = layers && layers->Undo();
    if (undone) onModified.Emit();
    return undone;
}

bool VornPaintableTexture::Redo() {
    const bool redone = layers && layers->Redo();
    if (redone) onModified.Emit();
    return redone;
}

void VornPaintableTexture::OnLateFrame() {
    if (!layers) return;
    layers->Publish();
    // A look shown while painting, such as the decal just bought, would hide the painting from then on.
    if (engine::Material* material = TargetMaterial();
        material && material->Get<engine::TexturePtr>(property) != layers->Shown()) {
        // Reached only when another texture has taken the property, so an ordinary frame leaves
        // the material alone.
        material->Set(property, layers->Shown());
    }
}

}  // namespace game
