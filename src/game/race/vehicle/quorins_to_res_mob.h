#pragma once

#include "game/race/vehicle/vehicle_audio.h"
#include "platform/engine_sound/engine_synthesiser.h"

namespace Korvex {

/// Feeds the engine synthesiser on its object from the car above it, and turns each change of gear into a
/// shift that lasts `waitAtShifting` seconds.
class QuorinsToResMob final : public engine::Component {
public:
    float waitAtShifting = 0.2f;

private:
    void Load(engine::SceneFields& fields) override;
    void OnEnable() override { lastGear = va->simulatedGear(); }
    void OnFirstFrame() override;
    void OnFrame() override;
    /// The wait that would have ended a shift stops with the object.
    void OnDisable() override { gearChanging = false; }

    engine::Routine FinishShift();

    engine::Ref<platform::EngineSynthesiser> res_mob;
    engine::Ref<VehicleAudio> va;
    engine::Ref<VehicleController> vc;
    int lastGear = 0;
    bool gearChanging = false;
};

}  // namespace Korvex
