/*
 * Builds a whole car from its named design by passing one Bodywork through a fixed series of
 * steps, then reads the finished mesh, the markings and the spoiler's seat out of it. The
 * dimensions come straight from the design, through the same function whether or not the car is
 * built, so the two ways agree.
 */
#include "art/cars/car_model.h"

#include "art/cars/body/add_ons.h"
#include "art/cars/body/assembly.h"
#include "art/cars/body/cabin.h"
#include "art/cars/body/cockpit.h"
#include "art/cars/body/features.h"
#include "art/cars/body/lower_body.h"
#include "art/cars/body/markings.h"

namespace art {
namespace {

constexpr float kShortestBootLid = 0.24f;

CarDimensions DimensionsOf(const BodyDesign& body, float roofHeight) {
    // Leaves each tyre's outer side 0.01 m within the body: 1.82 wide with tyres of 0.24 gives a
    // track of 1.56.
    const float track = body.width - body.tireWidth - 0.02f;
    return {.body = {{-body.width / 2, body.floor, -body.wheelbase / 2 - body.overhang[1]},
                     {body.width / 2, roofHeight, body.wheelbase / 2 + body.overhang[0]}},
            .wheelbase = body.wheelbase,
            .frontTrack = track,
            .rearTrack = track,
            .wheelRadius = body.wheelRadius,
            .tireWidth = body.tireWidth};
}

SpoilerSeat FindSpoilerSeat(const Bodywork& work) {
    const BodyShape& shape = work.shape;
    const CabinDesign& cabin = work.design.cabin;
    const float tailZ = shape.Bend({0, shape.height, shape.rear + shape.design.edge.z / 2}).z;

    SpoilerSeat seat;
    // A lid under 0.12 m sends the spoiler to the roof. One of 0.18 m still carries it, with the
    // depth raised to 0.24.
    seat.isRoof = shape.ZAt(cabin.stations[3]) - tailZ < kShortestBootLid / 2;
    seat.rearZ = seat.isRoof ? shape.ZAt(cabin.stations[2]) : tailZ;
    if (!seat.isRoof) seat.depth = std::clamp(shape.ZAt(cabin.stations[3]) - tailZ, kShortestBootLid, 0.36f);
    // Measured across the middle of the seat, so rearZ and depth must be settled first.
    seat.halfWidth = shape.DeckHalfWidth(seat.rearZ + seat.depth / 2) -
                     (seat.isRoof ? cabin.inset[1] + cabin.lean + 0.04f : shape.design.edge.x * 0.7f);
    if (!seat.isRoof) seat.cornerSweep = 0.75f * shape.design.sweep[1];

    Skin top = work.roof;
    if (!seat.isRoof) Join(top, work.blank);
    Project(top, [](const SkinPoint& point) { return Vec2(point.position.z, point.normal.y); });
    // Keyed by z and the normal's upward part, this keeps surfaces with a normal.y of at least
    // 0.55, up to 1 m ahead of the seat's rear. The search below stops at the same limit.
    top = CopyWithin(top, {.edges = {{{1, 0}, seat.rearZ + 1}, {{0, -1}, -0.55f}}});
    // The function owns its skin and a copy of the seat, so it does not depend on the Bodywork
    // afterwards.
    seat.heightAt = [top = std::move(top), patch = seat, fallback = shape.DeckHeight(0, tailZ)](float x,
                                                                                                float z) {
        // The skin is only the right half, so x is mirrored onto it and held just off the centre
        // line.
        Vec3 point(std::clamp(std::abs(x), 1e-3f, patch.halfWidth), 0,
                   std::clamp(z, patch.rearZ, patch.rearZ + patch.depth));
        // The tail's corners are swept forward, out from under those of the patch.
        for (; point.z < patch.rearZ + 1; point.z += 0.01f) {
            if (const auto hit = FirstHit(top, point, -engine::kUp)) return hit->position.y;
        }
        return fallback;
    };
    return seat;
}

}  // namespace

CarModel BuildCarModel(const engine::Assets& assets, std::string_view name, CarDetail detail) {
    const CarDesign design = ReadCarDesign(assets, name);
    CarModel model;
    model.dimensions = DimensionsOf(design.body, design.cabin.height);

    Bodywork work(design, detail);
    AddLowerBody(work);
    AddCockpit(work, AddCabin(work), model);
    AddFeatures(work, model);
    AddAddOns(work, model);
    // Runs after the steps that add parts and before the body and its markings are made from the
    // work.
    work.atlas.Pack();

    model.body = AssembleBody(work);
    model.markings = DrawMarkings(work);
    model.spoilerSeat = FindSpoilerSeat(work);
    return model;
}

CarDimensions ReadCarDimensions(const engine::Assets& assets, std::string_view name) {
    const auto [body, roofHeight] = ReadCarOutline(assets, name);
    return DimensionsOf(body, roofHeight);
}

}  // namespace art
