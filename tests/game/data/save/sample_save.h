#pragma once

#include <filesystem>

#include "engine/core/files.h"
#include "game/data/record_json.h"

namespace test {

inline std::string ReadSaveFixture(const char* name) {
    // In a build tree the assets are a link into the sources.
    const auto project = canonical(engine::InstalledFilesDirectory() / "assets").parent_path();
    return engine::ReadFile(project / "tests/game/data/save" / name).value();
}

/// A save of version 0.4 with three cars and three tracks, written by an independent serialiser.
inline std::string SampleSaveBytes() { return ReadSaveFixture("sample-0.4.sav"); }

/// What that save holds.
inline game::AllGameData SampleSaveData() {
    const auto json = nlohmann::ordered_json::parse(ReadSaveFixture("sample-0.4.json"));
    const auto fill = [&]<class Record>(const char* name, game::RecordTable<Record>& table) {
        for (const auto& [key, record] : json.at(name).items()) {
            table.Add(key, nlohmann::json(record).template get<Record>());
        }
    };
    game::AllGameData data;
    nlohmann::json(json.at("playerData")).get_to(data.playerData);
    nlohmann::json(json.at("achievementData")).get_to(data.achievementData);
    fill("listSavedCarData", data.listSavedCarData);
    fill("listSavedCarSkinData", data.listSavedCarSkinData);
    fill("listSavedMapData", data.listSavedMapData);
    return data;
}

}  // namespace test
