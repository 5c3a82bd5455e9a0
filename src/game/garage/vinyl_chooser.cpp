#include "game/garage/vinyl_chooser.h"

#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/controls/button.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/skin_image_store.h"
#include "game/shell/device_helpers.h"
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
    DataManager* data = DataManager::Instance();
    Mark(data ? data->GetTempCarSkinSlotData(subIndex) : 0);
    UpdateAllSkinSpriteImages();
    // The slot that the car wears is stored again, which tells a guest at once that choosing needs an
    // account.
    if (data) data->SetCarSkinTexture(carName, subIndex, slotIndex);
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

void VinylChooser::UpdateAllSkinSpriteImages() {
    const auto sprites = Helper::LoadAllSkinSprite(carName, subIndex);
    for (int slot = 0; slot < kImageSlotCount; ++slot) Show(slot, sprites[static_cast<std::size_t>(slot)]);
}

void VinylChooser::ActiveIndicator(int tempSlotIndex) {
    if (tempSlotIndex < 0 || tempSlotIndex >= kImageSlotCount) return;
    auto* data = DataManager::Instance();
    if (!data) return;
    // The store refuses, with its toast, without a connection or an account; the mark then stays on the slot
    // that the car wears, so that import, export and clear never act on a slot the player does not see.
    const bool isRefused = !Helper::CheckConnection() || !data->IsUserLogin();
    if (!isRefused) Mark(tempSlotIndex);
    data->SetCarSkinTexture(carName, subIndex, tempSlotIndex);
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

void VinylChooser::UpdateSingleSkinSpriteImage() {
    // The marked slot is the one the car wears, so it is shown again as it is now, with nothing to store.
    if (auto* data = DataManager::Instance(); data && data->garage) data->garage->ShowSlot(subIndex);
    Show(slotIndex, Helper::LoadSingleSkinSprite(carName, subIndex, slotIndex));
}

void VinylChooser::Mark(int slot) {
    slotIndex = slot;
    for (int each = 0; each < kImageSlotCount; ++each)
        skinChooserIndicatorObjs[static_cast<std::size_t>(each)]->SetActive(each == slotIndex);
    if (auto* garage = GarageManager::Instance()) garage->SetTempSlotIndex(slotIndex);
}

void VinylChooser::Show(int slot, engine::TexturePtr picture) const {
    engine::Image& thumbnail = *skinChooserImgs[static_cast<std::size_t>(slot)];
    thumbnail.color = picture ? engine::kWhite : engine::kBlack;
    thumbnail.texture = std::move(picture);
}

}  // namespace game
