#pragma once

#include <SDL.h>

#include <map>

#include "engine/core/c_handle.h"
#include "engine/input/input.h"

namespace engine {

/// Posts tilt events from the accelerometer or, on a device without one, from a gamepad's left stick. It is
/// the window's to own, and must be destroyed before SDL quits.
class SdlTilt {
public:
    /// Whatever is missing or fails to open simply gives no tilt.
    void OpenDevices();
    void Translate(const SDL_Event& event, Input& input);

private:
    CHandle<SDL_Sensor, SDL_SensorClose> accelerometer;
    std::map<SDL_JoystickID, CHandle<SDL_GameController, SDL_GameControllerClose>> gamepads;
};

}  // namespace engine
