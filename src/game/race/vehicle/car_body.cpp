/*
 * Builds the car's meshes from its design, then moves the prefab's lamps, wheels, collider and
 * shadow projectors to suit the dimensions that come with the model. All of that happens once, in
 * `CarBody::OnCreate`; afterwards only the projectors' ground plane is refreshed, late in each
 * frame. A spoiler is built separately, from the seat that the body stored, so the body must have
 * been created first.
 */
#include "game/race/vehicle/car_body.h"

#include "art/cars/parts/brake.h"
#include "art/cars/parts/spoilers.h"
#include "engine/render/mesh_renderer.h"
#include "game/race/vehicle/vehicle_view_config.h"
#include "game/race/wheels/rotavel.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/scene_names.h"

namespace game {
namespace {

using engine::MeshRenderer;

// The size at which the wheel prefab is modelled.
constexpr float kModelledRadius = 0.318f;
constexpr float kModelledWidth = 0.24f;

/// The collider clears kerbs and crests; the wheels' rays deal with those.
constexpr float kColliderClearance = 0.24f;
/// Bodies are rounder than their boxes, and a corner must not catch a wall that the paint has missed.
constexpr float kColliderInset = 0.06f;

// Shared ownership lets one mesh serve several renderers, as the brake's does below.
engine::MeshPtr MeshOf(engine::MeshData data) { return std::make_shared<engine::Mesh>(std::move(data)); }

/// Puts the children of `group` at `places`, and hides those left over.
void Distribute(const SceneObject& group, std::span<const Vec3> places) {
    // Counts the places used so far. With three children and two places the third child is hidden;
    // with more places than children the extra places go unused.
    std::size_t next = 0;
    for (SceneObject& child : group.Children()) {
        if (next < places.size()) {
            child.local.position = places[next++];
        } else {
            child.SetActive(false);
        }
    }
}

}  // namespace

void CarBody::Load(SceneFields& fields) {
    fields.Require("design", design);
    fields.RequireLink("wheels", wheels);
    fields.RequireLink("projectors", projectors);
}

void CarBody::OnCreate() {
    detail = Helper::IsMainMenuScene() ? art::CarDetail::Showroom : art::CarDetail::Race;
    art::CarModel model = art::BuildCarModel(GetWorld().assets, design, detail);
    // Kept because the model is local to this method, while `Spoiler::OnCreate` asks for the seat
    // later.
    spoilerSeat = model.spoilerSeat;

    auto& body = RequireChild<MeshRenderer>(Object(), "Body");
    // The mesh data is moved out, so `model.body` must not be read after this. The fitting below
    // uses `model.dimensions.body`, which is a separate set of bounds.
    body.mesh = MeshOf(std::move(model.body));
    body.materials.at(art::CarModel::kPaint)
        ->Set("_MarkingsTex", std::make_shared<engine::Texture>(std::move(model.markings)));

    RequireChild<MeshRenderer>(Object(), "SteeringWheel").mesh = MeshOf(std::move(model.steeringWheel));
    RequireChild(Object(), "SteeringColumn").local = {
        model.steeringWheelPosition, engine::AngleAxis(model.steeringColumnPitch, engine::kRight)};

    Distribute(RequireChild(Object(), "HeadLamps"), model.headLamps);
    Distribute(RequireChild(Object(), "BrakeLamps"), model.brakeLamps);
    Distribute(RequireChild(Object(), "MufflerFire"), model.exhausts);
    FitWheels(model.dimensions);
    FitFootprint(model.dimensions.body);
    Object().Get<Korvex::VehicleViewConfig>()->SetBody(model.dimensions.body, model.bonnetView);
}

void CarBody::OnLateFrame() {
    // The shadow stays on the ground that the wheels last touched, whatever the body does.
    engine::Projector::Plane ground{Vec3(0), Vec3(0)};
    // Counts the wheels on the ground, to turn the summed contact points into their mean.
    float touching = 0;
    for (const Ref<Korvex::WheelCollider>& wheel : wheels) {
        const auto& hit = wheel->GetGroundHit();
        if (!hit) continue;
        ground.point += hit->point;
        ground.normal += hit->normal;
        ++touching;
    }
    // With every wheel in the air the projectors keep their last plane, and nothing is divided by
    // zero. The summed normal needs no division, as only its direction is used.
    if (touching == 0) return;
    for (const auto& projector : projectors)
        projector->ground = {ground.point / touching, engine::Direction(ground.normal)};
}

void CarBody::FitWheels(const art::CarDimensions& dimensions) const {
    const engine::MeshPtr brake = MeshOf(art::BuildBrake(detail));
    // The wheel prefab is scaled from its modelled size: a radius of 0.35 gives 0.35 / 0.318,
    // about 1.10.
    const float size = dimensions.wheelRadius / kModelledRadius;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // Relies on the order of `wheels`: 0 and 1 are the front pair, and even indices are on the
        // left.
        const bool isFront = i < 2;
        const float side = i % 2 == 0 ? -1 : 1;
        const float track = isFront ? dimensions.frontTrack : dimensions.rearTrack;

        Korvex::WheelCollider& wheel = *wheels[i];
        // The object moved is two levels above the collider's own, so the caliper and the wheel
        // below it come along.
        SceneObject& mount = *wheel.Object().Parent()->Parent();
        // With a track of 1.6 and a wheelbase of 2.6, wheel 0 goes to x = -0.8, z = 1.3 and wheel
        // 3 to x = 0.8, z = -1.3. The height is the radius, so that the tyre's bottom is at the
        // car's zero level.
        mount.local.position = {side * track / 2, dimensions.wheelRadius,
                                (isFront ? 1.0f : -1.0f) * dimensions.wheelbase / 2};
        wheel.radius = dimensions.wheelRadius;
        // X is the axle, so it takes the ratio of the widths, and the other two axes take that of
        // the radii.
        wheel.knuckle->local.scale = {dimensions.tireWidth / kModelledWidth, size, size};
        auto& caliper = RequireChild<MeshRenderer>(mount, "Caliper");
        caliper.mesh = brake;
        if (detail == art::CarDetail::Race) {
            // A race's brake looks one way only, out of a right wheel, so a left one shows it mirrored.
            caliper.Object().local.scale.x = side;
            // The wheel is built once this returns.
            auto& turned = RequireChild<Rotavel>(mount, "Wheel");
            turned.Detalization = art::kRaceWheelSides;
            turned.TireSmoothingDetail = art::kRaceShoulderRings;
        }
    }
}

void CarBody::FitFootprint(const engine::Bounds& body) const {
    const Vec3 inset(kColliderInset, 0, kColliderInset);
    // The bottom is raised only if the body reaches below the clearance. The inset applies to the
    // sides and the ends, not the height, so a body 1.8 wide gets a collider 1.68 wide.
    const engine::Bounds solid{Vec3(body.min.x, std::max(body.min.y, kColliderClearance), body.min.z) + inset,
                               body.max - inset};
    auto& collider = *Object().Get<engine::BoxCollider>();
    collider.center = solid.Centre();
    collider.size = solid.Size();

    for (const auto& projector : projectors) {
        // The shadow takes the body's full width and length, without the collider's inset.
        projector->size = {body.Size().x, body.Size().z};
        projector->Object().local.position.z = body.Centre().z;
    }
}

void Spoiler::Load(SceneFields& fields) { fields.Require("design", design); }

void Spoiler::OnCreate() {
    // Needs two ancestors, the upper one with a `CarBody` whose `OnCreate` has already run; before
    // that the seat holds only its default.
    const art::SpoilerSeat& seat = Object().Parent()->Parent()->Get<CarBody>()->Seat();
    Object().Get<MeshRenderer>()->mesh = MeshOf(art::BuildSpoiler(GetWorld().assets, design, seat));
}

}  // namespace game
