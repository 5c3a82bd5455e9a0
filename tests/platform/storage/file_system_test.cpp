/*
 * Checks that file writes are all or nothing and that read errors are told apart from missing
 * files, using a file system that can be made to fail at a chosen call. TryToWrite makes one write
 * under the faults set beforehand, notes whether one was met and then clears them, so the checks
 * that follow read normally. The last test covers the lock on a data folder.
 */
#include "platform/storage/file_system.h"

#include <gmock/gmock.h>

#include "platform/storage/directory_lock.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::AnyOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr std::size_t kLimit = 100'000;

struct FileSystemTest : testing::Test {
    /// Whether it succeeded. The faults end with it.
    bool TryToWrite(std::string_view bytes) {
        bool succeeded = true;
        try {
            files.WriteWhole(path, bytes);
        } catch (const std::system_error& failure) {
            EXPECT_THAT(failure.what(), HasSubstr(folder.Path().string()));
            succeeded = false;
        }
        // Noted before Mend() ends the faults. The loop over failing calls stops on this value.
        metFault = files.HasFailed();
        files.Mend();
        return succeeded;
    }

    // Counts the entries beside the file, so a temporary file left behind shows up as a second
    // one.
    auto FileCount() const { return std::distance(fs::directory_iterator(path.parent_path()), {}); }

    test::TempDir folder;
    // Neither a nor b exists yet, so the first write has to create both.
    fs::path path = folder / "a/b/file";
    test::FaultyFileSystem files;
    bool metFault = true;
};

TEST_F(FileSystemTest, WritesInPiecesAndReadsBackWithinTheLimit) {
    const std::string bytes = std::string(40'000, '\0') + "end";
    // 40,003 bytes at no more than 999 a time take at least 41 writes.
    files.longestWrite = 999;
    files.WriteWhole(path, bytes);

    EXPECT_EQ(files.Read(path, bytes.size()), bytes);
    EXPECT_EQ(fs::status(path).permissions(), FileSystem::kOwnerOnly);
    // A file one byte over the limit is an error and is not cut short.
    EXPECT_THROW(files.Read(path, bytes.size() - 1), std::system_error);
}

TEST_F(FileSystemTest, OnlyAMissingFileReadsAsNothing) {
    files.WriteWhole(path, "old");
    for (const int call : {1, 2, 3}) {
        files.FailCall(call);
        EXPECT_THROW(files.Read(path, kLimit), std::system_error) << call;
    }
    EXPECT_THROW(files.Read(folder.Path(), kLimit), std::system_error);

    files.Remove(path);
    files.Remove(path);
    EXPECT_FALSE(files.Exists(path));
    EXPECT_EQ(files.Read(path, kLimit), std::nullopt);
}

TEST_F(FileSystemTest, AFailureOrAKillAtAnyCallLeavesOneWholeFile) {
    // Moves the fault one call further each round, until a write finishes without meeting it.
    // metFault starts as true so that the loop is entered.
    for (int call = 1; metFault; ++call) {
        for (const bool killed : {true, false}) {
            SCOPED_TRACE(testing::Message() << "call " << call << ", killed " << killed);
            files.WriteWhole(path, "old");
            // "newer" now takes at least three writes, so faults also fall between its pieces.
            files.longestWrite = 2;
            killed ? files.FailFromCall(call) : files.FailCall(call);

            const bool succeeded = TryToWrite("newer");
            // A write that reported failure may still have put the new file in place, so either
            // text will do, but no mixture. A reported success must be "newer".
            EXPECT_THAT(files.Read(path, kLimit), AnyOf("newer", succeeded ? "newer" : "old"));
            // After a kill the clean-up fails too, so a leftover is allowed. After a single
            // failure it is not.
            EXPECT_TRUE(killed || FileCount() == 1);
        }
    }
}

TEST_F(FileSystemTest, AFullDiskKeepsTheOldFile) {
    files.WriteWhole(path, "old");
    files.freeBytes = 4;
    EXPECT_FALSE(TryToWrite("newer"));
    EXPECT_EQ(files.Read(path, kLimit), "old");
    EXPECT_EQ(FileCount(), 1);
}

TEST(DirectoryLock, AdmitsOneGameAtATime) {
    const test::TempDir folder;
    const auto enter = [&] { const DirectoryLock lock(folder / "data"); };
    {
        const DirectoryLock first(folder / "data");
        // The second lock is refused within the same process as well, and at once, without waiting
        // for the first.
        EXPECT_THAT(enter, ThrowsMessage<std::runtime_error>(HasSubstr("already using")));
    }
    EXPECT_NO_THROW(enter());
}

}  // namespace
}  // namespace platform
