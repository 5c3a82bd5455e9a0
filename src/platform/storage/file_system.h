#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Files that must not be lost. Every failure throws a std::system_error that names the path.
class FileSystem {
public:
    using Path = std::filesystem::path;
    using Permissions = std::filesystem::perms;

    static constexpr Permissions kOwnerOnly = Permissions::owner_read | Permissions::owner_write;

    virtual ~FileSystem() = default;

    /// Empty only when there is no such file. A longer file fails with `std::errc::file_too_large`.
    std::optional<std::string> Read(const Path& path, std::size_t maxBytes);
    /// Makes the folders above the file too, and returns once all is on the disk. After a failure or a power
    /// cut the file is whole, with either its old bytes or the new ones. One writer at a time for each path.
    void WriteWhole(const Path& path, std::string_view bytes, Permissions permissions = kOwnerOnly);
    /// Replaces `to`, if there is one.
    void Rename(const Path& from, const Path& to);
    /// A missing file is no failure.
    void Remove(const Path& path);
    bool Exists(const Path& path);

protected:
    // One system call each, with its result and errno, so that a subclass can make any of them fail.
    virtual int SysOpen(const Path& path, int flags, mode_t mode);
    virtual ssize_t SysRead(int file, char* bytes, std::size_t count);
    virtual ssize_t SysWrite(int file, const char* bytes, std::size_t count);
    virtual int SysSync(int file);
    virtual int SysClose(int file);
    virtual int SysRename(const Path& from, const Path& to);
    virtual int SysUnlink(const Path& path);
    virtual int SysMakeDirectory(const Path& path);
    virtual int SysStat(const Path& path, struct stat& status);

private:
    class OpenFile;

    void WriteNew(const Path& path, std::string_view bytes, Permissions permissions);
    void MakeDirectories(const Path& path);
    void SyncDirectory(const Path& path);
};

}  // namespace platform
