/*
 * Keeps the current save and one older copy, so that a damaged file does not cost all progress.
 * `Read` tries the current file and then the previous one, and lists in `unreadable` those that
 * failed. `Write` moves these aside before it writes, and then stores the bytes last read or
 * written as the previous save. Those bytes are held in memory, in `lastGoodBytes`.
 */
#include "game/data/save/save_folder.h"

#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "game/data/save/save_game_file.h"

namespace game {
namespace {

constexpr std::string_view kSaveGameName = "qel_data.sav";
constexpr int kReadAttempts = 3;

std::filesystem::path AsidePath(std::filesystem::path path, int number) {
    // `+=` extends the file name without a separator, giving "qel_data.sav.unreadable-1".
    return path += fmt::format(".unreadable-{}", number);
}

}  // namespace

SaveFolder::SaveFolder(platform::FileSystem& files, const Path& folder)
    : files(files), current(folder / kSaveGameName), previous(Path(current) += ".previous") {}

std::optional<AllGameData> SaveFolder::Read() {
    unreadable.clear();
    metDiskFault = false;
    if (auto data = ReadOne(current)) return data;
    // A save that is simply gone was deleted to start again, unless the game stopped just after moving it.
    if (unreadable.empty() && !HasSetAside()) return std::nullopt;
    auto data = ReadOne(previous);
    engine::LogWarning("Going on from {}", data ? "the previous save" : "fresh data");
    return data;
}

void SaveFolder::Write(const AllGameData& data) {
    // Comes first, so that a failure to build the bytes leaves the files untouched.
    std::string bytes = WriteSaveGame(data);
    // A path is dropped only after it was set aside, so if that throws, the next `Write` tries it
    // again.
    for (; !unreadable.empty(); unreadable.pop_back()) SetAside(unreadable.back());
    if (previousMustGo) files.Remove(previous);
    previousMustGo = false;

    files.WriteWhole(current, bytes);
    // Done only once the new save is in place. Equal bytes are skipped, as they would replace the
    // older save with a copy of the current one.
    if (!lastGoodBytes.empty() && lastGoodBytes != bytes) KeepAsPrevious(lastGoodBytes);
    lastGoodBytes = std::move(bytes);
}

void SaveFolder::ForgetHistory() {
    // Without these bytes the next `Write` has nothing to keep as previous.
    lastGoodBytes.clear();
    previousMustGo = true;
}

std::optional<AllGameData> SaveFolder::ReadOne(const Path& path) {
    try {
        auto bytes = ReadPatiently(path);
        // A file that does not exist is not unreadable, so it is not listed.
        if (!bytes) return std::nullopt;
        AllGameData data = ReadSaveGame(*bytes);
        lastGoodBytes = std::move(*bytes);
        return data;
    } catch (const SaveGameError& error) {
        engine::LogError("The save {} is unreadable: {}", path.string(), error.what());
    } catch (const std::system_error& error) {
        engine::LogError("A save is unreadable: {}", error.what());
        // A file over the size limit is a matter of content, and reading it again would not help.
        // `|=` keeps a fault met with the first file while the second is read.
        metDiskFault |= error.code() != std::errc::file_too_large;
    }
    unreadable.push_back(path);
    return std::nullopt;
}

std::optional<std::string> SaveFolder::ReadPatiently(const Path& path) {
    for (int attempt = 1;; ++attempt) {
        try {
            return files.Read(path, kMaxSaveGameBytes);
        } catch (const std::system_error&) {
            if (attempt == kReadAttempts) throw;
        }
    }
}

bool SaveFolder::HasSetAside() {
    try {
        // Numbers are given from 1 upwards, so looking for the first is enough.
        return files.Exists(AsidePath(current, 1));
    } catch (const std::system_error&) {
        return true;  // In doubt, look for progress.
    }
}

void SaveFolder::SetAside(const Path& path) {
    // An earlier attempt may have moved the file and failed only to sync.
    if (!files.Exists(path)) return;
    // The first free number is used, so that a file kept earlier is not overwritten.
    int number = 1;
    while (files.Exists(AsidePath(path, number))) ++number;
    files.Rename(path, AsidePath(path, number));
    engine::LogWarning("The unreadable save is kept as {}", AsidePath(path, number).string());
}

void SaveFolder::KeepAsPrevious(const std::string& bytes) {
    // Not passed on, because the new save is already written and the caller would take the whole
    // `Write` for failed.
    try {
        files.WriteWhole(previous, bytes);
    } catch (const std::system_error& error) {
        engine::LogWarning("Progress is saved, but the save before it was not kept: {}", error.what());
    }
}

}  // namespace game
