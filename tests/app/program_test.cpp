/*
 * Starts the built game in a fresh temporary home and checks that bad surroundings or settings end
 * it with a failing status and a complaint naming the cause.
 */
#include "support/program.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace app {
namespace {

using testing::HasSubstr;

TEST(Program, WithNoDisplaySaysSoInOneLine) {
    const auto result = test::RunProgram(test::TempDir(), "zentrova");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.errors, HasSubstr("no display"));
    // Both streams are counted together, so a stray line on standard output fails this too.
    EXPECT_EQ(std::ranges::count(result.output + result.errors, '\n'), 1) << result.errors;
}

TEST(Program, RefusesBadSettingsByName) {
    struct Case {
        const char* arguments;
        const char* config;
        const char* complaint;
    };
    const Case cases[] = {
        {"--server http://localhost:1", "", "https://HOST:PORT"},
        {"", "server=localhost", "https://HOST:PORT"},
        {"", "sevrer=https://localhost:1", "sevrer"},
        {"--config missing.conf", "", "missing.conf"},
        {"--server-cert missing.pem", "", "missing.pem"},
        {"--data-dir config/zentrova/zentrova.conf", "", "Cannot use config/zentrova/zentrova.conf"},
        {"--scene Nowhere", "", "Nowhere"},
    };
    for (const auto& [arguments, config, complaint] : cases) {
        SCOPED_TRACE(fmt::format("{}{}", arguments, config));
        const test::TempDir home;
        // Written even when empty, so the case that passes this path as the data directory meets a
        // file there.
        home.Write("config/zentrova/zentrova.conf", config);
        const auto result = test::RunProgram(
            home, fmt::format("SDL_VIDEODRIVER=offscreen timeout 120 zentrova {}", arguments));
        // The timeout command exits with 124 when time runs out, so a game that starts up and
        // keeps running fails here, as does one that exits with 0.
        constexpr int kTimedOut = 124;
        EXPECT_TRUE(result.status > 0 && result.status < kTimedOut) << result.status;
        EXPECT_THAT(result.errors, HasSubstr(complaint));
    }
}

}  // namespace
}  // namespace app
