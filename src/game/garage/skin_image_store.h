#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "game/data/car_skin_data.h"

// The pictures that players put on their cars, and the avatar: one PNG file for each save name
// (`DecalSaveName`, `LiverySaveName`, `kAvatarSaveName`). A decal also has a copy in the preferences, which
// painting starts from. Trouble with a file is logged, never thrown.
namespace game::Helper {

inline constexpr int kSkinImageSize = 1024;
inline constexpr const char* kAvatarSaveName = "player_photo";

/// What an `Image` shows. Nothing is packed into atlases, so a sprite is always a whole texture.
using Sprite = engine::TexturePtr;
inline Sprite SpriteFromTexture(engine::TexturePtr texture) { return texture; }
inline engine::TexturePtr TextureFromSprite(Sprite sprite) { return sprite; }

/// The blank decal.
engine::TexturePtr GetTempSkinTexture();
/// Gives a blank preference copy to each of the car's decal slots that has none.
void GenerateFirstTimeSkinTexture(const std::string& carName);

/// Decodes the file afresh. Null when there is none, or it is damaged.
engine::TexturePtr LoadSkinTexture(const std::string& saveName);
/// A decal or livery slot of the car `saveName`; for any other `subIndex`, the picture `saveName` itself.
Sprite LoadSingleSkinSprite(const std::string& saveName, int subIndex, int slotIndex);
/// The decals of the car `saveName` for `SKIN_DECAL_SLOT`, else its liveries.
std::array<Sprite, kImageSlotCount> LoadAllSkinSprite(const std::string& saveName, int subIndex);

/// Writes a painted decal as its preference copy and its file, with alpha. False, logged, when the file
/// cannot be written: the painting is then kept in memory, the car is shown it for the rest of the run, and
/// each later load of the slot tries to write the file again.
bool StoreDecal(const std::string& saveName, const engine::Pixmap& picture);
/// Whether a decal is held in memory only, its file not yet written.
bool IsDecalUnstored(const std::string& saveName);

/// Removes the file, and a decal held in memory only, but not a decal's preference copy.
void DeleteSkinImage(const std::string& saveName);

/// Hears whether a transfer succeeded. One transfer runs at a time: a second ends without a call.
using TransferCallback = std::function<void(bool)>;

/// What an imported picture is to become.
enum class ImportKind {
    PICTURE,  ///< A livery or the avatar: a file alone.
    DECAL,    ///< A decal, which painting goes on from: the file and the preference copy.
};

/// Lets the player pick a picture, and stores it stretched to that size, without alpha. A failure leaves the
/// file, and a decal's copy, as they were.
engine::Routine ImportSkinImage(std::string saveName, int resX, int resY, TransferCallback callback,
                                ImportKind kind = ImportKind::PICTURE);
/// Hands the file to the share sheet.
engine::Routine ExportSkinImage(std::string saveName, TransferCallback callback);

}  // namespace game::Helper
