#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/assets.h"
#include "game/data/save/save_folder.h"
#include "game/data/save/save_game_error.h"

namespace game {

/// Keeps the player's progress on the disk, builds fresh progress from the data assets, and merges old
/// progress into the assets of a newer version. Whatever it hands to `install` is complete and safe to use
/// (see `Repaired`). A fault of the disk is logged, never thrown; a faulty asset throws before anything is
/// installed or saved.
class SaveLoadManager {
public:
    using Install = std::function<void(AllGameData)>;

    /// `files` must outlive the manager.
    SaveLoadManager(platform::FileSystem& files, const std::filesystem::path& dataDirectory,
                    engine::Assets assets, std::string appVersion, Install install);

    /// The start-up step. The folder comes into being with the first save.
    void Initialize() { Load(); }
    /// Installs and saves the saved progress, else the previous save's, else fresh data.
    void Load();
    /// Returns once the data is on the disk. A failure leaves the old progress or the new.
    [[nodiscard]] bool Save(const AllGameData& dataToSave);
    /// Whether the last save failed, including those that the other operations make.
    bool IsBehind() const { return behind; }

    /// Installs and saves fresh data. The earlier progress is not kept to fall back on.
    void ResetGameData();
    /// Throws `SaveGameError` when the text is not a decimal number.
    bool IsVersionUpdate(std::string_view saveVersion) const;
    /// Installs and saves `datas`, merged into the assets when an older version wrote it. Throws as
    /// `IsVersionUpdate` does, before anything has changed.
    void CheckVersioning(AllGameData datas);

private:
    AllGameData FreshData() const;
    AllGameData UpToDate(AllGameData saved) const;
    void InstallAndSave(const AllGameData& data);

    SaveFolder folder;
    engine::Assets assets;
    std::string appVersion;
    Install install;
    bool behind = false;
};

}  // namespace game
