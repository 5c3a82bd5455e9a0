/*
 * Reads, replaces, renames and removes files so that changes reach the disk, with each system call
 * behind a virtual Sys method. WriteWhole makes the folders, writes and syncs a temporary file,
 * renames it over the target and syncs the folder; that order keeps the target whole throughout.
 * OpenFile owns a descriptor for the length of a scope, and Fail turns errno into an exception.
 */
#include "platform/storage/file_system.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace platform {
namespace {

using Path = FileSystem::Path;

constexpr std::size_t kReadChunkBytes = 16384;

// The default argument reads errno at the call, before building the message can change it.
[[noreturn]] void Fail(std::string_view action, const Path& path, int error = errno) {
    throw std::system_error(error, std::generic_category(),
                            fmt::format("cannot {} {}", action, path.string()));
}

/// Repeats a call that a signal cut short.
auto Uninterrupted(const auto& call) {
    auto result = call();
    while (result < 0 && errno == EINTR) result = call();
    return result;
}

// A bare "save.dat" has no parent, so its folder is the current one.
Path FolderOf(const Path& path) { return path.has_parent_path() ? path.parent_path() : "."; }

}  // namespace

class FileSystem::OpenFile {
public:
    /// Leaves errno set when it fails.
    OpenFile(FileSystem& owner, const Path& path, int flags, mode_t mode = 0)
        : files(owner), number(Uninterrupted([&] { return owner.SysOpen(path, flags | O_CLOEXEC, mode); })) {}
    ~OpenFile() {
        if (IsOpen()) Close();
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool IsOpen() const { return number >= 0; }
    ssize_t Read(char* bytes, std::size_t count) {
        return Uninterrupted([&] { return files.SysRead(number, bytes, count); });
    }
    ssize_t Write(std::string_view bytes) {
        return Uninterrupted([&] { return files.SysWrite(number, bytes.data(), bytes.size()); });
    }
    bool Sync() {
        return Uninterrupted([&] { return files.SysSync(number); }) == 0;
    }
    // The number is cleared before closing, so the destructor cannot close it again even after a
    // failure. Closing is not repeated after a signal, because Linux has released the descriptor
    // by then.
    bool Close() { return files.SysClose(std::exchange(number, -1)) == 0; }

private:
    FileSystem& files;
    int number;
};

std::optional<std::string> FileSystem::Read(const Path& path, std::size_t maxBytes) {
    // Opening a named pipe would otherwise wait for a writer.
    OpenFile file(*this, path, O_RDONLY | O_NONBLOCK);
    if (!file.IsOpen()) {
        if (errno == ENOENT) return std::nullopt;
        Fail("open", path);
    }

    std::string bytes;
    std::array<char, kReadChunkBytes> chunk;
    // Zero means the end of the file and ends the loop; a negative count enters it and fails.
    while (const ssize_t count = file.Read(chunk.data(), chunk.size())) {
        if (count < 0) Fail("read", path);
        bytes.append(chunk.data(), count);
        // Checked after each chunk, so at most one chunk too many is held. With a limit of 20000,
        // a long regular file fails at 32768 bytes, after the second chunk; a file of exactly
        // 20000 passes.
        if (bytes.size() > maxBytes) Fail("read", path, EFBIG);
    }
    return bytes;
}

void FileSystem::WriteWhole(const Path& path, std::string_view bytes, Permissions permissions) {
    MakeDirectories(FolderOf(path));
    // Always the same name, so that what a crash leaves behind goes with the next write.
    const Path temporary = Path(path) += ".tmp";
    // WriteNew insists on creating the file, so a leftover would make it fail.
    if (SysUnlink(temporary) != 0 && errno != ENOENT) Fail("remove", temporary);
    try {
        WriteNew(temporary, bytes, permissions);
        Rename(temporary, path);
    } catch (...) {
        // The result is ignored so that the first error is the one thrown. After a completed
        // rename there is nothing left to remove.
        SysUnlink(temporary);
        throw;
    }
}

void FileSystem::Rename(const Path& from, const Path& to) {
    if (SysRename(from, to) != 0) {
        // Saved first, because formatting the action could change errno before Fail reads it.
        const int error = errno;
        Fail(fmt::format("rename {} to", from.string()), to, error);
    }
    // A rename survives a power cut only once the folder is synced, and a move between folders
    // changes both.
    SyncDirectory(FolderOf(to));
    if (FolderOf(from) != FolderOf(to)) SyncDirectory(FolderOf(from));
}

void FileSystem::Remove(const Path& path) {
    if (SysUnlink(path) == 0) {
        SyncDirectory(FolderOf(path));
    } else if (errno != ENOENT) {
        Fail("remove", path);
    }
}

bool FileSystem::Exists(const Path& path) {
    struct stat status {};
    if (SysStat(path, status) == 0) return true;
    // ENOTDIR means that a part of the path above is a file, so nothing can exist below it.
    if (errno != ENOENT && errno != ENOTDIR) Fail("look for", path);
    return false;
}

void FileSystem::WriteNew(const Path& path, std::string_view bytes, Permissions permissions) {
    OpenFile file(*this, path, O_WRONLY | O_CREAT | O_EXCL, static_cast<mode_t>(permissions));
    if (!file.IsOpen()) Fail("create", path);
    // A write may take only part: if 4096 of 10000 bytes go out, the loop continues with the other
    // 5904.
    while (!bytes.empty()) {
        const ssize_t count = file.Write(bytes);
        // A count of zero sets no errno, so it is reported as a full disk.
        if (count <= 0) Fail("write", path, count == 0 ? ENOSPC : errno);
        bytes.remove_prefix(count);
    }
    // Closing is checked too, since some file systems report a failed write only then.
    if (!file.Sync() || !file.Close()) Fail("write", path);
}

// Recurses upwards to the first folder that exists, then creates downwards, syncing each parent so
// that the new entry lasts.
void FileSystem::MakeDirectories(const Path& path) {
    if (Exists(path)) return;
    MakeDirectories(FolderOf(path));
    // Another process may create the folder after the check above, which is just as good.
    if (SysMakeDirectory(path) != 0 && errno != EEXIST) Fail("create", path);
    SyncDirectory(FolderOf(path));
}

void FileSystem::SyncDirectory(const Path& path) {
    OpenFile directory(*this, path, O_RDONLY | O_DIRECTORY);
    // Some network file systems cannot sync a folder, and say so with EINVAL.
    if (!directory.IsOpen() || (!directory.Sync() && errno != EINVAL)) Fail("sync", path);
}

int FileSystem::SysOpen(const Path& path, int flags, mode_t mode) { return open(path.c_str(), flags, mode); }

ssize_t FileSystem::SysRead(int file, char* bytes, std::size_t count) { return read(file, bytes, count); }

ssize_t FileSystem::SysWrite(int file, const char* bytes, std::size_t count) {
    return write(file, bytes, count);
}

int FileSystem::SysSync(int file) { return fsync(file); }

int FileSystem::SysClose(int file) { return close(file); }

int FileSystem::SysRename(const Path& from, const Path& to) { return std::rename(from.c_str(), to.c_str()); }

int FileSystem::SysUnlink(const Path& path) { return unlink(path.c_str()); }

int FileSystem::SysMakeDirectory(const Path& path) { return mkdir(path.c_str(), ACCESSPERMS); }

int FileSystem::SysStat(const Path& path, struct stat& status) { return stat(path.c_str(), &status); }

}  // namespace platform
