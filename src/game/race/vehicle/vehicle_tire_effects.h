#pragma once

#include <array>

#include "engine/scene/scene_object.h"

namespace engine {
class ParticleSystem;
}

namespace Korvex {

class TireMarkRenderer;
class VehicleController;
struct WheelHit;

/// Marks and smoke from the sliding tyres of the `VehicleController` on its object. It only reads the car,
/// and draws through a child that it makes in its first frame. Disabled, it leaves what is there to fade.
class VehicleTireEffects final : public engine::Component {
private:
    struct Tire {
        float slide = 0;     ///< From 0 to 1, smoothed.
        float puffsDue = 0;  ///< The fraction of a puff that is carried over.
    };

    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

    void Lift(std::size_t index);
    void Smoke(Tire& tire, const WheelHit& hit, engine::Vec3 contact, float share);
    void FitSmoke();

    std::array<Tire, 4> tires;
    engine::Ref<VehicleController> vehicle;
    engine::Ref<TireMarkRenderer> trails;
    engine::Ref<engine::ParticleSystem> smoke;
};

}  // namespace Korvex
