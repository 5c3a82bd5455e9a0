#include "game/race/vehicle/vehicle_tire_effects.h"

#include "art/effects/smoke_puffs.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/scene/world.h"
#include "game/race/vehicle/tire_mark_renderer.h"
#include "game/race/vehicle/vehicle_controller.h"

namespace Korvex {
namespace {

using engine::InverseLerp;
using engine::Vec3;
using engine::Vec4;

/// The values of some measure at which an effect begins, and at which it is whole.
struct Ramp {
    constexpr float operator()(float value) const { return InverseLerp(begins, whole, value); }

    float begins;
    float whole;
};

constexpr Ramp kSidewaysSlip{0.15f, 0.42f};
constexpr Ramp kForwardSlip{0.2f, 0.7f};  ///< As a share of the speed over the ground.
constexpr Ramp kSlipSpeed{1, 5};          ///< m/s.
constexpr Ramp kSmokingSlide{0.2f, 0.9f};
constexpr float kSlideRate = 14;  ///< Per second.
constexpr float kFaintestSlide = 0.02f;

constexpr float kDarkestMark = 0.72f;
constexpr float kReachSlack = 0.5f;  ///< Metres in a frame, beyond twice what the speed explains.

constexpr std::size_t kFirstRearWheel = 2;
constexpr float kFrontShare = 0.45f;  ///< Of the rear tyres' effect, so that the tail is what draws the eye.
constexpr float kPuffsPerSecond = 34;
constexpr float kCrawlingShare = 0.35f;  ///< Of that rate at a standstill, where puffs pile up.
constexpr Ramp kSpreadingSpeed{2, 14};   ///< m/s.
constexpr float kPuffHeight = 0.22f;
// A puff is dragged along in the car's wake, thrown back by a spinning tread, and lifted.
constexpr float kWakeShare = 0.6f;
constexpr float kThrowShare = 0.22f;
constexpr float kRiseSpeed = 0.8f;
/// `ParticleSystem::coverageLimit` at each quality. Blending smoke is the dearest thing in a race's picture.
constexpr std::array kSmokeCoverage{0.09f, 0.18f, 0.25f};

/// From 0 for a tyre that grips to 1 for one that slides or spins freely.
float SlideOf(const WheelHit& hit) {
    const float forwardShare = std::abs(hit.forwardSlip) / std::max(glm::length(hit.velocity), 1.0f);
    return std::max(kSidewaysSlip(std::abs(hit.sidewaysSlip)), kForwardSlip(forwardShare)) *
           kSlipSpeed(hit.slipSpeed);
}

}  // namespace

void VehicleTireEffects::OnFirstFrame() {
    vehicle = Object().Get<VehicleController>();
    const engine::SceneLoader& loader = GetWorld().loader;
    engine::SceneObject& effects = loader.Instantiate(loader.ReadPrefab("race/tire_smoke"), &Object());
    effects.SetName("TireEffects");
    trails = &effects.Add<TireMarkRenderer>();
    smoke = effects.Get<engine::ParticleSystem>();

    static const auto kPuffs = std::make_shared<engine::Texture>(art::PaintSmokePuffs(smoke->style.tiles),
                                                                 engine::Texture::Filter::Bilinear);
    smoke->material->Set("_MainTex", kPuffs);
}

// In frames, not physics steps, so that a mark ends under the wheel as it is drawn and never ahead of it.
void VehicleTireEffects::OnLateFrame() {
    if (!vehicle) return;
    const float seconds = Time().frameSeconds;
    for (std::size_t index = 0; index < tires.size(); ++index) {
        Tire& tire = tires[index];
        const WheelCollider* wheel = vehicle->wheels[index].Get();
        const WheelHit* hit =
            vehicle->IsRunning() && wheel && wheel->GetGroundHit() ? &*wheel->GetGroundHit() : nullptr;
        const float wanted = hit ? SlideOf(*hit) : 0;
        tire.slide += (wanted - tire.slide) * engine::Approach(kSlideRate, seconds);
        if (!hit || std::max(wanted, tire.slide) < kFaintestSlide) {
            Lift(index);
            continue;
        }

        const Vec3 hub = wheel->Object().Position();
        const Vec3 contact = hub - hit->normal * glm::dot(hub - hit->point, hit->normal);
        const float share = index < kFirstRearWheel ? kFrontShare : 1;
        const float reach = 2 * glm::length(hit->velocity) * seconds + kReachSlack;
        trails->marks.Lay(index, {contact, hit->normal, kDarkestMark * tire.slide * share, reach},
                          Time().now);
        Smoke(tire, *hit, contact, share);
    }
    FitSmoke();
}

void VehicleTireEffects::OnDisable() {
    for (std::size_t index = 0; index < tires.size(); ++index) Lift(index);
}

void VehicleTireEffects::Lift(std::size_t index) {
    tires[index] = {};
    if (trails) trails->marks.Lift(index);
}

void VehicleTireEffects::Smoke(Tire& tire, const WheelHit& hit, Vec3 contact, float share) {
    const float opacity = kSmokingSlide(tire.slide * share);
    if (opacity <= 0) return;

    const Vec3 thrown =
        Object().Rotation() * engine::kForward * (-kThrowShare * std::max(hit.forwardSlip, 0.0f));
    const float pace = std::lerp(kCrawlingShare, 1.0f, kSpreadingSpeed(glm::length(hit.velocity)));
    const float rate = kPuffsPerSecond * pace * share * share;
    tire.puffsDue += rate * Time().frameSeconds;
    while (tire.puffsDue >= 1) {
        const float secondsAgo = --tire.puffsDue / rate;
        smoke->Emit({.position = contact + hit.normal * kPuffHeight - hit.velocity * secondsAgo,
                     .velocity = hit.velocity * kWakeShare + thrown + hit.normal * kRiseSpeed,
                     .opacity = opacity,
                     .secondsAgo = secondsAgo,
                     .floor = contact.y});
    }
}

/// The quality and the body may both change during play.
void VehicleTireEffects::FitSmoke() {
    const int level = Service<engine::RenderSettings>().quality - engine::RenderSettings::kPlainQuality;
    smoke->coverageLimit = kSmokeCoverage[std::clamp<int>(level, 0, kSmokeCoverage.size() - 1)];
    if (const auto* box = Object().Get<engine::BoxCollider>()) {
        smoke->material->Set("_BoxCentre", Vec4(box->center, 0));
        smoke->material->Set("_BoxHalfSize", Vec4(box->size / 2.0f, 0));
    }
}

}  // namespace Korvex
