/*
 * Tests the reader and writer of the binary save format, in both directions. Sound input comes
 * from the sample save and its JSON twin, while odd and bad streams are put together byte by byte
 * with `Bytes` and the helpers built on it. The tests expect `ReadSaveGame` either to return
 * complete data or to throw `SaveGameError`, whatever the bytes are. The last test chains reading,
 * repair and writing over randomly damaged copies of the sample.
 */
#include "game/data/save/save_game_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "game/data/save/nrbf_format.h"
#include "game/data/save/sample_save.h"
#include "game/data/save/save_repair.h"

namespace game {
namespace {

using enum nrbf::RecordType;
using nrbf::ArrayShape;
using nrbf::BinaryType;
using nrbf::PrimitiveType;

/// Spells out bytes by hand: a literal is a short text after its length, a `std::string` is more bytes, and
/// anything else is copied as it is.
template <class... Pieces>
std::string Bytes(const Pieces&... pieces) {
    std::string bytes;
    const auto append = [&]<class T>(const T& piece) {
        if constexpr (std::is_array_v<T>) {
            // The length takes a single byte, which holds for literals of up to 127 characters.
            // `sizeof` also counts the closing zero, hence the 1 taken off.
            bytes += static_cast<char>(sizeof piece - 1);
            bytes += piece;
        } else if constexpr (std::is_same_v<T, std::string>) {
            bytes += piece;
        } else {
            // The size of the argument's type decides how many bytes are written: an `int` gives
            // four, a `char` such as '\2' gives one. Changing a literal's type therefore changes
            // the stream.
            bytes.append(reinterpret_cast<const char*>(&piece), sizeof piece);
        }
    };
    (append(pieces), ...);
    return bytes;
}

/// A stream whose root is object 1.
template <class... Pieces>
std::string Stream(const Pieces&... pieces) {
    // After the header code come the root's id, the header's id and the format's version 1.0. The
    // library has id 2, to which the classes in the pieces refer.
    return Bytes(Header, 1, -1, 1, 0, Library, 2, "Any name", pieces..., End);
}

/// A stream whose root has one member, which the pieces give.
template <class Name, class... Pieces>
std::string RootWith(const Name& member, const Pieces&... pieces) {
    // The 2 after the member's name is the library's id. The pieces then have to supply exactly
    // one value.
    return Stream(ClassWithMembers, 1, "AllGameData", 1, member, 2, pieces...);
}

// A dictionary is stored as a system class, which carries no library id, so `pairs` follows its
// member name directly.
std::string TracksWith(const std::string& pairs) {
    return RootWith("listSavedMapData", SystemClassWithMembers, 3, "System.Collections.Generic.Dictionary`2",
                    1, "KeyValuePairs", pairs);
}

// The value is declared before the key, so callers must append them in that order.
std::string PairClass(int id) {
    return Bytes(SystemClassWithMembers, id, "System.Collections.Generic.KeyValuePair`2", 2, "value", "key");
}

// Replaces the first match. A text that does not occur makes `replace` throw, so a case cannot
// silently test the unchanged sample.
std::string Replaced(std::string bytes, std::string_view from, std::string_view to) {
    return bytes.replace(bytes.find(from), from.size(), to);
}

TEST(SaveGameFile, ReadsAndReproducesAnotherSerialisersSave) {
    EXPECT_EQ(ReadSaveGame(test::SampleSaveBytes()), test::SampleSaveData());
    // Bytes behind the end record are ignored, as when a shorter save has been written over a
    // longer one.
    EXPECT_EQ(ReadSaveGame(test::SampleSaveBytes() + "older bytes"), test::SampleSaveData());
    // A plain truth check keeps a failure from printing the binary contents.
    EXPECT_TRUE(WriteSaveGame(test::SampleSaveData()) == test::SampleSaveBytes());
}

TEST(SaveGameFile, RoundTripsEmptyTablesLongTextsAndKeysThatAreNotNames) {
    AllGameData data;
    // An empty dictionary leaves the pairs member out altogether.
    EXPECT_THAT(WriteSaveGame(data), testing::Not(testing::HasSubstr("KeyValuePairs")));
    EXPECT_EQ(ReadSaveGame(WriteSaveGame(data)), data);

    // With the two bytes of "é" the text is 130 bytes long, just past the 127 that a one-byte
    // length can express.
    data.playerData.name = std::string(128, 'n') + "é";
    // The keys differ from the names, and "b" is at once a name and a key. A reader that took the
    // key from the record's name would fail here.
    data.listSavedCarData.Add("a", {.name = "b"});
    data.listSavedCarData.Add("b", {.name = ""});
    EXPECT_EQ(ReadSaveGame(WriteSaveGame(data)), data);
}

TEST(SaveGameFile, TakesMembersByNameHoweverTheyAreWritten) {
    const auto primitive = BinaryType::Primitive;
    // The third stream holds several counts that must agree. The char array has 2 characters in 3
    // bytes, as "é" takes two. The string array's 303 elements are 2 nulls, "Kim" and 300 nulls.
    // The rectangular array has 1 x 2 elements, each dimension starting at 5. The name is then a
    // reference to object 6, the text inside that string array.
    const std::string players[] = {
        // Without the members' types, in another order, one of them null.
        RootWith("playerData", ClassWithMembers, 3, "PlayerData", 3, "gold", "version", "name", 2, 70, Null,
                 String, 4, "Kim"),
        // Boxed, with the text and a library coming later.
        RootWith("playerData", Reference, 3, Library, 9, "Other", ClassWithMembersAndTypes, 3, "PlayerData",
                 2, "name", "gold", BinaryType::String, BinaryType::Object, 9, Reference, 4, TypedPrimitive,
                 PrimitiveType::Int32, 70, String, 4, "Kim"),
        // Among members that a later version might add.
        RootWith("playerData", ClassWithMembersAndTypes, 3, "PlayerData", 6, "a", "b", "c", "d", "gold",
                 "name", primitive, BinaryType::PrimitiveArray, BinaryType::StringArray, BinaryType::Object,
                 primitive, BinaryType::String, PrimitiveType::Double, PrimitiveType::Char,
                 PrimitiveType::Int32, 2, 0.5, PrimitiveArray, 4, 2, PrimitiveType::Char, std::string("é!"),
                 StringArray, 5, 303, ShortNullRun, '\2', String, 6, "Kim", NullRun, 300, Array, 7,
                 ArrayShape::RectangularOffset, 2, 1, 2, 5, 5, primitive, PrimitiveType::Single, 1.f, 2.f, 70,
                 Reference, 6),
    };
    AllGameData expected;
    expected.playerData.name = "Kim";
    expected.playerData.gold = 70;
    // The difference of the addresses is the index of the failing stream.
    for (const auto& bytes : players) EXPECT_EQ(ReadSaveGame(bytes), expected) << &bytes - players;
}

TEST(SaveGameFile, RefusesBadStreamsAndSaysWhy) {
    const std::string sample = test::SampleSaveBytes();
    const std::string track = Bytes(ClassWithMembers, 6, "MapData", 0, 2);
    std::string nested;
    // Each array's only element is the next array, giving 49,997 levels. The reader has to stop by
    // its own limit before the call stack runs out.
    for (int id = 3; id < 50'000; ++id) nested += Bytes(ObjectArray, id, 1);
    // Pairs a stream with a part of the expected message. Replacements keep the text's length, as
    // the length byte before it stays. Four dimensions of 65536 multiply to 2^64, which wraps to 0
    // in 64 bits, so the product must not be trusted after the fact. An array of 150,000 passes by
    // itself, but two exceed the total. In the pair, the track comes first as the value, which
    // leaves Null as the key.
    const std::pair<std::string, const char*> cases[] = {
        {"{}", "no header"},
        {sample + std::string(kMaxSaveGameBytes, 0), "too large"},
        {Bytes(Header, 1, -1, 2, 0, End), "format's version"},
        {Replaced(sample, "PlayerData", "Player\nata"), "'Player?ata' is not allowed"},
        {Replaced(sample, "\0030.4", "\003nan"), "not a decimal number"},
        {Replaced(sample, "title_1", "title_0"), "key twice"},
        {Stream(ClassWithMembers, 1, "PlayerData", 0, 2), "the root has the wrong type"},
        {Stream(ClassWithId, 1, 1), "before it is described"},
        {Stream(String, 1, "a", String, 1, "b"), "two objects"},
        {Stream(String, 1, std::string("\xff\xff\xff\xff\x07")), "too long"},
        {RootWith("unused", SystemClassWithMembers, 3, "System.Diagnostics.Process", 0), "not allowed"},
        {RootWith("playerData", Reference, 1), "playerData has the wrong type"},
        {RootWith("playerData", Reference, 8), "object 8 is missing"},
        {RootWith("playerData", ShortNullRun, '\2'), "does not fit"},
        {RootWith("playerData", ClassWithMembersAndTypes, 3, "PlayerData", 1, "gold", BinaryType::Primitive,
                  PrimitiveType::Single, 2, 1.f),
         "gold has the wrong type"},
        {TracksWith(Bytes(ObjectArray, 4, 1, PairClass(5), track, Null)), "key has the wrong type"},
        {TracksWith(Bytes(ObjectArray, 4, 9999, NullRun, 9999)), "is too long"},
        {Stream(ObjectArray, 1, -1), "too large"},
        {Stream(Array, 1, ArrayShape::Rectangular, 4, 65536, 65536, 65536, 65536), "too large"},
        {Stream(ObjectArray, 1, 150'000, NullRun, 150'000, ObjectArray, 3, 150'000), "too many values"},
        {Stream(nested), "nested too deeply"},
    };
    for (const auto& [bytes, why] : cases) {
        const auto read = [&bytes = bytes] { ReadSaveGame(bytes); };
        EXPECT_THAT(read, testing::ThrowsMessage<SaveGameError>(testing::HasSubstr(why)));
    }
}

TEST(SaveGameFile, RefusesATruncatedSave) {
    const std::string sample = test::SampleSaveBytes();
    // The cut starts at 1 because losing just the last byte must already be an error.
    for (std::size_t cut = 1; cut <= sample.size(); cut += 5) {
        // A copy of the exact size lets the sanitizers see a read past its end.
        const std::vector<char> bytes(sample.begin(), sample.end() - static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(ReadSaveGame({bytes.data(), bytes.size()}), SaveGameError) << cut;
    }
}

TEST(SaveGameFile, AMutatedSaveIsRefusedOrCanBeRepairedAndSavedAgain) {
    const std::string sample = test::SampleSaveBytes();
    const AllGameData fresh = test::SampleSaveData();
    // The fixed seed gives the same random sequence in each run, so a failing round can be
    // repeated.
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 500; ++round) {
        std::string bytes = sample;
        for (auto edits = 1 + random() % 3; edits > 0; --edits) {
            // Three edits remove at most 24 bytes together, far fewer than the sample has, so the
            // size never becomes zero here.
            const std::size_t at = random() % bytes.size();
            switch (random() % 5) {
                case 0: bytes.erase(at, random() % 9); break;
                // Inserting a piece of the sample itself yields well-formed records in the wrong
                // place, which random bytes would seldom do.
                case 1: bytes.insert(at, sample, random() % sample.size(), random() % 40); break;
                case 2: bytes[at] = static_cast<char>(random() % 20); break;  // The format's own codes.
                default: bytes[at] = static_cast<char>(random());
            }
        }
        AllGameData data;
        try {
            data = Repaired(ReadSaveGame(bytes), fresh);
        } catch (const SaveGameError&) {
            // A refusal is a valid outcome. Any other exception leaves the loop and fails the
            // test.
            continue;
        }
        ++accepted;
        // Repaired data must survive writing and reading, and a second repair must find nothing to
        // change.
        ASSERT_EQ(Repaired(ReadSaveGame(WriteSaveGame(data)), fresh), data) << round;
    }
    // If each round were refused, the assertion above would never have run.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace game
