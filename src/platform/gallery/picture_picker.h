#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "platform/gallery/gallery.h"
#include "platform/gallery/picture_files.h"

namespace platform {

/// Lets the player browse a folder and those below it for a picture. Tiles are made as they are scrolled
/// towards, so a folder of any size opens at once. It keeps Escape, which cancels, from the game behind it.
///
/// Fields: the labels `title`, `place`, `emptyText` and `cancelText`; the buttons `up` and `cancel`; the
/// objects `empty` and `shelf`; the prefabs `list`, which goes on the shelf, and `tile`.
class PicturePicker final : public engine::Component {
public:
    void Open(const std::filesystem::path& pictures, const PickerTexts& texts);

    bool IsAnswered() const { return isAnswered; }
    /// Empty unless a picture was chosen.
    const std::optional<std::filesystem::path>& Choice() const { return choice; }

private:
    struct Thumbnail {
        std::filesystem::path file;
        engine::Ref<engine::SceneObject> tile;
    };

    void Load(engine::SceneFields& fields) override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    void Enter(std::filesystem::path next);
    engine::Routine FillList();
    bool IsNearEndOfList() const;
    void AddTile(const FolderEntry& entry);
    engine::Routine LoadThumbnails();

    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> place;
    engine::Ref<engine::Label> emptyText;
    engine::Ref<engine::Label> cancelText;
    engine::Ref<engine::Button> up;
    engine::Ref<engine::Button> cancel;
    engine::Ref<engine::SceneObject> empty;
    engine::Ref<engine::SceneObject> shelf;
    engine::Prefab listPrefab;
    engine::Prefab tilePrefab;

    std::filesystem::path root;
    std::filesystem::path folder;
    engine::Ref<engine::SceneObject> list;
    std::deque<Thumbnail> wanted;
    bool isAnswered = false;
    std::optional<std::filesystem::path> choice;
};

}  // namespace platform
