/*
 * Tests the repair that follows loading, which compares loaded data with a sound copy and puts
 * right what is out of bounds. Each test spoils a copy of the sample save and passes it to
 * `Repaired` together with the untouched `sound`. Spoiled fields of known records must return to
 * their sound values, unknown records stay or go as a whole, and balances are moved to the nearest
 * bound.
 */
#include "game/data/save/save_repair.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "game/data/save/sample_save.h"
#include "support/log_capture.h"

namespace game {
namespace {

class SaveRepair : public testing::Test {
protected:
    /// Spoils each field of the first record in turn, with each value of the field's type.
    template <class Record, class T>
    void ExpectEachFieldRestored(RecordTable<Record> AllGameData::*table, std::initializer_list<T> values) {
        for (const auto& field : FieldsOf<Record>()) {
            // A field's member pointer is held in a variant. Fields of another type than `T` are
            // skipped here and reached by the calls with their own type.
            const auto* member = std::get_if<T Record::*>(&field.member);
            if (!member) continue;
            for (const T& value : values) {
                // Starts from a new copy for each value, so exactly one field is wrong at a time.
                AllGameData data = sound;
                (data.*table).At((sound.*table).begin()->first).** member = value;
                EXPECT_EQ(Repaired(data, sound), sound) << field.name << " = " << value;
                // Exactly one log entry must name the field. Its being the only one shows that no
                // other field was touched.
                EXPECT_THAT(log.Take(), testing::ElementsAre(testing::HasSubstr(field.name)));
            }
        }
    }

    template <class Record>
    void ExpectRestored(RecordTable<Record> AllGameData::*table) {
        ExpectEachFieldRestored(table, {std::numeric_limits<float>::quiet_NaN(), -100.f, 1e30f});
        ExpectEachFieldRestored(table, {-1, std::numeric_limits<int>::max()});
        // The type is spelled out because the braces would otherwise deduce `const char*`.
        ExpectEachFieldRestored<Record, std::string>(table, {"", "../../x"});
    }

    const AllGameData sound = test::SampleSaveData();
    // Initialised from `sound`, which therefore has to be declared before it.
    const std::string car = sound.listSavedCarData.begin()->first;
    test::LogCapture log;
};

TEST_F(SaveRepair, RestoresAnyWildFieldAndNothingElse) {
    ExpectRestored(&AllGameData::listSavedCarData);
    ExpectRestored(&AllGameData::listSavedCarSkinData);
    ExpectRestored(&AllGameData::listSavedMapData);
}

TEST_F(SaveRepair, RestoresValuesJustOutOfRange) {
    AllGameData data = sound;
    CarData& physics = data.listSavedCarData.At(car);
    // Zero is refused for these fields although it is not negative.
    physics.mass = physics.driveForceToMaxSlip = physics.suspensionBackDistance = 0;
    physics.defMass = 250;  // Five chassis upgrades would leave nothing.
    physics.brakeLevel = kMaxUpgradeLevel + 1;
    CarSkinData& skin = data.listSavedCarSkinData.At(car);
    // Indexes run from 0 to the count minus one, so the count itself is the first wrong value.
    skin.wheelRimIndex = kRimDesignCount;
    skin.spoilerIndex = kSpoilerDesignCount;
    skin.vinylSlotIndex = skin.liverySlotIndex = kImageSlotCount;
    EXPECT_EQ(Repaired(data, sound), sound);
}

TEST_F(SaveRepair, KeepsAnUnknownRecordOnlyWhenItIsHarmless) {
    AllGameData data = sound;
    data.listSavedMapData.Add("later_track", {.name = "later_track"});
    // Copied at this point, so it includes the harmless track but none of the records added below.
    const AllGameData expected = data;
    data.listSavedMapData.Add("../track", {.name = "../track"});
    // The key is harmless here, but the name inside the record is not, and either is enough to
    // drop it.
    data.listSavedMapData.Add("track", {.name = "../track"});
    // Its physics are all at their defaults. There is no sound record of that name to restore them
    // from, so the whole car goes.
    data.listSavedCarData.Add("weightless", {.name = "weightless"});
    EXPECT_EQ(Repaired(data, sound), expected);
}

TEST_F(SaveRepair, BoundsThePlayersValues) {
    AllGameData data = sound;
    data.playerData.gold = -1;
    data.achievementData.goldCollect = std::numeric_limits<int>::max();
    // Balances are clamped, not restored from `sound`: -1 becomes 0 and the largest `int` becomes
    // `kMaxBalance`.
    EXPECT_EQ(Repaired(data, sound).playerData.gold, 0);
    EXPECT_EQ(Repaired(data, sound).achievementData.goldCollect, kMaxBalance);

    // Letters beyond ASCII are kept. A line break, a byte that is not UTF-8 and an overlong text
    // each bring back the sound name.
    const std::pair<std::string, bool> names[] = {
        {"Zoë 走", true}, {"two\nlines", false}, {"\xff", false}, {std::string(5000, 'n'), false}};
    for (const auto& [name, kept] : names) {
        data.playerData.name = name;
        EXPECT_EQ(Repaired(data, sound).playerData.name, kept ? name : sound.playerData.name);
    }
}

}  // namespace
}  // namespace game
