/*
 * Runs the desktop picture picker inside a test game, against a temporary home folder. OpenPicker
 * starts a routine that waits for the player's choice and stores it in answers, while the
 * simulated player taps the picker's widgets. Sharing is checked through the list of opened files,
 * which a callback fills in place of a real viewer.
 */
#include "platform/gallery/desktop_gallery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/image_file.h"
#include "engine/ui/graphics/image.h"
#include "platform/gallery/picture_files.h"
#include "playtest/player.h"
#include "support/test_game.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DesktopGalleryTest : public testing::Test {
protected:
    void OpenPicker() { game.Object("Host").Add<engine::Component>().StartRoutine(Pick()); }
    // Suspends until the picker closes, then records one answer: the chosen path, or nullopt if
    // the player cancelled.
    engine::Routine Pick() {
        const PickerTexts texts{"Choose", "Cancel", "Nothing here"};
        answers.push_back(co_await gallery.PickPicture(texts));
    }

    const std::string png = EncodePng(engine::Pixmap(4, 3, {10, 200, 30, 255}));
    test::TempDir home;
    FileSystem files;
    std::vector<fs::path> opened;
    std::vector<std::optional<fs::path>> answers;
    // Holds a reference to files and writes under home, so both are declared before it and outlive
    // it.
    DesktopGallery gallery{files, home / "Pictures",
                           [this](const fs::path& file) { opened.push_back(file); }};
    test::TestGame game{"- name: Host"};
    playtest::Player player{game.App()};
};

TEST_F(DesktopGalleryTest, ListsFoldersThenTheNewestPictures) {
    for (const char* name : {"new.JPG", "notes.txt", ".hidden.png", "Zoo/a.png", "art/a.png"})
        home.Write(name, "");
    // Set back an hour, because files written moments apart could carry the same time and leave
    // the order open.
    last_write_time(home.Write("aged.png", ""), fs::file_time_type::clock::now() - std::chrono::hours(1));

    std::vector<std::string> names;
    for (const FolderEntry& entry : ListPictures(home.Path())) names.push_back(entry.path.filename());
    // Folders sort without regard to case: plain byte order would put Zoo before art. The
    // upper-case JPG counts as a picture; the text file and the hidden one do not.
    EXPECT_THAT(names, testing::ElementsAre("art", "Zoo", "new.JPG", "aged.png"));
}

TEST_F(DesktopGalleryTest, BrowsesSubFoldersButNeverAboveItsOwn) {
    // The name looks like markup, and must be shown letter for letter.
    const fs::path picture = home.Write("Pictures/Trip/<b>sea.png", png);
    OpenPicker();
    EXPECT_FALSE(game.Object("picker_up").Get<engine::Control>()->interactable);
    player.Tap("Trip");
    player.Tap("picker_up");
    player.Tap("Trip");
    player.Expect("picker_place", "Pictures/Trip");
    player.Expect("file_name", "<b>sea.png");
    // The thumbnail is not there at once, so the game runs until it appears. Its green of 200
    // comes from the PNG written above.
    ASSERT_TRUE(game.RunUntil([&] { return game.Object("thumbnail").IsActive(); }));
    EXPECT_EQ(game.Get<engine::Image>("thumbnail").texture->Pixels().At(0, 0).g, 200);

    player.Tap("<b>sea.png");
    game.Step();
    EXPECT_THAT(answers, testing::ElementsAre(picture));
}

TEST_F(DesktopGalleryTest, MakesTilesAsTheyAreScrolledTowards) {
    for (int i = 0; i < 300; ++i) home.Write(fmt::format("Pictures/{}.png", i), "");
    const auto tileCount = [&] { return game.Object("tiles").Children().size(); };
    OpenPicker();
    game.Step(40);
    const std::size_t atFirst = tileCount();
    // Far fewer tiles than the 300 files may exist before anything is scrolled.
    EXPECT_LT(atFirst, 60);
    player.Drag({0.5f, 0.9f}, {0.5f, 0.3f});
    EXPECT_GT(tileCount(), atFirst);
}

TEST_F(DesktopGalleryTest, EscapeCancelsWithoutReachingTheGameBehind) {
    auto& input = game.App().Service<engine::Input>();
    // Plays one frame by hand, to look at the input between BeginFrame, when the picker may claim
    // the key, and the world's step.
    const auto gameSeesEscape = [&] {
        input.Post(engine::KeyEvent{engine::Key::Escape, true});
        input.Post(engine::KeyEvent{engine::Key::Escape, false});
        input.BeginFrame();
        const bool seen = input.WasPressed(engine::Key::Escape);
        game.World().Step(test::TestGame::kFrame);
        return seen;
    };
    OpenPicker();
    player.Expect("picker_empty_text", "Nothing here");
    EXPECT_FALSE(gameSeesEscape());
    EXPECT_THAT(answers, testing::ElementsAre(std::nullopt));
    // With the picker gone, the same key reaches the game again.
    EXPECT_TRUE(gameSeesEscape());
}

TEST_F(DesktopGalleryTest, SharingOpensACopyAndOverwritesNothing) {
    const fs::path taken = home.Write("Pictures/Car 1.png", "the player's own");
    gallery.Share({home.Write("slot.png", png), "Car", "Look!"});
    // Car 1.png is taken, so the copy gets the next free number.
    ASSERT_THAT(opened, testing::ElementsAre(home / "Pictures/Car 2.png"));
    EXPECT_EQ(engine::ReadFile(opened[0]), png);
    EXPECT_EQ(engine::ReadFile(taken), "the player's own");
}

}  // namespace
}  // namespace platform
