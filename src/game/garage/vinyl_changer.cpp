/*
 * Fills one row of buttons with whichever brush set the chosen tool needs, and passes the picked
 * picture on to the decal brush. The three sets are built on creation, before `Initialize` picks
 * one of them. A brush is known by its index alone, which is the same in the set, the buttons and
 * the images. The picture handed to the decal is read back from the button's image, so the images
 * must be filled before a brush is taken.
 */
#include "game/garage/vinyl_changer.h"

#include "art/brushes/brushes.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/controls/button.h"
#include "game/data/data_manager.h"
#include "game/garage/paint/vorn_paint_decal.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

std::vector<Helper::Sprite> SpritesOf(art::BrushSet set) {
    std::vector<Helper::Sprite> sprites;
    // The pixmap is handed over by move, so it must not be read after its texture is made.
    for (engine::Pixmap& brush : art::BuildBrushes(set)) {
        sprites.push_back(
            std::make_shared<engine::Texture>(std::move(brush), engine::Texture::Filter::Mipmapped));
    }
    return sprites;
}

// Looked up at each call instead of being kept, because the shown car can change. Null without a
// data store, a car or a paint texture, so callers test it.
VornPaintableTexture* ShownPaintTexture() {
    const DataManager* data = DataManager::Instance();
    VehicleManager* rig = data ? data->GetCurrentVehicleManager() : nullptr;
    return rig ? rig->vornPaintableTexture.Get() : nullptr;
}

}  // namespace

void VinylChanger::Load(SceneFields& fields) {
    fields.RequireLink("childObjs", childObjs);
    fields.RequireLink("vinylBrushImages", vinylBrushImages);
    // `Initialize` checks its index against `childObjs` only and then uses it on both lists.
    if (childObjs.size() != vinylBrushImages.size())
        fields.Node().Fail("childObjs and vinylBrushImages must be as long as each other");
}

void VinylChanger::OnCreate() {
    vinylStripSprites = SpritesOf(art::BrushSet::Strip);
    vinylTribalSprites = SpritesOf(art::BrushSet::Tribal);
    vinylStickerSprites = SpritesOf(art::BrushSet::Logo);
}

void VinylChanger::OnFirstFrame() {
    for (std::size_t i = 0; i < childObjs.size(); ++i) {
        if (auto* button = childObjs[i]->Get<engine::Button>()) {
            button->onClick.Connect(*this, [this, i] {
                SetColor(static_cast<int>(i));
                TakeBrush(static_cast<int>(i));
            });
        }
    }
}

void VinylChanger::Initialize(int subIndex) {
    // Returns before painting starts, so a slot chooser's index leaves the texture and the buttons
    // as they were.
    if (subIndex > SKIN_LOGO || subIndex < SKIN_STRIP) return;
    if (VornPaintableTexture* texture = ShownPaintTexture()) texture->Activate();
    for (const Ref<SceneObject>& child : childObjs) child->SetActive(false);

    const std::vector<Helper::Sprite>& set = subIndex == SKIN_STRIP    ? vinylStripSprites
                                             : subIndex == SKIN_TRIBAL ? vinylTribalSprites
                                                                       : vinylStickerSprites;
    // Stops at the shorter of the two: with 10 buttons and 7 brushes the last 3 buttons stay
    // hidden, and brushes beyond the last button are not shown.
    for (std::size_t j = 0; j < set.size() && j < childObjs.size(); ++j) {
        vinylBrushImages[j]->texture = set[j];
        childObjs[j]->SetActive(true);
    }
    if (!set.empty()) {
        // `Mark` and not `SetColor`, so that opening a set makes no click.
        Mark(0);
        TakeBrush(0);
    }
}

void VinylChanger::SetColor(int i) {
    Mark(i);
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

void VinylChanger::Mark(int i) {
    for (std::size_t j = 0; j < vinylBrushImages.size(); ++j)
        vinylBrushImages[j]->color = static_cast<int>(j) == i ? kSelectedIcon : kPlainIcon;
}

void VinylChanger::TakeBrush(int i) const {
    // The test for a negative index must come before the cast, which would turn it into a huge
    // one.
    if (i < 0 || i >= static_cast<int>(vinylBrushImages.size())) return;
    if (auto* brush = Helper::FindTComponentInScene<VornPaintDecal>())
        brush->TextureFromSprite(*vinylBrushImages[static_cast<std::size_t>(i)]);
}

void VinylChanger::OnDisable() {
    if (VornPaintableTexture* texture = ShownPaintTexture()) texture->Disactive();
}

}  // namespace game
