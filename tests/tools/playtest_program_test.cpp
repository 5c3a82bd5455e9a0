/*
 * Runs the zentrova-playtest program in a temporary home and checks its exit status, both output
 * streams and the files it leaves behind.
 */
#include <gmock/gmock.h>

#include "support/program.h"

namespace playtest {
namespace {

TEST(PlaytestProgram, ReportsTheFailedLineAndLeavesThePlayersFilesAlone) {
    const test::TempDir home;
    home.Write("config/zentrova/zentrova.conf", "not-a-key=1\n");
    home.Write("a.playtest",
               "scene MainMenuScene\nprint game_title\nshot menu/a.png\ntap nothing\nshot b.png\n");

    const auto result = test::RunProgram(home, "zentrova-playtest a.playtest --out shots --size 320x180");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "game_title=Zentrova\n");
    EXPECT_THAT(result.errors, testing::EndsWith("a.playtest:4: there is no 'nothing' in MainMenuScene\n"));
    // The fourth command fails, so the shot of the third is there and that of the fifth is not.
    EXPECT_THAT(engine::ReadFile(home / "shots/menu/a.png").value_or(""), testing::StartsWith("\x89PNG"));
    EXPECT_FALSE(exists(home / "shots/b.png"));
    EXPECT_FALSE(exists(home / "data"));
}

}  // namespace
}  // namespace playtest
