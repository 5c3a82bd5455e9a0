/*
 * Chooses the progress that the game runs with and keeps the disk in step with it. A save that was
 * read passes through `UpToDate`, which merges it with the assets if its version is older and then
 * repairs it; without one, `FreshData` stands in. The result goes to `install` first and to the
 * folder second, so play can go on when the disk fails. `behind` remembers how the last attempt to
 * save ended.
 */
#include "game/data/save/save_load_manager.h"

#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "game/data/record_json.h"
#include "game/data/save/save_game_file.h"
#include "game/data/save/save_repair.h"
#include "game/shell/json_helper.h"

namespace game {
namespace {

// Updating to this one version gives every saved car its new drive settings.
constexpr std::string_view kRetunedVersion = "0.5";
constexpr float kRetunedMaxDriveSlip = 15;
constexpr float kRetunedForceCurveShape = 0.3f;

// Keys each record by its own name. A missing asset throws, and since fresh data is built before
// `install` is called, nothing has changed by then.
template <class Record>
RecordTable<Record> ReadTable(const engine::Assets& assets, std::string_view name) {
    const auto json = assets.Read(name);
    if (!json) throw std::runtime_error(fmt::format("the asset {} is missing", name));
    RecordTable<Record> table;
    for (const Record& record : JsonHelper::FromJson<Record>(*json)) table.Add(record.name, record);
    return table;
}

/// The records of `fresh`, each replaced by the saved one of its name.
template <class Record>
RecordTable<Record> Merged(const RecordTable<Record>& saved, const RecordTable<Record>& fresh) {
    // Records that only the save has are dropped: saved A and B with fresh B and C give the saved
    // B and the fresh C.
    RecordTable<Record> table;
    for (const auto& [name, record] : fresh) {
        const Record* kept = saved.Find(name);
        table.Add(name, kept ? *kept : record);
    }
    return table;
}

void Retune(RecordTable<CarData>& cars) {
    for (const auto& entry : cars) {
        CarData& car = cars.At(entry.first);
        car.maxDriveSlip = kRetunedMaxDriveSlip;
        car.forceCurveShape = kRetunedForceCurveShape;
    }
}

}  // namespace

SaveLoadManager::SaveLoadManager(platform::FileSystem& files, const std::filesystem::path& dataDirectory,
                                 engine::Assets assets, std::string appVersion, Install install)
    : folder(files, dataDirectory / "SaveData"),
      assets(std::move(assets)),
      appVersion(std::move(appVersion)),
      install(std::move(install)) {}

void SaveLoadManager::Load() {
    auto saved = folder.Read();
    const AllGameData data = saved ? UpToDate(std::move(*saved)) : FreshData();
    if (folder.MetDiskFault()) {
        // The save may be sound: it keeps its place for the next start until there is something to write.
        install(data);
    } else {
        InstallAndSave(data);
    }
}

// Catches `std::system_error` alone; any other exception passes through and leaves `behind` as it
// was.
bool SaveLoadManager::Save(const AllGameData& dataToSave) {
    try {
        folder.Write(dataToSave);
        behind = false;
    } catch (const std::system_error& error) {
        engine::LogError("Progress was not saved: {}", error.what());
        behind = true;
    }
    return !behind;
}

void SaveLoadManager::ResetGameData() {
    // Built before the history is forgotten, because a faulty asset throws here and the old saves
    // must survive that.
    const AllGameData fresh = FreshData();
    folder.ForgetHistory();
    InstallAndSave(fresh);
}

// Equal versions are no update. Either text can throw, the app's own included.
bool SaveLoadManager::IsVersionUpdate(std::string_view saveVersion) const {
    return ParseVersion(appVersion) > ParseVersion(saveVersion);
}

void SaveLoadManager::CheckVersioning(AllGameData datas) { InstallAndSave(UpToDate(std::move(datas))); }

// The player and the achievements keep the defaults of their types; only the version and the three
// tables are filled in.
AllGameData SaveLoadManager::FreshData() const {
    AllGameData data;
    data.playerData.version = appVersion;
    data.listSavedCarData = ReadTable<CarData>(assets, "Datas/CarData.json");
    data.listSavedCarSkinData = ReadTable<CarSkinData>(assets, "Datas/CarSkinData.json");
    data.listSavedMapData = ReadTable<MapData>(assets, "Datas/MapData.json");
    return data;
}

AllGameData SaveLoadManager::UpToDate(AllGameData saved) const {
    // Needed without an update too, since `Repaired` takes its replacements from it.
    const AllGameData fresh = FreshData();
    if (IsVersionUpdate(saved.playerData.version)) {
        // Stamping the new version keeps the next start from merging again. A save from an equal
        // or later version skips this block and keeps its own version text.
        saved.playerData.version = appVersion;
        // Must precede the merge: there the retuned saved cars win over the fresh ones, while cars
        // new in the assets keep their asset values. The version is compared as text, so "0.50"
        // would not match.
        if (appVersion == kRetunedVersion) Retune(saved.listSavedCarData);
        saved.listSavedCarData = Merged(saved.listSavedCarData, fresh.listSavedCarData);
        saved.listSavedCarSkinData = Merged(saved.listSavedCarSkinData, fresh.listSavedCarSkinData);
        saved.listSavedMapData = Merged(saved.listSavedMapData, fresh.listSavedMapData);
    }
    return Repaired(std::move(saved), fresh);
}

void SaveLoadManager::InstallAndSave(const AllGameData& data) {
    install(data);
    std::ignore = Save(data);  // `IsBehind` tells.
}

}  // namespace game
