/*
 * Opens real windows, offscreen or without a display, and checks the pixels read back, the
 * reaction to a termination signal and the message of a failed start. The last check runs in a
 * child process, because it changes the environment and exits.
 */
#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace engine {
namespace {

TEST(Window, OffscreenPictureIsUprightOpaqueAndOfTheAskedSize) {
    for (const glm::ivec2& size : {glm::ivec2{33, 17}, glm::ivec2{3840, 2160}}) {
        const Window window({.size = size, .offscreen = true});
        glClearColor(0, 0, 1, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // OpenGL counts rows from the bottom, so this confines the second clear to the top right
        // pixel. The picture must show it in row 0, and with alpha 255 although both clears wrote
        // 0.
        glScissor(size.x - 1, size.y - 1, 1, 1);
        glClearColor(1, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);

        const Pixmap picture = window.ReadPixels();
        ASSERT_EQ(glm::ivec2(picture.width, picture.height), size);
        EXPECT_EQ(picture.At(size.x - 1, 0), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(picture.At(size.x - 1, size.y - 1), (Pixel{0, 0, 255, 255}));
    }
}

TEST(Window, TerminationSignalClosesItForGood) {
    Window window({.size = {16, 16}, .offscreen = true});
    Input input;
    EXPECT_TRUE(window.PollEvents(input));
    // The handler runs before raise returns, so the next poll must already see the signal.
    std::raise(SIGTERM);
    EXPECT_FALSE(window.PollEvents(input));
    EXPECT_FALSE(window.PollEvents(input));
}

void OpenWithoutDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
        unsetenv(name);
    try {
        const Window window({});
    } catch (const std::runtime_error& error) {
        std::cerr << error.what() << '\n';
        // Leaving at once skips exit handlers and static destructors, whose output could add to
        // the single line expected. If nothing is thrown, the function returns and the death test
        // fails.
        std::_Exit(1);
    }
}

TEST(WindowDeathTest, NoDisplayIsOneLineAndNothingElse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenWithoutDisplay(), testing::ExitedWithCode(1), "^There is no display[^\n]*\n$");
}

}  // namespace
}  // namespace engine
