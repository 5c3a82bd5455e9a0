/*
 * Exercises the garage's store of skin pictures against real files in a temporary directory, whose
 * file system can be made to run out of space. The game reads and writes its data in that
 * directory, so a test puts pictures under Livery or Pictures, calls the store, and then looks at
 * the files, the preferences and the loaded textures. Imports and exports run as routines on a
 * host component while a simulated player taps in the picker. Their outcomes gather in one list,
 * which shows how many transfers reported, in what order and with what success.
 */
#include "game/garage/skin_image_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/image_file.h"
#include "platform/storage/base64.h"
#include "platform/storage/preferences.h"
#include "playtest/player.h"
#include "support/faulty_file_system.h"
#include "support/test_game.h"

namespace game::Helper {
namespace {

using engine::Pixel;
using engine::Pixmap;
using testing::ElementsAre;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// The order of the members matters. The game's set-up lambda reads data and files, so both are
// declared before it. Destruction runs the other way, so a transfer that still reports while the
// game goes down finds the results list alive.
class SkinImageStore : public testing::Test {
protected:
    void Put(const std::string& path, const Pixmap& picture) const { data.Write(path, EncodePng(picture)); }
    TransferCallback Record() {
        return [this](bool succeeded) { results.push_back(succeeded); };
    }
    // Works for any object that can be tapped by name, so a test can pass the picker's cancel
    // button instead of a picture. The five steps give the routine time to store the picture and
    // report.
    void Import(const std::string& picture) {
        host->StartRoutine(ImportSkinImage("slot", 20, 20, Record()));
        player.Tap(picture);
        game.Step(5);
    }
    bool IsPickerOpen() {
        return game.World().Search([](auto& object) { return object.Name() == "picker_title"; }) != nullptr;
    }

    test::TempDir data;
    std::shared_ptr<test::FaultyFileSystem> files = std::make_shared<test::FaultyFileSystem>();
    std::vector<bool> results;
    test::TestGame game{"- name: Host", [this](app::ApplicationSetup& setup) {
                            setup.settings.game.dataDirectory = data.Path();
                            setup.device.files = files;
                        }};
    playtest::Player player{game.App()};
    engine::Ref<engine::Component> host = &game.Object("Host").Add<engine::Component>();
};

TEST_F(SkinImageStore, BlanksOnlyTheDecalSlotsThatHaveNoCopy) {
    auto& preferences = game.App().Service<platform::Preferences>();
    // Slot 4 has a copy before the blanks are made, so it must come through untouched while slots
    // 0 and 9 are filled.
    preferences.SetString("car_decal_4", "painted");
    GenerateFirstTimeSkinTexture("car");

    const std::string blank = preferences.GetString("car_decal_0");
    EXPECT_TRUE(blank.starts_with("iVBORw0KGgoAAAANSUhEUgAABAAAAAQACAYA"));  // PNG, 1024 x 1024, RGBA.
    // Base64 turns three bytes into four characters and pads the last group, so a complete text
    // has a length divisible by four.
    EXPECT_EQ(blank.size() % 4, 0);
    EXPECT_EQ(preferences.GetString("car_decal_9"), blank);
    EXPECT_EQ(preferences.GetString("car_decal_4"), "painted");
    // The copies in the preferences do not count as pictures to show: without files under Livery,
    // the sprites stay null.
    EXPECT_THAT(LoadAllSkinSprite("car", SKIN_DECAL_SLOT), testing::Each(nullptr));
}

TEST_F(SkinImageStore, LoadsEachKindOfSlotAndNothingDamagedOrOutsideItsFolder) {
    // The widths 2, 3 and 4 tell the files apart, so a load that picked the wrong kind of slot
    // would show in the number.
    Put("Livery/car_decal_2.png", Pixmap(2, 2));
    Put("Livery/car_livery_2.png", Pixmap(3, 3));
    Put("Livery/player_photo.png", Pixmap(4, 4));
    EXPECT_EQ(LoadSingleSkinSprite("car", SKIN_DECAL_SLOT, 2)->Pixels().width, 2);
    EXPECT_EQ(LoadAllSkinSprite("car", 0)[2]->Pixels().width, 3);
    EXPECT_EQ(LoadSingleSkinSprite(kAvatarSaveName, 0, 0)->Pixels().width, 4);

    DeleteSkinImage("car_decal_2");
    data.Write("Livery/damaged.png", "\x89PNG");
    // A whole, valid PNG of just 5000 pixels, so it is the width that gets it refused and not the
    // amount of data.
    Put("Livery/wide.png", Pixmap(5000, 1));
    Put("outside.png", Pixmap(1, 1));
    // The name climbs out of Livery to a file that does exist. Neither deleting nor loading may
    // follow it there.
    DeleteSkinImage("../outside");
    EXPECT_TRUE(exists(data / "outside.png"));
    for (const char* name : {"car_decal_2", "damaged", "wide", "../outside"}) {
        EXPECT_EQ(LoadSkinTexture(name), nullptr) << name;
    }
}

TEST_F(SkinImageStore, ImportStretchesThePickedPictureAndStoresItWithoutAlpha) {
    Pixmap panorama(100, 2, kRed);
    // The right half is blue at alpha 128. It must come back with blue 255 and alpha 255, which
    // shows that the alpha is dropped and not blended into the colour.
    for (int x = 50; x < 100; ++x) panorama.At(x, 0) = panorama.At(x, 1) = {0, 0, 255, 128};
    Put("Pictures/panorama.png", panorama);
    Import("panorama.png");

    ASSERT_THAT(results, ElementsAre(true));
    const Pixmap stored = LoadSkinTexture("slot")->Pixels();
    EXPECT_EQ(glm::ivec2(stored.width, stored.height), glm::ivec2(20));
    // The seam at column 50 of 100 lands at column 10 of 20, so columns 0 and 19 lie well clear of
    // any mixing there.
    EXPECT_EQ(stored.At(0, 19), kRed);
    EXPECT_EQ(stored.At(19, 0), kBlue);
    EXPECT_FALSE(IsPickerOpen());
}

TEST_F(SkinImageStore, AFailedImportLeavesTheSlotAsItWas) {
    Put("Livery/slot.png", Pixmap(1, 1, kBlue));
    Put("Pictures/good.png", Pixmap(1, 1, kRed));
    data.Write("Pictures/bad.jpg", "\xFF\xD8\xFF and no more");

    Import("picker_cancel");
    Import("bad.jpg");
    // A PNG's signature and header chunk alone take 33 bytes, so the good picture can be read but
    // not stored.
    files->freeBytes = 10;
    Import("good.png");
    EXPECT_THAT(results, ElementsAre(false, false, false));
    EXPECT_THAT(LoadSkinTexture("slot")->Pixels().pixels, ElementsAre(kBlue));
}

// A paid decal that the disk refuses is neither lost nor wrongly resurrected: it is kept, and shown, until
// a later load writes it, the slot is cleared, or a picture is imported over it.
TEST_F(SkinImageStore, ADecalThatCannotBeWrittenIsKeptUntilWrittenClearedOrReplaced) {
    auto& preferences = game.App().Service<platform::Preferences>();
    // Brings a slot into the refused state and checks it. Space comes back last, because a load
    // with room on the disk would write the decal and end that state.
    const auto refused = [&](const std::string& name) {
        files->freeBytes = 10;
        EXPECT_FALSE(StoreDecal(name, Pixmap(4, 4, kRed))) << name;
        EXPECT_TRUE(IsDecalUnstored(name)) << name;
        EXPECT_THAT(LoadSkinTexture(name)->Pixels().pixels, testing::Each(kRed)) << name;
        EXPECT_FALSE(exists(data / "Livery" / (name + ".png"))) << name;
        files->freeBytes = SIZE_MAX;
    };

    refused("car_decal_1");
    const auto copy = platform::DecodeBase64(preferences.GetString("car_decal_1"));
    ASSERT_TRUE(copy);
    EXPECT_THAT(engine::DecodePicture(*copy).pixels, testing::Each(kRed)) << "painting cannot go on from it";
    // This load has room again, so besides showing the decal it writes the file, which the next
    // two checks rely on.
    EXPECT_THAT(LoadSkinTexture("car_decal_1")->Pixels().pixels, testing::Each(kRed));
    EXPECT_FALSE(IsDecalUnstored("car_decal_1"));
    EXPECT_THAT(engine::DecodePicture(*engine::ReadFile(data / "Livery/car_decal_1.png")).pixels,
                testing::Each(kRed));

    refused("car_decal_2");
    // The disk has room by now, so a kept decal that outlived the deletion would be written and
    // shown by the load below.
    DeleteSkinImage("car_decal_2");
    EXPECT_FALSE(IsDecalUnstored("car_decal_2"));
    EXPECT_EQ(LoadSkinTexture("car_decal_2"), nullptr);

    refused("car_decal_3");
    Put("Pictures/blue.png", Pixmap(2, 2, kBlue));
    host->StartRoutine(ImportSkinImage("car_decal_3", 8, 8, Record(), ImportKind::DECAL));
    player.Tap("blue.png");
    game.Step(5);
    ASSERT_THAT(results, ElementsAre(true));
    EXPECT_FALSE(IsDecalUnstored("car_decal_3"));
    EXPECT_THAT(LoadSkinTexture("car_decal_3")->Pixels().pixels, testing::Each(kBlue));
    EXPECT_EQ(platform::DecodeBase64(preferences.GetString("car_decal_3")),
              engine::ReadFile(data / "Livery/car_decal_3.png"))
        << "painting the slot would not start from the imported picture";
}

TEST_F(SkinImageStore, OneTransferRunsAtATimeAndEndsWithItsOwner) {
    Put("Livery/slot.png", Pixmap(1, 1, kBlue));
    host->StartRoutine(ImportSkinImage("slot", 20, 20, Record()));
    // Started in the same frame as the import, which already holds the one transfer. The export is
    // turned away without calling back, so results is still empty further down.
    host->StartRoutine(ExportSkinImage("slot", Record()));
    game.Step(5);
    ASSERT_TRUE(IsPickerOpen());

    host->Destroy();
    game.Step(2);
    EXPECT_FALSE(IsPickerOpen());
    EXPECT_THAT(results, ElementsAre());

    // The old component is gone, so the next routines need a new owner. That they run at all shows
    // that the destroyed one gave up its transfer.
    host = &game.Object("Host").Add<engine::Component>();
    for (const char* name : {"empty", "slot"}) {
        host->StartRoutine(ExportSkinImage(name, Record()));
        game.Step(2);
    }
    EXPECT_THAT(results, ElementsAre(false, true));
    EXPECT_EQ(engine::ReadFile(data / "Pictures/Zentrova 1.png"), engine::ReadFile(data / "Livery/slot.png"));

    // Quitting with the picker open.
    host->StartRoutine(ImportSkinImage("slot", 20, 20, Record()));
    game.Step(3);
    EXPECT_TRUE(IsPickerOpen());
}

}  // namespace
}  // namespace game::Helper
