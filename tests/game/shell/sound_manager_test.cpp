/*
 * Listens to the music and sound effects in simulated time. The playlist tests watch the music
 * source's clip and playing state, while the last test records the mixed output and measures its
 * peak. The manager and its source are looked up during boot and used after the menu has loaded,
 * so they must survive scene changes.
 */
#include "game/shell/sound_manager.h"

#include <gmock/gmock.h>

#include <set>

#include "game/shell/scenes_manager.h"
#include "support/test_game.h"

namespace game {
namespace {

class Playlist : public testing::Test {
protected:
    Playlist() { game.RunToScene(kMainMenuScene); }

    /// Long frames, since whole pieces have to go by.
    void Listen(float seconds) {
        // The last frame is cut to what is left, so the total is exact: 4.9 s is 19 frames of 0.25
        // s and one of 0.15 s.
        for (float left = seconds; left > 0; left -= 0.25f) game.App().StepSimulated(std::min(left, 0.25f));
    }

    // Must stay ahead of the two references, which are initialised from it in order of
    // declaration.
    test::TestGame game;
    SoundManager& sound = *SoundManager::Instance();
    engine::AudioSource& music = game.Get<engine::AudioSource>("SoundManager/Music");
};

TEST_F(Playlist, PlaysEveryPieceOnceWithSilenceBetweenAndRepeats) {
    std::vector<std::string> order;
    // Five pieces and one more round: the sixth must be the first again, which shows that the
    // order repeats.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(game.RunUntil([&] { return music.IsPlaying(); }, 1));
        order.push_back(music.Clip().name);
        sound.GenerateRandomBGM();  // Changes nothing while the playlist runs.

        Listen(music.Clip().length - 1);
        EXPECT_EQ(music.Clip().name, order.back());
        ASSERT_TRUE(game.RunUntil([&] { return !music.IsPlaying(); }, 2));
        // The pause lasts at least 4.9 s, and the next round allows only 1 s more for a piece to
        // start.
        Listen(4.9f);
        EXPECT_FALSE(music.IsPlaying());
    }
    EXPECT_EQ(std::set(order.begin(), order.end()).size(), 5);
    EXPECT_EQ(order.back(), order.front());
}

TEST_F(Playlist, TheFinishPieceEndsItEvenInMidShuffle) {
    sound.PlayFinishBGM();
    const std::string finish = music.Clip().name;
    sound.GenerateRandomBGM();
    game.Step(2);
    sound.PlayFinishBGM();

    // Long enough for a shuffle left running to change the clip, so the unchanged name shows that
    // it was stopped.
    Listen(200);
    EXPECT_EQ(music.Clip().name, finish);
    EXPECT_FALSE(music.IsPlaying());

    sound.GenerateRandomBGM();
    EXPECT_TRUE(game.RunUntil([&] { return music.IsPlaying(); }));
    EXPECT_NE(music.Clip().name, finish);
}

TEST_F(Playlist, BackInTheMenuThePieceGoesOnUnlessTheRaceHadEnded) {
    ASSERT_TRUE(game.RunUntil([&] { return music.IsPlaying(); }, 1));
    const std::string piece = music.Clip().name;
    ScenesManager::Instance()->FadeToLevel(kMainMenuScene);
    game.Run(3);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Clip().name, piece);

    sound.PlayFinishBGM();
    const std::string finish = music.Clip().name;
    ScenesManager::Instance()->FadeToLevel(kMainMenuScene);
    game.Run(1);
    // The finish piece is still the clip 1 s into the change; a new piece has to replace it within
    // the next 3 s.
    EXPECT_EQ(music.Clip().name, finish);
    EXPECT_TRUE(game.RunUntil([&] { return music.Clip().name != finish && music.IsPlaying(); }, 3));
}

TEST(SoundManager, TheMenuIsHeardAndTheMixerSilencesItsMusicAlone) {
    test::TestGame game(
        [](app::ApplicationSetup& setup) { setup.sound = engine::AudioDevice::Output::Loopback; });
    const auto peakOver = [&](float seconds) {
        auto& device = game.App().Service<engine::AudioDevice>();
        // Throws away what was recorded earlier, so the peak covers only the given time. That time
        // must yield at least one sample, since std::ranges::max needs a non-empty range.
        device.TakeRecording();
        game.Run(seconds);
        return std::ranges::max(device.TakeRecording());
    };

    game.RunToScene(kMainMenuScene);
    EXPECT_GT(peakOver(2), 0.02f);

    SoundManager::Instance()->MasterMixer().SetVolume("BGMVol", -80);
    // Keeps the moment of the volume change out of the measurement below.
    game.Run(0.2f);
    EXPECT_LT(peakOver(0.2f), 0.001f);
    SoundManager::Instance()->PlaySFXSound(SFXIndex::Success);
    // The music is still turned down here, so what is heard is the effect.
    EXPECT_GT(peakOver(0.3f), 0.02f);
}

}  // namespace
}  // namespace game
