#pragma once

#include <array>
#include <vector>

#include "engine/ui/graphics/image.h"
#include "game/garage/skin_image_store.h"
#include "game/prelude.h"

namespace game {

/// How the skin editor marks the tool, brush or mode in use, and the others: in the interface's one colour
/// for a selection, the cyan of the slot marks, the swatch rings and the values, rather than a green found
/// nowhere else.
inline constexpr Color kSelectedIcon = Color::FromRgba(0x18DCFFFF);
inline constexpr Color kPlainIcon = Color::FromRgba(0xF2F5FFFF);

/// The skin editor's brush palette: a button for each brush of the strip, tribal or logo set. Choosing one
/// marks it and gives its picture to the decal brush. While the palette is shown the shown car's decal can be
/// painted; hiding it drops what was not bought.
///
/// Fields: `childObjs`, the brush buttons; `vinylBrushImages`, their pictures, in the same order.
class VinylChanger final : public Component {
public:
    /// For a painting tool (`SKIN_STRIP` to `SKIN_LOGO`): starts painting the shown car, and shows that set
    /// with its first brush taken. Nothing for a slot chooser.
    void Initialize(int subIndex);
    /// Marks brush `i`, with the click.
    void SetColor(int i);

    std::vector<Ref<SceneObject>> childObjs;
    std::vector<Ref<engine::Image>> vinylBrushImages;
    std::vector<Helper::Sprite> vinylStripSprites, vinylTribalSprites, vinylStickerSprites;

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisable() override;

    void Mark(int i);
    /// Gives brush `i`'s picture to the decal brush.
    void TakeBrush(int i) const;
};

}  // namespace game
