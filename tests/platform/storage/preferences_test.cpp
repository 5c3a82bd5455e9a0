/*
 * Exercises Preferences on real database files: values are set, the file is reopened, and what was
 * kept is compared. Between the two come a killed process, damaged bytes, a lock held by another
 * connection, a file size limit or a path that cannot be opened. The captured log shows which
 * troubles are reported, and how often.
 */
#include "platform/storage/preferences.h"

#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "engine/core/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// One repeated byte makes a torn value easy to detect, since a mixture of two versions equals
// neither. The tests compare such strings inside EXPECT_TRUE, which keeps a megabyte out of the
// failure message.
std::string Megabyte(int version) { return std::string(1 << 20, static_cast<char>(version)); }

class PreferencesTest : public testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "data/preferences.db";
    test::LogCapture log;
};

TEST_F(PreferencesTest, ValuesKeepTheirTypeAndBytesFromRunToRun) {
    // Run twice, on the object that made the changes and on one newly opened, so memory and file
    // must agree.
    const auto check = [](const Preferences& preferences) {
        EXPECT_EQ(preferences.GetInt("int"), -7);
        EXPECT_EQ(preferences.GetFloat("whole float"), 2.0f);
        EXPECT_EQ(preferences.GetString("bytes"), "12\0\xff"s);
        // A stored empty string is a value, not a missing key, so the fallback is not used.
        EXPECT_EQ(preferences.GetString("empty", "fallback"), "");
        EXPECT_TRUE(preferences.GetString("long") == Megabyte(0));
        EXPECT_FALSE(preferences.HasKey("deleted"));

        // Values are not converted between types: the int -7 read as a float gives the fallback 5.
        EXPECT_EQ(preferences.GetFloat("int", 5), 5);
        EXPECT_EQ(preferences.GetString("int", "fallback"), "fallback");
        for (const char* key : {"whole float", "bytes", "long", "deleted"})
            EXPECT_EQ(preferences.GetInt(key, 5), 5);
    };
    Preferences preferences(file);
    // All three start as long strings, so the later calls must replace a value of another type,
    // one of the same size, and delete one.
    for (const char* key : {"int", "long", "deleted"}) preferences.SetString(key, Megabyte(1));
    preferences.SetInt("int", -7);
    preferences.SetFloat("whole float", 2);
    preferences.SetString("bytes", "12\0\xff"s);
    preferences.SetString("empty", {});
    preferences.SetString("long", Megabyte(0));
    preferences.DeleteKey("deleted");

    check(preferences);
    check(Preferences(file));
    EXPECT_THAT(log.Take(), ElementsAre());
}

TEST_F(PreferencesTest, AKillLosesNothingThatWasSetAndTearsNothing) {
    for (int round = 0; round < 12; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences preferences(file);
            for (int version = preferences.GetInt("version") + 1;; ++version) {
                // The image goes first. A kill between the two calls therefore leaves the image
                // one version ahead, and not behind.
                preferences.SetString("image", Megabyte(version));
                preferences.SetInt("version", version);
                // Reported after both calls have returned, so a version read from the pipe is one
                // that must survive.
                if (write(progress[1], &version, sizeof version) < 0) _exit(1);
            }
        }
        // With this copy of the write end open, the reading loop after the kill would wait for
        // ever instead of meeting the end of the pipe.
        close(progress[1]);
        int confirmed = 0;
        const auto readProgress = [&] { return read(progress[0], &confirmed, sizeof confirmed) > 0; };
        // Waits for the first finished version, so the kill does not land before the child has
        // written anything.
        EXPECT_TRUE(readProgress());
        // The delay grows from 0 to 130 * 11 * 11 = 15,730 microseconds, which spreads the kills
        // over different moments of a write.
        std::this_thread::sleep_for(std::chrono::microseconds(130 * round * round));
        kill(child, SIGKILL);
        // Once the child is reaped, its file handles and locks are gone and the file can be opened
        // again.
        waitpid(child, nullptr, 0);
        while (readProgress()) continue;
        close(progress[0]);

        const Preferences preferences(file);
        const int version = preferences.GetInt("version");
        const std::string image = preferences.GetString("image");
        // The stored version may be ahead of the confirmed one, if the kill came after SetInt but
        // before the pipe was written.
        EXPECT_GE(version, confirmed);
        EXPECT_TRUE(image == Megabyte(version) || image == Megabyte(version + 1)) << "round " << round;
    }
    EXPECT_THAT(log.Take(), ElementsAre());
}

TEST_F(PreferencesTest, EachCorruptFileIsKeptAndANewOneBegun) {
    for (const int number : {1, 2}) {
        // Replaces the whole file, which in the second round is the working database begun in the
        // first.
        dir.Write(file, Megabyte(number));
        Preferences(file).SetInt("coins", number);
        // The number goes up for each file set aside, so the second does not overwrite the first.
        EXPECT_THAT(log.Take(), Contains(HasSubstr(".corrupt-" + std::to_string(number))));
        EXPECT_EQ(Preferences(file).GetInt("coins"), number);
    }
    EXPECT_TRUE(engine::ReadFile(file.string() + ".corrupt-1") == Megabyte(1));
    EXPECT_TRUE(engine::ReadFile(file.string() + ".corrupt-2") == Megabyte(2));
}

TEST_F(PreferencesTest, DamageToOneValueCostsOnlyThatValue) {
    {
        Preferences preferences(file);
        preferences.SetInt("coins", 9);
        preferences.SetString("sound", Megabyte('s'));
        preferences.SetString("damaged", Megabyte('d'));
    }
    std::string bytes = engine::ReadFile(file).value_or("");
    // Overwrites 10,000 bytes and keeps the size. The file holds about two megabytes, with "sound"
    // written before "damaged", so the three-quarter mark falls inside the second value.
    bytes.replace(bytes.size() * 3 / 4, 10'000, 10'000, '\xff');
    dir.Write(file, bytes);

    // This first opening meets the damage. The next one shows that the key is gone for good and
    // the others were kept.
    EXPECT_EQ(Preferences(file).GetString("damaged", "fallback"), "fallback");
    const Preferences preferences(file);
    EXPECT_FALSE(preferences.HasKey("damaged"));
    EXPECT_EQ(preferences.GetInt("coins"), 9);
    EXPECT_TRUE(preferences.GetString("sound") == Megabyte('s'));
    EXPECT_TRUE(engine::ReadFile(file.string() + ".corrupt-1") == bytes);
}

TEST_F(PreferencesTest, ChangesToALockedFileHoldAndAreWrittenLater) {
    {
        Preferences preferences(file);
        preferences.SetInt("old", 1);
        // Declared after preferences and so destroyed before it. The lock is thus released by the
        // time preferences closes, and the waiting changes can still reach the file.
        SQLite::Database other(file.string(), SQLite::OPEN_READWRITE);
        // Takes the write lock at once, where a plain BEGIN would wait for the first write.
        other.exec("BEGIN IMMEDIATE");
        for (const int volume : {1, 2, 3}) preferences.SetInt("volume", volume);
        preferences.DeleteKey("old");

        EXPECT_EQ(preferences.GetInt("volume"), 3);
        EXPECT_FALSE(preferences.HasKey("old"));
        // Three failed changes to "volume" make one log line, so there is one for each key and not
        // for each attempt.
        EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("volume"), HasSubstr("old")));
    }
    const Preferences preferences(file);
    EXPECT_EQ(preferences.GetInt("volume"), 3);
    EXPECT_FALSE(preferences.HasKey("old"));
}

TEST_F(PreferencesTest, AFullDiskKeepsTheOldValueThereAndTheNewOneInMemory) {
    Preferences(file).SetString("image", "old");
    const auto fillTheDisk = [&] {
        // By default this signal would end the process. Ignored, it lets the write past the limit
        // fail with an error, much as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // 100,000 bytes leave room for the small database but not for the 1,048,576 of the new
        // image.
        const rlimit limit{100'000, 100'000};
        setrlimit(RLIMIT_FSIZE, &limit);
        Preferences preferences(file);
        preferences.SetString("image", Megabyte(1));
        // Runs in the child process of EXPECT_EXIT, so the exit code has to carry the result. The
        // size limit ends with that process too.
        _exit(preferences.GetString("image") == Megabyte(1) && log.Take().size() == 1 ? 0 : 1);
    };
    EXPECT_EXIT(fillTheDisk(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Preferences(file).GetString("image"), "old");
}

TEST_F(PreferencesTest, WithoutAFileValuesHoldForTheRun) {
    // A regular file stands where the folder should be, so the database cannot be opened.
    Preferences preferences(dir.Write("not a folder", "") / "preferences.db");
    preferences.SetString("image", Megabyte(1));
    EXPECT_TRUE(preferences.GetString("image") == Megabyte(1));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("cannot open")));
}

}  // namespace
}  // namespace platform
