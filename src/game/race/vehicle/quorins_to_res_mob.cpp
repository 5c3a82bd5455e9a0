/*
 * Copies the car's simulated revs, gear and speed into the synthesiser's controls on every frame.
 * A gear that differs from the last one settled marks a shift, and a timed routine ends it.
 */
#include "game/race/vehicle/quorins_to_res_mob.h"

#include "engine/scene/loading/scene_fields.h"

namespace Korvex {

void QuorinsToResMob::Load(engine::SceneFields& fields) {
    fields.Read("waitAtShifting", waitAtShifting);
    res_mob = Object().Get<platform::EngineSynthesiser>();
    if (!res_mob) fields.Node().Fail("there is no engine synthesiser on this object");

    // Climbs from this object to the first one with a `VehicleAudio`. The controller is taken from
    // that same object, so both must sit together.
    for (const engine::SceneObject* car = &Object(); car && !va; car = car->Parent()) {
        va = car->Get<VehicleAudio>();
        vc = car->Get<VehicleController>();
    }
    if (!va || !vc) fields.Node().Fail("no object above this one has a VehicleAudio and a VehicleController");
}

void QuorinsToResMob::OnFirstFrame() {
    // Read on the first frame, not in `Load`, because `VehicleAudio` takes its engine settings in
    // `OnCreate`.
    res_mob->controls.revLimit = va->Engine().maxRpm;
    res_mob->controls.maxSpeed = vc->maxSpeedForward;
}

void QuorinsToResMob::OnFrame() {
    if (va->simulatedGear() != lastGear) {
        gearChanging = true;
        StartRoutine(FinishShift());
    }

    platform::EngineControls& controls = res_mob->controls;
    controls.revs = va->simulatedEngineRpm();
    controls.speed = vc->speed();
    controls.isShifting = gearChanging;
    // The pedal counts as released during a shift, even if the driver holds the throttle.
    controls.gasPedal = !gearChanging && vc->throttleInput > 0;
    if (res_mob->isReverseEnabled) controls.isReversing = va->simulatedGear() == -1;
}

engine::Routine QuorinsToResMob::FinishShift() {
    co_await engine::Seconds(waitAtShifting);
    gearChanging = res_mob->controls.isShifting = false;
    lastGear = va->simulatedGear();
}

}  // namespace Korvex
