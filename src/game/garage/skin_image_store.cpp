/*
 * Reads, writes, imports and shares pictures by save name, and keeps the paintings whose files
 * could not be written. StoreDecal puts a failed painting in unstoredDecals; LoadSkinTexture looks
 * there first, tries the write again and shows the painting whatever comes of it. A finished
 * import and a delete take it out, since their result replaces it. Import and export both run as
 * work inside Transfer, which lets one through at a time, turns runtime errors into a false answer
 * and calls the callback last.
 */
#include "game/garage/skin_image_store.h"

#include <map>

#include "engine/core/image_file.h"
#include "engine/core/log.h"
#include "engine/core/scope_exit.h"
#include "engine/scene/world.h"
#include "game/shell/game_config.h"
#include "game/shell/text_manager.h"
#include "platform/gallery/gallery.h"
#include "platform/gallery/picture_files.h"
#include "platform/storage/base64.h"
#include "platform/storage/file_system.h"
#include "platform/storage/preferences.h"

namespace game::Helper {
namespace {

using engine::Texture;
using platform::FileSystem;

// Alpha 1 of 255: close to clear, but not zero.
constexpr engine::Pixel kBlankPixel{0, 0, 0, 1};
/// A stored picture becomes a texture as it is, so it must be one that any graphics card takes.
constexpr engine::PictureLimits kStoredLimits{.side = 2048};

bool isUploading = false;
/// Paid decals whose files could not be written, by save name.
std::map<std::string, engine::Pixmap, std::less<>> unstoredDecals;

template <class T>
T& Service() {
    return engine::World::Current()->services.Get<T>();
}

/// Car names come from save files and from peers, so one that would lead out of the folder throws.
std::filesystem::path FileOf(const std::string& saveName) {
    if (saveName.find('/') != std::string::npos || saveName.find('\0') != std::string::npos) {
        throw std::runtime_error("it is not a save name");
    }
    return Service<GameConfig>().dataDirectory / "Livery" / (saveName + ".png");
}

void LogFailure(std::string_view action, const std::string& saveName, const std::exception& error) {
    engine::LogWarning("Cannot {} the picture {:?}: {}", action, saveName, error.what());
}

Task<bool> Import(std::string saveName, int width, int height, ImportKind kind) {
    // Asked for first, so a name that FileOf refuses ends the import before the gallery opens.
    const std::filesystem::path file = FileOf(saveName);
    const platform::PickerTexts texts{Text("gallery_title"), Text("gallery_cancel"), Text("gallery_empty")};
    const auto picked = co_await Service<platform::Gallery>().PickPicture(texts);
    if (!picked) co_return false;

    // Reading, resizing and encoding run on a worker; the lambda holds its own copies, so it needs
    // nothing from this coroutine's frame.
    auto conversion = engine::World::Current()->workers.Run([source = *picked, width, height] {
        return EncodePng(Resized(platform::ReadPicture(source), width, height), engine::PngChannels::Rgb);
    });
    const std::string png = co_await engine::ResultOf(std::move(conversion));
    // The file goes before the preference copy, the reverse of StoreDecal: a write that throws
    // leaves the old copy in place.
    Service<FileSystem>().WriteWhole(file, png);
    // A painting still held for this name would otherwise be written over the imported file at the
    // next load.
    unstoredDecals.erase(saveName);
    // Painting starts from the copy, so without it the next painting of the slot would wipe the picture.
    if (kind == ImportKind::DECAL)
        Service<platform::Preferences>().SetString(saveName, platform::EncodeBase64(png));
    co_return true;
}

Task<bool> Export(std::string saveName) {
    const std::filesystem::path file = FileOf(saveName);
    if (!Service<FileSystem>().Exists(file)) co_return false;
    Service<platform::Gallery>().Share({file, "Zentrova", Text("message_share_export_skin")});
    co_return true;
}

Routine Transfer(std::string saveName, Task<bool> work, TransferCallback callback) {
    if (isUploading) co_return;
    bool succeeded = false;
    try {
        // Before the first wait, or two requests in one frame would both get through.
        isUploading = true;
        // Releases the flag however the block is left, by an exception too, and before the
        // callback below, which may therefore start another transfer.
        const engine::ScopeExit release([] { isUploading = false; });
        co_await NextFrame();
        succeeded = co_await work;
    } catch (const std::runtime_error& error) {
        LogFailure("transfer", saveName, error);
    }
    if (callback) callback(succeeded);
}

}  // namespace

engine::TexturePtr GetTempSkinTexture() {
    return std::make_shared<Texture>(engine::Pixmap(kSkinImageSize, kSkinImageSize, kBlankPixel),
                                     Texture::Filter::Bilinear);
}

void GenerateFirstTimeSkinTexture(const std::string& carName) {
    // Encoded once for the run, on the first call, and shared by later ones.
    static const std::string baseSkinString =
        platform::EncodeBase64(EncodePng(GetTempSkinTexture()->Pixels()));
    auto& preferences = Service<platform::Preferences>();
    for (int slot = 0; slot < kImageSlotCount; ++slot) {
        const std::string key = DecalSaveName(carName, slot);
        if (!preferences.HasKey(key)) preferences.SetString(key, baseSkinString);
    }
}

engine::TexturePtr LoadSkinTexture(const std::string& saveName) {
    if (const auto unstored = unstoredDecals.find(saveName); unstored != unstoredDecals.end()) {
        // A copy and not a reference, because StoreDecal erases this entry when the write
        // succeeds, and the texture is made from the picture afterwards.
        const engine::Pixmap picture = unstored->second;
        StoreDecal(saveName, picture);
        return std::make_shared<Texture>(picture, Texture::Filter::Bilinear);
    }
    try {
        const auto bytes = Service<FileSystem>().Read(FileOf(saveName), platform::kLargestPictureFile);
        if (!bytes) return nullptr;
        return std::make_shared<Texture>(DecodePicture(*bytes, kStoredLimits), Texture::Filter::Bilinear);
    } catch (const std::runtime_error& error) {
        LogFailure("load", saveName, error);
        return nullptr;
    }
}

Sprite LoadSingleSkinSprite(const std::string& saveName, int subIndex, int slotIndex) {
    if (subIndex == SKIN_DECAL_SLOT) return LoadSkinTexture(DecalSaveName(saveName, slotIndex));
    if (subIndex == SKIN_LIVERY_SLOT) return LoadSkinTexture(LiverySaveName(saveName, slotIndex));
    return LoadSkinTexture(saveName);
}

std::array<Sprite, kImageSlotCount> LoadAllSkinSprite(const std::string& saveName, int subIndex) {
    // Anything but the decal slot counts as livery here; passed on as it is, another subIndex
    // would load the picture saveName itself into each entry.
    const int kind = subIndex == SKIN_DECAL_SLOT ? SKIN_DECAL_SLOT : SKIN_LIVERY_SLOT;
    std::array<Sprite, kImageSlotCount> sprites;
    for (int slot = 0; slot < kImageSlotCount; ++slot)
        sprites[slot] = LoadSingleSkinSprite(saveName, kind, slot);
    return sprites;
}

bool StoreDecal(const std::string& saveName, const engine::Pixmap& picture) {
    try {
        const std::filesystem::path file = FileOf(saveName);
        const std::string png = EncodePng(picture, engine::PngChannels::Rgba);
        // The preferences hold a change for the run even when the disk refuses it, so the copy goes first.
        Service<platform::Preferences>().SetString(saveName, platform::EncodeBase64(png));
        Service<FileSystem>().WriteWhole(file, png);
        unstoredDecals.erase(saveName);
        return true;
    } catch (const std::runtime_error& error) {
        LogFailure("store", saveName, error);
        // A name with a slash can never become a file, so its painting is not kept for another
        // try. insert_or_assign lets a newer painting replace an older one that is still waiting.
        if (saveName.find('/') == std::string::npos) unstoredDecals.insert_or_assign(saveName, picture);
        return false;
    }
}

bool IsDecalUnstored(const std::string& saveName) { return unstoredDecals.contains(saveName); }

void DeleteSkinImage(const std::string& saveName) {
    // Dropped along with the file, or the next load would find the painting and write the file
    // again.
    unstoredDecals.erase(saveName);
    try {
        Service<FileSystem>().Remove(FileOf(saveName));
    } catch (const std::runtime_error& error) {
        LogFailure("delete", saveName, error);
    }
}

Routine ImportSkinImage(std::string saveName, int resX, int resY, TransferCallback callback,
                        ImportKind kind) {
    // Made in its own statement because the order in which arguments are evaluated is not fixed:
    // inside the call below, saveName could already have been moved from.
    Task<bool> work = Import(saveName, resX, resY, kind);
    return Transfer(std::move(saveName), std::move(work), std::move(callback));
}

Routine ExportSkinImage(std::string saveName, TransferCallback callback) {
    Task<bool> work = Export(saveName);
    return Transfer(std::move(saveName), std::move(work), std::move(callback));
}

}  // namespace game::Helper
