/*
 * Browses the folders below a root and lets the player pick one picture. Open sets the texts,
 * connects the buttons and enters the root; Enter replaces the list and starts one routine that
 * adds tiles and two that load thumbnails. The first feeds the other two through the queue
 * `wanted`. Choosing a picture, cancelling and Escape all end in `isAnswered`, and `choice` tells
 * them apart.
 */
#include "platform/gallery/picture_picker.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/icon.h"
#include "engine/ui/graphics/image.h"

namespace platform {
namespace {

using engine::SceneObject;

constexpr glm::ivec2 kThumbnailSize{288, 180};
constexpr int kThumbnailsAtOnce = 2;
constexpr int kTilesPerFrame = 10;

template <class T>
T& PartOf(SceneObject& whole, std::string_view name) {
    const engine::Ref<SceneObject> part =
        whole.Search([name](SceneObject& object) { return object.Name() == name; });
    return *engine::Ref<T>(part->Get<T>());
}

}  // namespace

void PicturePicker::Load(engine::SceneFields& fields) {
    fields.RequireLink("title", title);
    fields.RequireLink("place", place);
    fields.RequireLink("emptyText", emptyText);
    fields.RequireLink("cancelText", cancelText);
    fields.RequireLink("up", up);
    fields.RequireLink("cancel", cancel);
    fields.RequireLink("empty", empty);
    fields.RequireLink("shelf", shelf);
    fields.RequireLink("list", listPrefab);
    fields.RequireLink("tile", tilePrefab);
}

void PicturePicker::Open(const std::filesystem::path& pictures, const PickerTexts& texts) {
    title->text = texts.title;
    emptyText->text = texts.empty;
    cancelText->text = texts.cancel;
    cancel->onClick.Connect(*this, [this] { isAnswered = true; });
    up->onClick.Connect(*this, [this] { Enter(folder.parent_path()); });
    // With a trailing slash the last part is empty, so /data/Pictures/ becomes /data/Pictures.
    // Otherwise the parent of a subfolder would not compare equal to the root, and `up` would lead
    // out of it.
    root = pictures.has_filename() ? pictures : pictures.parent_path();
    Enter(root);
}

void PicturePicker::OnEnable() { Service<engine::Input>().SetReserved(engine::Key::Escape, true); }

void PicturePicker::OnFrame() {
    if (Service<engine::Input>().WasReservedPressed(engine::Key::Escape)) isAnswered = true;
}

void PicturePicker::OnDisable() { Service<engine::Input>().SetReserved(engine::Key::Escape, false); }

// Takes the path by value, because a click on a folder passes one held by a tile of the list
// destroyed below.
void PicturePicker::Enter(std::filesystem::path next) {
    // These routines use the old list and its tiles, so they stop before it goes.
    StopAllRoutines();
    wanted.clear();
    folder = std::move(next);
    place->text = folder.lexically_relative(root.parent_path()).string();
    up->interactable = folder != root;
    empty->SetActive(false);
    if (list) list->Destroy();
    list = &GetWorld().loader.Instantiate(listPrefab, shelf.Get());

    StartRoutine(FillList());
    for (int i = 0; i < kThumbnailsAtOnce; ++i) StartRoutine(LoadThumbnails());
}

engine::Routine PicturePicker::FillList() {
    auto listing = GetWorld().workers.Run([path = folder] { return ListPictures(path); });
    const std::vector<FolderEntry> entries = co_await engine::ResultOf(std::move(listing));
    empty->SetActive(entries.empty());

    // The wait sits in the loop's last clause, so `continue` passes through it too. While the end
    // is near, 25 entries arrive as 10, 10 and 5 over three frames.
    for (auto entry = entries.begin(); entry != entries.end(); co_await engine::NextFrame()) {
        if (!IsNearEndOfList()) continue;
        for (int i = 0; i < kTilesPerFrame && entry != entries.end(); ++i) AddTile(*entry++);
    }
}

// True while less than about one more view is ready below the visible one. With a view 600 high at
// offset 0, tiles are added until the length passes 1200; scrolling to 300 moves that to 1500.
bool PicturePicker::IsNearEndOfList() const {
    const float viewHeight = list->Get<engine::Widget>()->LocalRect().Size().y;
    const float length = PartOf<engine::Widget>(*list, "tiles").LocalRect().Size().y;
    return length <= list->Get<engine::ScrollView>()->Offset() + 2 * viewHeight;
}

void PicturePicker::AddTile(const FolderEntry& entry) {
    SceneObject& tile =
        GetWorld().loader.Instantiate(tilePrefab, &PartOf<engine::Widget>(*list, "tiles").Object());
    PartOf<engine::Label>(tile, "file_name").text = entry.path.filename().string();
    PartOf<engine::Icon>(tile, entry.isFolder ? "folder" : "loading").Object().SetActive(true);
    tile.SetName(entry.path.filename().string());
    // The entry is copied, since the listing it comes from ends with FillList.
    tile.Get<engine::Button>()->onClick.Connect(*this, [this, entry] {
        if (entry.isFolder) return Enter(entry.path);
        choice = entry.path;
        isAnswered = true;
    });
    if (!entry.isFolder) wanted.push_back({entry.path, &tile});
}

engine::Routine PicturePicker::LoadThumbnails() {
    while (true) {
        while (wanted.empty()) co_await engine::NextFrame();
        // Taken off the queue before the wait below, so that the other loader cannot pick the same
        // picture.
        const Thumbnail next = std::move(wanted.front());
        wanted.pop_front();

        auto work = GetWorld().workers.Run(
            [file = next.file] { return ReadThumbnail(file, kThumbnailSize.x, kThumbnailSize.y); });
        // A picture that cannot be read costs only its own thumbnail: the tile shows another icon
        // and the loop goes on.
        try {
            engine::Pixmap pixels = co_await engine::ResultOf(std::move(work));
            auto& picture = PartOf<engine::Image>(*next.tile, "thumbnail");
            picture.texture = std::make_shared<engine::Texture>(std::move(pixels));
            picture.Object().SetActive(true);
        } catch (const std::runtime_error&) {
            PartOf<engine::Icon>(*next.tile, "unreadable").Object().SetActive(true);
        }
        PartOf<engine::Icon>(*next.tile, "loading").Object().SetActive(false);
    }
}

}  // namespace platform
