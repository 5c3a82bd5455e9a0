/*
 * Runs the engine simulation from the driven wheels and steers one continuous road sound by speed,
 * slip, contact and scraping. Physics callbacks gather the scrape speed and start impact sounds,
 * while the simulation and the road sound are updated once a frame. The road and impact sources
 * are separate, so a crash does not interrupt the tyres and the wind.
 */
#include "game/race/vehicle/vehicle_audio.h"

#include "art/sound/sound_clip.h"
#include "engine/scene/world.h"
#include "platform/controls/touch_axes.h"
#include "platform/engine_sound/engine_synthesiser.h"

namespace Korvex {
namespace {

using engine::AudioSource;

constexpr float kSilentSlipShare = 0.06f;  // Of its speed, by which a gripping tyre creeps.
constexpr float kCrashFromSpeed = 5;       // m/s into the obstacle.
constexpr float kLoudestImpactSpeed = 14;
constexpr float kHarderImpact = 1.5f;  // Times the speed of one that still sounds, to cut it off.
constexpr float kImpactPitchSpread = 0.1f;

}  // namespace

void VehicleAudio::OnCreate() {
    roadSource = &Object().Add<AudioSource>();
    impactSource = &Object().Add<AudioSource>();
    // If several parts have a synthesiser, the last one visited decides the settings; with none,
    // the defaults stay.
    Object().ForEach([this](const engine::SceneObject& part) {
        if (const auto* synthesiser = part.Get<platform::EngineSynthesiser>()) {
            settings = synthesiser->Character().gearbox;
            roadSource->spatial = impactSource->spatial = synthesiser->Source().spatial;
        }
    });
    bump = art::LoadSoundClip(GetWorld().assets, "effects/bump");
    crash = art::LoadSoundClip(GetWorld().assets, "effects/crash");

    vehicle = Object().Get<VehicleController>();
    vehicle->onImpact.Connect(*this, [this](const engine::Collision& collision) { PlayImpact(collision); });
    if (engine::RigidBody* body = vehicle->cachedRigidbody()) {
        body->onCollisionStay.Connect(*this, [this](const engine::Collision& collision) {
            // Keeps the fastest of all contacts in a step; `OnPhysicsStep` sets it back to 0, or
            // an old scrape would sound on.
            scrapeSpeed = std::max(scrapeSpeed, collision.slideSpeed);
        });
    }
}

void VehicleAudio::OnFrame() {
    SimulateEngine();
    road.Steer(FeelRoad());
    // Starts the road sound on the first frame and again after `OnDisable` has stopped it.
    if (!roadSource->IsPlaying()) roadSource->Play(road.Clip("road"));
}

void VehicleAudio::OnDisable() {
    if (roadSource) roadSource->Stop();
    // The car comes back at rest, and must not be heard shifting down from the speed it had.
    simulation = {};
}

void VehicleAudio::SimulateEngine() {
    float driven = 0;
    float angularVelocity = 0;
    float radius = 0;
    for (const auto& wheel : vehicle->wheels) {
        if (!wheel || !wheel->isDriven) continue;
        ++driven;
        angularVelocity += wheel->angularVelocity;
        radius += wheel->radius;
    }
    // A car without driven wheels leaves the simulation as it was, and the means below are not
    // divided by zero.
    if (driven == 0) return;

    // Repeated each frame, so the gearing follows changes in top speed or wheel radius.
    settings.GearFor(vehicle->maxSpeedForward, radius / driven);
    // The clamp turns a negative axis into no gas.
    const float gas = engine::Clamp01(Service<platform::TouchAxes>().GetAxis("Vertical"));
    simulation.Step(settings, angularVelocity / driven, isHeatingEngine, gas, Time().frameSeconds);
}

platform::RoadControls VehicleAudio::FeelRoad() const {
    const engine::RigidBody* body = vehicle->cachedRigidbody();
    platform::RoadControls controls{.speed = body ? glm::length(body->velocity) : 0, .scrape = scrapeSpeed};
    for (const auto& wheel : vehicle->wheels) {
        if (!wheel || !wheel->GetGroundHit()) continue;
        // Each wheel on the ground adds an equal share, so half of them touching gives 0.5.
        controls.contact += 1.0f / kWheelCount;
        // At 30 m/s the first 1.8 m/s of slip is ignored, so a wheel slipping at 2.5 counts as
        // 0.7. The worst wheel sets the sound.
        const float slip = wheel->GetGroundHit()->slipSpeed - kSilentSlipShare * controls.speed;
        controls.slipSpeed = std::max(controls.slipSpeed, slip);
    }
    return controls;
}

void VehicleAudio::PlayImpact(const engine::Collision& collision) {
    // While an impact of 4 m/s still sounds, a new one needs at least 6 m/s to replace it. This
    // keeps a series of small knocks from restarting the clip each time.
    if (!IsRunning() || (impactSource->IsPlaying() && collision.speed < kHarderImpact * impactSpeed)) return;
    impactSpeed = collision.speed;
    // The square root lifts the quieter impacts: 3.5 m/s is a quarter of the loudest speed but
    // plays at half volume. From 14 m/s up the volume is full.
    impactSource->volume = std::sqrt(engine::Clamp01(impactSpeed / kLoudestImpactSpeed));
    impactSource->pitch = 1 + GetWorld().random.Between(-kImpactPitchSpread, kImpactPitchSpread);
    impactSource->Play(impactSpeed < kCrashFromSpeed ? bump : crash);
}

}  // namespace Korvex
