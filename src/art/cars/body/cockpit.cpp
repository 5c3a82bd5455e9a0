/*
 * Opens the deck inside the cabin's footprint and furnishes the hole. `AddCockpit` first works out
 * where the dashboard, the rear wall and the floor lie, and `AddTub` cuts and lines the pit
 * between them. The seat, tunnel and dashboard then go into `work.trim` at x of zero or more,
 * measured from those same planes. The steering wheel is a separate mesh about its own origin,
 * handed to the model with its position.
 */
#include "art/cars/body/cockpit.h"

#include <glm/gtx/transform.hpp>

#include "art/cars/body/cabin.h"

namespace art {
namespace {

constexpr Coat kUpholstery{CarModel::kTrim, {Color::FromRgba(0x222328FF), {.gloss = 0.05f}}};
constexpr Finish kDial{Color::FromRgba(0x1C5566FF), {.gloss = 0, .glow = 0.6f}};
constexpr Finish kSpoke{Color::FromRgba(0x8C9098FF), {.gloss = 0.6f, .metal = 0.7f}};
constexpr float kWheelRadius = 0.16f;

/// Opens the deck between `rearZ` and `frontZ`, and lines the pit.
void AddTub(Bodywork& work, const Stencil& footprint, float rearZ, float frontZ, float floorY) {
    // Keys the panels by x and z, as seen from above. Steep faces are pushed 1 m sideways so that
    // the footprint misses them: on a body 1.8 m wide, a flank at x = 0.85 is keyed at 1.85.
    Project(work.panels, [](const SkinPoint& point) {
        const bool isDeck = point.normal.y > 0.2f;
        return Vec2(isDeck ? point.position.x : point.position.x + 1, point.position.z);
    });
    Skin deck = CutOut(work.panels, footprint);
    Stencil pit = footprint;
    // Two more edges narrow the footprint to the pit: z at most `frontZ`, and -z at most -`rearZ`,
    // which means z at least `rearZ`.
    pit.edges.push_back({{0, 1}, frontZ});
    pit.edges.push_back({{0, -1}, -rearZ});
    // What is left of `deck` becomes the upholstered surround. The lid is not drawn; only its cut
    // edges are used.
    const Skin lid = CutOut(deck, pit);
    Join(work.parts, Coated(std::move(deck), kUpholstery));

    const Vec3 middle(0, floorY, (rearZ + frontZ) / 2);
    // Each edge of the hole drops one wall to the floor and adds one floor triangle that runs to
    // the shared middle point.
    for (const auto& [from, to] : CutEdges(lid, pit)) {
        const Vec3 a(from.position.x, floorY, from.position.z);
        const Vec3 b(to.position.x, floorY, to.position.z);
        work.trim.Polygon(std::array{from.position, to.position, b, a}, middle - a, kUpholstery.finish);
        work.trim.Polygon(std::array{a, b, middle}, engine::kUp, kUnlitCoat.finish);
    }
}

void AddSeat(MeshBuilder& trim, Vec3 hip, float height, const Finish& finish) {
    MeshBuilder back;
    // The backrest ends at 0.78 of the height and the headrest spans 0.74 to 1, so they overlap
    // and the top is at `height`.
    back.Blob({0, height * 0.38f, 0}, {0.46f, height * 0.8f, 0.14f}, 0.5f, finish, 8);
    back.Blob({0, height * 0.87f, 0.01f}, {0.23f, height * 0.26f, 0.1f}, 0.55f, finish, 8);
    // Rotated first and then moved, so the back tips about the hip.
    trim.Append(back.Data(), glm::translate(hip) * glm::rotate(glm::radians(-14.0f), engine::kRight));
    trim.Box(hip + Vec3(0, 0, 0.24f), {0.44f, 0.12f, 0.48f}, finish);
}

MeshData SteeringWheel() {
    constexpr float kGrip = 0.016f;
    MeshBuilder wheel;
    // The profile is a diamond that repeats its first point to close the ring.
    wheel.Lathe(
        std::array{Vec2(kWheelRadius, -kGrip), Vec2(kWheelRadius + kGrip, 0), Vec2(kWheelRadius, kGrip),
                   Vec2(kWheelRadius - kGrip, 0), Vec2(kWheelRadius, -kGrip)},
        18, kPlasticCoat.finish);
    wheel.Box({0, 0, 0.01f}, {2 * kWheelRadius, 0.035f, 0.01f}, kSpoke);
    wheel.Box({0, -kWheelRadius / 2, 0.01f}, {0.035f, kWheelRadius, 0.01f}, kSpoke);
    wheel.Blob({0, 0, 0.01f}, {0.1f, 0.1f, 0.06f}, 0.8f, kPlasticCoat.finish, 8);
    return wheel.Take();
}

}  // namespace

void AddCockpit(Bodywork& work, const Stencil& footprint, CarModel& model) {
    const BodyShape& shape = work.shape;
    // With the default sizes, 0.33 + 0.035 + 0.03 = 0.395 m on either side of an axle, which keeps
    // the pit clear of the wheel arches.
    const float archRoom = shape.design.wheelRadius + work.design.arches.gap + 0.03f;
    const float dashZ = std::min(ScreenPillarZ(work) - 0.25f, shape.axles[0] - archRoom);
    const float rearZ = shape.axles[1] + archRoom;
    const float dashY = shape.DeckHeight(0.35f, dashZ);
    // The floor lies 0.55 below the dashboard but at least 0.08 above the body's underside. For a
    // floor of 0.15, a `dashY` of 0.9 gives 0.35, while 0.75 gives 0.23.
    const float floorY = std::max(shape.design.floor + 0.08f, dashY - 0.55f);
    AddTub(work, footprint, rearZ, dashZ, floorY);

    const float seatX = shape.halfWidth * 0.39f;
    const float seatZ = std::max(dashZ - 0.72f, rearZ + 0.22f);
    const float hipY = floorY + 0.08f;
    // The seat has to fit under the roof: a cabin height of 1.3 and a hip at 0.43 leave 0.7.
    AddSeat(work.trim, {seatX, hipY, seatZ}, std::min(0.85f, work.design.cabin.height - 0.17f - hipY),
            work.design.cabin.seats.finish);
    work.trim.Box({0.05f, hipY, (dashZ + rearZ) / 2}, {0.1f, 0.26f, dashZ - rearZ}, kPlasticCoat.finish);
    work.trim.Blob({seatX, dashY - 0.01f, dashZ + 0.05f}, {0.38f, 0.12f, 0.24f}, 0.6f, kUpholstery.finish, 8);
    work.trim.Box({0.04f, dashY - 0.08f, dashZ}, {0.08f, 0.06f, 0.01f}, kDial);

    model.steeringWheel = SteeringWheel();
    // On the opposite side from the seat placed above, hence the minus sign.
    model.steeringWheelPosition = {-seatX, dashY - 0.05f, dashZ - 0.16f};
    const float cowlZ = shape.ZAt(work.design.cabin.stations[0]);
    model.bonnetView = {0, shape.DeckHeight(0, cowlZ) + 0.26f, cowlZ};
}

}  // namespace art
