/*
 * Serves a plain folder as the player's gallery on a desktop. Picking shows a picker from a prefab
 * and waits frame by frame for its answer, while sharing copies the file under a free name and
 * passes the copy to the opener, if there is one.
 */
#include "platform/gallery/desktop_gallery.h"

#include <glib.h>

#include <array>

#include "engine/core/c_handle.h"
#include "engine/core/log.h"
#include "engine/core/scope_exit.h"
#include "engine/scene/world.h"
#include "platform/gallery/picture_files.h"
#include "platform/gallery/picture_picker.h"

namespace platform {

namespace fs = std::filesystem;

fs::path UserPicturesDirectory() {
    // GLib returns null when no such folder is configured, and owns the string otherwise.
    const char* configured = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    return configured ? fs::path(configured) : fs::path(g_get_home_dir()) / "Pictures";
}

void OpenWithDesktop(const fs::path& file) {
    std::string program = "xdg-open";
    std::string argument = fs::absolute(file);  // So that it cannot read as an option.
    std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    GError* error = nullptr;
    if (g_spawn_async(nullptr, arguments.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                      &error)) {
        return;
    }
    const engine::CHandle<GError, g_error_free> failure(error);
    engine::LogWarning("Cannot open {}: {}", argument, failure->message);
}

engine::Task<std::optional<fs::path>> DesktopGallery::PickPicture(PickerTexts texts) {
    const engine::SceneLoader& loader = engine::World::Current()->loader;
    const engine::Ref<PicturePicker> picker =
        loader.Instantiate(loader.ReadPrefab("gallery/picker")).Get<PicturePicker>();
    // Runs on every way out, also when the waiting routine is destroyed. The reference is checked
    // because the picker may have gone before, in which case the answer is none.
    const engine::ScopeExit close([picker] {
        if (PicturePicker* shown = picker.Get()) shown->Object().Destroy();
    });

    picker->Open(pictures, texts);
    while (picker && !picker->IsAnswered()) co_await engine::NextFrame();
    co_return picker ? picker->Choice() : std::nullopt;
}

void DesktopGallery::Share(const SharedFile& file) {
    const auto bytes = files.Read(file.path, kLargestPictureFile);
    if (!bytes) throw std::runtime_error("there is no file " + file.path.string());

    fs::path copy;
    // The empty path forces a first round, and then the number climbs past names already taken:
    // "Car 1.png", "Car 2.png".
    for (int number = 1; copy.empty() || files.Exists(copy); ++number) {
        copy = pictures / fmt::format("{} {}{}", file.subject, number, file.path.extension().string());
    }
    // Others may read the copy, as it is meant for other programs.
    files.WriteWhole(copy, *bytes, FileSystem::kOwnerOnly | fs::perms::group_read | fs::perms::others_read);
    if (open) open(copy);
}

}  // namespace platform
