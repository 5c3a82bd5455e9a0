#pragma once

#include <array>
#include <string>

#include "engine/ui/graphics/image.h"
#include "game/data/car_skin_data.h"
#include "game/prelude.h"

namespace game {

/// The skin editor's slot chooser: the shown car's ten decal or ten livery pictures as thumbnails, black for
/// an empty slot, with a mark on the one the car wears. Choosing a slot stores it at once, without a
/// purchase.
///
/// Fields: `skinChooserImgs`, the ten thumbnails; `skinChooserIndicatorObjs`, their marks. The thumbnails'
/// objects are the slot buttons.
class VinylChooser final : public Component {
public:
    /// For `SKIN_DECAL_SLOT` or `SKIN_LIVERY_SLOT`: shows that car's slots and stores, again, the one it
    /// wears. Nothing for a painting tool.
    void Initialize(const std::string& carName, int subIndex);
    void UpdateAllSkinSpriteImages();
    /// Chooses slot `tempSlotIndex`, with the click. When the store refuses, with its toast, the mark stays.
    void ActiveIndicator(int tempSlotIndex);
    /// Shows the marked slot again, on the car as on its thumbnail, as its picture is now.
    void UpdateSingleSkinSpriteImage();

    std::array<Ref<engine::Image>, kImageSlotCount> skinChooserImgs;
    std::array<Ref<SceneObject>, kImageSlotCount> skinChooserIndicatorObjs;
    int subIndex = SKIN_DECAL_SLOT;
    int slotIndex = 0;
    std::string carName;

private:
    void Load(SceneFields& fields) override;
    void OnFirstFrame() override;

    /// Puts the mark, and the garage's slot, on that slot.
    void Mark(int slot);
    void Show(int slot, engine::TexturePtr picture) const;
};

}  // namespace game
