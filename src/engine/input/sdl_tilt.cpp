#include "engine/input/sdl_tilt.h"

namespace engine {
namespace {

constexpr float kDeadZone = 0.12f;
/// More than gravity can give: steering scales the tilt down, and a stick must still reach full lock.
constexpr float kFullStick = 1.7f;

float StickTilt(Sint16 value) {
    const float share = static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX;
    return std::copysign(InverseLerp(kDeadZone, 1, std::abs(share)) * kFullStick, share);
}

/// The sensor's axes are those of the upright device, and it reports the push against gravity.
float SensorTilt(const SDL_SensorEvent& reading) {
    const Vec2 gravity = -Vec2(reading.data[0], reading.data[1]) / SDL_STANDARD_GRAVITY;
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE: return -gravity.y;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return gravity.y;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return -gravity.x;
        default: return gravity.x;
    }
}

}  // namespace

void SdlTilt::OpenDevices() {
    const int sensors = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0 ? SDL_NumSensors() : 0;
    for (int i = 0; i < sensors && !accelerometer; ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer.reset(SDL_SensorOpen(i));
    }
    // Gamepads announce themselves through events, also those that are plugged in already.
    if (!accelerometer) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlTilt::Translate(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_SENSORUPDATE: input.Post(TiltEvent{SensorTilt(event.sensor)}); break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                input.Post(TiltEvent{StickTilt(event.caxis.value)});
            break;
        case SDL_CONTROLLERDEVICEADDED:
            gamepads[SDL_JoystickGetDeviceInstanceID(event.cdevice.which)].reset(
                SDL_GameControllerOpen(event.cdevice.which));
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepads.erase(event.cdevice.which);
            input.Post(TiltEvent{0});
            break;
        default: break;
    }
}

}  // namespace engine
