#pragma once

#include <array>
#include <string>
#include <vector>

#include "art/cars/car_detail.h"
#include "art/cars/car_model.h"
#include "engine/render/projector.h"
#include "game/prelude.h"
#include "game/race/vehicle/vehicle_controller.h"

namespace game {

/// Builds a car's body when the car is first shown, and fits the rest of the car prefab to it: wheels,
/// collider, lamps, shadow. It must be the car's first component.
///
/// Fields: `design`, the name of its description; `wheels`, from front left to rear right; `projectors`.
class CarBody final : public Component {
public:
    const art::SpoilerSeat& Seat() const { return spoilerSeat; }
    /// Of the body, the brakes and the wheels: the showroom's in the main menu, and a race's in every other
    /// scene.
    art::CarDetail Detail() const { return detail; }

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnLateFrame() override;

    void FitWheels(const art::CarDimensions& dimensions) const;
    void FitFootprint(const engine::Bounds& body) const;

    std::string design;
    std::array<Ref<Korvex::WheelCollider>, Korvex::kWheelCount> wheels;
    std::vector<Ref<engine::Projector>> projectors;
    art::SpoilerSeat spoilerSeat;
    art::CarDetail detail = art::CarDetail::Showroom;
};

/// Gives its object's renderer a spoiler that fits the car, when it is first shown. It is a grandchild of the
/// car.
///
/// Fields: `design`, its number.
class Spoiler final : public Component {
private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;

    int design = 0;
};

}  // namespace game
