/*
 * Tests how secrets are sealed in files and shared between those files and a keyring. Open() goes
 * through the public factory, while RunWith() builds a SecretStore around a fake keyring whose
 * answers are chosen. Each call to either stands for a new run of the program over the same
 * folder, and the fake keyring's entries also outlast the runs.
 */
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "platform/storage/open_protected_storage.h"
#include "platform/storage/secret_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using Outcome = Keyring::Outcome;
using Entries = std::map<std::string, std::string>;

/// Stands in for the user's own keyring. What it leaves unanswered it stores all the same.
struct FaultyKeyring : Keyring {
    FaultyKeyring(Entries& entries, Outcome outcome) : entries(entries), outcome(outcome) {}

    // A missing entry and a keyring that does not work look the same to the caller: both give
    // nothing.
    std::optional<std::string> Find(const std::string& name) override {
        return outcome == Outcome::Done && entries.contains(name) ? std::optional(entries[name])
                                                                  : std::nullopt;
    }
    Outcome Store(const std::string& name, const std::string& secret) override {
        if (outcome != Outcome::Refused) entries[name] = secret;
        return outcome;
    }
    // Unlike Store, this leaves the entry in place when unanswered, so an old secret can outlive
    // its deletion and has to be erased later.
    Outcome Erase(const std::string& name) override {
        if (outcome == Outcome::Done) entries.erase(name);
        return outcome;
    }

    // A reference to the fixture's map, because the keyring object itself is destroyed with each
    // run.
    Entries& entries;
    Outcome outcome;
};

struct ProtectedStorageTest : Test {
    auto Open(std::string server = "one") const {
        return OpenProtectedStorage({folder.Path(), std::move(server)});
    }
    SecretStore RunWith(Outcome keyring) {
        return {SealedFiles(folder / "secrets", "one"), std::make_unique<FaultyKeyring>(entries, keyring)};
    }
    // The folder must exist, or the iterator throws. The order of entries is unspecified, so
    // Files()[0] is used where there is one file.
    std::vector<fs::path> Files() const { return {fs::directory_iterator(folder / "secrets"), {}}; }

    test::TempDir folder;
    test::LogCapture log;
    Entries entries;
};

TEST_F(ProtectedStorageTest, SealsASecretForOneServerUntilItIsDeleted) {
    // The length is given because the text holds a zero byte: 11 letters and spaces, then \0 and
    // \xff, make 13.
    const std::string secret("open sesame\0\xff", 13);
    // A name with a path in it must not lead out of the folder; the single file is looked for
    // inside "secrets".
    Open()->Write("../name", secret);
    ASSERT_THAT(Files(), SizeIs(1));
    EXPECT_THAT(engine::ReadFile(Files()[0]), Optional(Not(HasSubstr("sesame"))));
    EXPECT_EQ(fs::status(Files()[0]).permissions(), FileSystem::kOwnerOnly);

    EXPECT_EQ(Open("two")->Read("../name"), std::nullopt);
    // Deleting under another server's name must leave this one's secret alone, as the next read
    // shows.
    Open("two")->Delete("../name");
    const auto storage = Open();
    EXPECT_EQ(storage->Read("../name"), secret);
    storage->Delete("../name");
    EXPECT_EQ(storage->Read("../name"), std::nullopt);
    EXPECT_THAT(Files(), IsEmpty());
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(ProtectedStorageTest, RefusesADamagedFileAndOneOfAnotherServer) {
    Open("two")->Write("name", "theirs");
    const std::string foreign = engine::ReadFile(Files()[0]).value();
    Open("two")->Delete("name");
    Open()->Write("name", "ours");
    const std::string good = engine::ReadFile(Files()[0]).value();

    // Bytes sealed for another server, an empty file, a shortened one and one with a byte too many
    // must all be refused in the same way.
    for (const std::string& bytes : {foreign, std::string(), good.substr(0, 30), good + "x"}) {
        folder.Write(Files()[0], bytes);
        EXPECT_EQ(Open()->Read("name"), std::nullopt);
        EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("damaged")));
    }
    // A damaged file does not stand in the way of a new secret.
    Open()->Write("name", "new");
    EXPECT_EQ(Open()->Read("name"), "new");
}

TEST_F(ProtectedStorageTest, ASecretThatCannotBeKeptHoldsForTheRun) {
    // A plain file takes the place of the folder, so nothing can be stored in it.
    folder.Write("secrets", "in the way");
    const auto storage = Open();
    storage->Write("name", "sesame");
    EXPECT_EQ(storage->Read("name"), "sesame");
    // The log must tell of the trouble without giving away the secret.
    EXPECT_THAT(log.Take(), AllOf(Contains(HasSubstr("this run only")), Each(Not(HasSubstr("sesame")))));
}

TEST_F(ProtectedStorageTest, TheLatestChangeWinsAsTheKeyringComesAndGoes) {
    constexpr Outcome kStates[] = {Outcome::Done, Outcome::Refused, Outcome::Unanswered};
    // Covers all nine pairs of keyring states. With Done and then Refused, for instance, the
    // keyring still holds "old" while "new" has to be kept elsewhere, and the last run must prefer
    // "new".
    for (const Outcome first : kStates) {
        for (const Outcome second : kStates) {
            SCOPED_TRACE(Message() << static_cast<int>(first) << " then " << static_cast<int>(second));
            RunWith(first).Write("changed", "old");
            RunWith(second).Write("changed", "new");
            RunWith(first).Write("deleted", "old");
            RunWith(second).Delete("deleted");

            SecretStore last = RunWith(Outcome::Done);
            EXPECT_EQ(last.Read("changed"), "new");
            EXPECT_EQ(last.Read("deleted"), std::nullopt);
            // The whole map is compared: the new secret has moved into the keyring, and a deletion
            // it did not carry out earlier has been made up for.
            EXPECT_EQ(entries, (Entries{{"changed", "new"}}));
            // A refusing keyring finds nothing, so any value read here would come from a file.
            EXPECT_EQ(RunWith(Outcome::Refused).Read("changed"), std::nullopt)
                << "a copy is left in the file";

            // Clears up for the next pair, which shares the folder and the entries.
            last.Delete("changed");
            EXPECT_THAT(Files(), IsEmpty());
        }
    }
}

}  // namespace
}  // namespace platform
