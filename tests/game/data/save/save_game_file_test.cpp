#include "game/data/save/save_game_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/data/save/sample_save.h"

namespace game {
namespace {

TEST(SaveGameFile, ReadsAndReproducesAnotherSerialisersSave) {
    EXPECT_EQ(ReadSaveGame(test::SampleSaveBytes()), test::SampleSaveData());
    EXPECT_EQ(ReadSaveGame(test::SampleSaveBytes() + "older bytes"), test::SampleSaveData());
    EXPECT_TRUE(WriteSaveGame(test::SampleSaveData()) == test::SampleSaveBytes());
}

}  // namespace
}  // namespace game
