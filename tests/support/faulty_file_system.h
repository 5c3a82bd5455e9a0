#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/storage/file_system.h"

namespace test {

/// The real file system, with faults to order.
class FaultyFileSystem : public platform::FileSystem {
public:
    /// Fails the Nth system call from now, counted from 1, and no other.
    void FailCall(int number) { Arm(number, number); }
    /// Fails that call and all after it, which leaves the disk as a kill at that point would.
    void FailFromCall(int number) { Arm(number, INT32_MAX); }
    /// Ends every fault.
    void Mend() { *this = {}; }
    /// Whether the chosen call was reached. A loop over N ends when it was not.
    bool HasFailed() const { return firstFailure > 0 && calls >= firstFailure; }

    std::size_t freeBytes = SIZE_MAX;     ///< The disk is full once this many more are written.
    std::size_t longestWrite = SIZE_MAX;  ///< Longer writes are cut short.

protected:
    int SysOpen(const Path& path, int flags, mode_t mode) override {
        return Fails() ? -1 : FileSystem::SysOpen(path, flags, mode);
    }
    ssize_t SysRead(int file, char* bytes, std::size_t count) override {
        return Fails() ? -1 : FileSystem::SysRead(file, bytes, count);
    }
    ssize_t SysWrite(int file, const char* bytes, std::size_t count) override {
        if (Fails()) return -1;
        if (freeBytes == 0) {
            errno = ENOSPC;
            return -1;
        }
        count = std::min({count, freeBytes, longestWrite});
        freeBytes -= count;
        return FileSystem::SysWrite(file, bytes, count);
    }
    int SysSync(int file) override { return Fails() ? -1 : FileSystem::SysSync(file); }
    int SysClose(int file) override {
        // Even a close that fails frees the descriptor.
        const int result = FileSystem::SysClose(file);
        return Fails() ? -1 : result;
    }
    int SysRename(const Path& from, const Path& to) override {
        return Fails() ? -1 : FileSystem::SysRename(from, to);
    }
    int SysUnlink(const Path& path) override { return Fails() ? -1 : FileSystem::SysUnlink(path); }
    int SysMakeDirectory(const Path& path) override {
        return Fails() ? -1 : FileSystem::SysMakeDirectory(path);
    }
    int SysStat(const Path& path, struct stat& status) override {
        return Fails() ? -1 : FileSystem::SysStat(path, status);
    }

private:
    void Arm(int first, int last) {
        calls = 0;
        firstFailure = first;
        lastFailure = last;
    }

    bool Fails() {
        ++calls;
        if (calls < firstFailure || calls > lastFailure) return false;
        errno = EIO;
        return true;
    }

    int calls = 0;
    int firstFailure = 0;
    int lastFailure = 0;
};

}  // namespace test
