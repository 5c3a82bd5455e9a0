#include "game/garage/vinyl_chooser.h"

#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/controls/button.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/skin_image_store.h"
#include "game/shell/sound_manager.h"

namespace game {

void VinylChooser::Load(SceneFields& fields) {
    fields.RequireLink("skinChooserImgs", skinChooserImgs);
    fields.RequireLink("skinChooserIndicatorObjs", skinChooserIndicatorObjs);
}

void VinylChooser::OnFirstFrame() {
    for (int slot = 0; slot < kImageSlotCount; ++slot) {
        if (auto* button = skinChooserImgs[static_cast<std::size_t>(slot)]->Object().Get<engine::Button>())
            button->onClick.Connect(*this, [this, slot] { ActiveIndicator(slot); });
    }
}

void VinylChooser::Initialize(const std::string& name, int index) {
    if (index != SKIN_DECAL_SLOT && index != SKIN_LIVERY_SLOT) return;
    subIndex = index;
    carName = name;
    const DataManager* data = DataManager::Instance();
    slotIndex = data ? data->GetTempCarSkinSlotData(subIndex) : 0;
    UpdateAllSkinSpriteImages();
    ActiveIndicator(slotIndex);
}

void VinylChooser::UpdateAllSkinSpriteImages() {
    const auto sprites = Helper::LoadAllSkinSprite(carName, subIndex);
    for (int slot = 0; slot < kImageSlotCount; ++slot) Show(slot, sprites[static_cast<std::size_t>(slot)]);
}

void VinylChooser::ActiveIndicator(int tempSlotIndex) {
    if (tempSlotIndex < 0 || tempSlotIndex >= kImageSlotCount) return;
    slotIndex = tempSlotIndex;
    for (int slot = 0; slot < kImageSlotCount; ++slot)
        skinChooserIndicatorObjs[static_cast<std::size_t>(slot)]->SetActive(slot == slotIndex);
    if (auto* garage = GarageManager::Instance()) garage->SetTempSlotIndex(slotIndex);
    if (auto* data = DataManager::Instance()) data->SetCarSkinTexture(carName, subIndex, slotIndex);
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

void VinylChooser::UpdateSingleSkinSpriteImage() {
    if (auto* data = DataManager::Instance()) data->SetCarSkinTexture(carName, subIndex, slotIndex);
    Show(slotIndex, Helper::LoadSingleSkinSprite(carName, subIndex, slotIndex));
}

void VinylChooser::Show(int slot, engine::TexturePtr picture) const {
    engine::Image& thumbnail = *skinChooserImgs[static_cast<std::size_t>(slot)];
    thumbnail.color = picture ? engine::kWhite : engine::kBlack;
    thumbnail.texture = std::move(picture);
}

}  // namespace game
