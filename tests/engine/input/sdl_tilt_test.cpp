/*
 * Sends one SDL event after another to a single tilt source and checks the tilt after each.
 */
#include "engine/input/sdl_tilt.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

SDL_Event Stick(Sint16 value, Uint8 axis = SDL_CONTROLLER_AXIS_LEFTX) {
    return {.caxis = {.type = SDL_CONTROLLERAXISMOTION, .axis = axis, .value = value}};
}

TEST(SdlTilt, FollowsTheSensorOrTheStick) {
    // The steps share one source, so their order matters: the other axis must leave the -1.7 of
    // the step before. The sensor gives 4.9 / 9.8 = 0.5. Without a dead zone, 2000 of 32767 would
    // be a tilt of about 0.1.
    const struct {
        const char* name;
        SDL_Event event;
        float tilt;
    } steps[] = {
        {"the right edge down", {.sensor = {.type = SDL_SENSORUPDATE, .data = {-4.9f, 8.5f}}}, 0.5f},
        {"a stick that does not quite centre", Stick(2000), 0},
        {"full left", Stick(SDL_JOYSTICK_AXIS_MIN), -1.7f},
        {"another axis", Stick(0, SDL_CONTROLLER_AXIS_LEFTY), -1.7f},
        {"unplugged", {.cdevice = {.type = SDL_CONTROLLERDEVICEREMOVED}}, 0},
    };

    SdlTilt source;
    Input input;
    for (const auto& step : steps) {
        source.Translate(step.event, input);
        input.BeginFrame();
        EXPECT_NEAR(input.Tilt(), step.tilt, 0.01f) << step.name;
    }
}

}  // namespace
}  // namespace engine
