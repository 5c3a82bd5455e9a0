#pragma once

#include "engine/audio/audio_source.h"
#include "engine/audio/live_sound.h"
#include "game/race/vehicle/vehicle_controller.h"
#include "platform/engine_sound/road_voice.h"
#include "platform/vehicle/engine_simulation.h"

namespace Korvex {

/// Simulates the gear and the revs of the `VehicleController` on its object, and sounds its tyres, the wind
/// and its collisions. The engine itself is sounded by the synthesiser below the object, from which this
/// takes its revs, its number of gears and its 3D settings; the gearing follows the car's top speed.
class VehicleAudio final : public engine::Component {
public:
    /// -1 in reverse, 0 standing, 1 and above going forwards.
    int simulatedGear() const { return simulation.Gear(); }
    float simulatedEngineRpm() const { return isHeatingEngine ? simulation.HeatRpm() : simulation.Rpm(); }
    const EngineSettings& Engine() const { return settings; }

    /// The revs follow the axis "Vertical" instead of the wheels, as on the grid.
    bool isHeatingEngine = true;

private:
    void OnCreate() override;
    void OnPhysicsStep() override { scrapeSpeed = 0; }
    void OnFrame() override;
    void OnDisable() override;

    void SimulateEngine();
    platform::RoadControls FeelRoad() const;
    void PlayImpact(const engine::Collision& collision);

    engine::Ref<VehicleController> vehicle;
    EngineSettings settings;
    EngineSimulation simulation;

    engine::LiveSound<platform::RoadVoice> road;
    engine::Ref<engine::AudioSource> roadSource;
    float scrapeSpeed = 0;  ///< In the latest physics step.

    engine::AudioClip bump;
    engine::AudioClip crash;
    engine::Ref<engine::AudioSource> impactSource;
    float impactSpeed = 0;  ///< Of the one played last.
};

}  // namespace Korvex
