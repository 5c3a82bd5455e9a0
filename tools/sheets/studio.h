#pragma once

#include <string_view>

#include "app/application.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "playtest/temporary_directory.h"

namespace sheets {

/// Where the camera stands, in the car's space.
struct Shot {
    engine::Vec3 eye;
    engine::Vec3 target;
    float fieldOfView;
};

/// The real game's showroom with no interface, for photographing cars.
class Studio {
public:
    explicit Studio(glm::ivec2 pictureSize);

    /// Replaces the car, and lets it settle. Returns its stock look.
    game::CarSkinData ShowCar(std::string_view carName);
    void ShowLook(const game::CarSkinData& skin);
    engine::Pixmap Photograph(const Shot& shot);

private:
    void Run(int frames);

    playtest::TemporaryDirectory data;
    app::Application application;
    engine::Ref<game::VehicleManager> car;
};

}  // namespace sheets
