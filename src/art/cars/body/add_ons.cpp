/*
 * Builds the small outer pieces of the car's right half: blades along the foot, fins, pipes, a
 * mirror, roof rails and flaps behind the wheels. They are placed by the bent body shape and the
 * design, and the blades and rails also need the uncut blank and roof, which must be filled first.
 * Faces go to `work.parts` and solids to `work.trim`. The left half is reflected later, but
 * exhaust tips go straight to the model and so are mirrored here. Laying a blade rewrites the keys
 * of `work.blank`.
 */
#include "art/cars/body/add_ons.h"

#include <glm/gtx/transform.hpp>

#include "art/cars/body/cabin.h"

namespace art {
namespace {

using engine::Direction;
using engine::kPi;
using engine::kUp;

constexpr Coat kCarbon{CarModel::kTrim, {Color::FromRgba(0x17181BFF), {.gloss = 0.5f}}};
constexpr Finish kGraphite{Color::FromRgba(0x34363CFF), {.gloss = 0.5f}};
constexpr Finish kSteel{Color::FromRgba(0xC9CCD2FF), {.gloss = 1, .metal = 0.85f}};

float ArchRadius(const Bodywork& work) { return work.design.body.wheelRadius + work.design.arches.gap; }

/// A blade along the foot of the body, between two values of z.
void AddBlade(Bodywork& work, float rearZ, float frontZ, float reach) {
    if (reach <= 0) return;
    // Keys become z and rest height, so the foot lies at key height 0 even where the floor rises
    // beyond the axles.
    Project(work.blank, [](const SkinPoint& point) { return Vec2(point.position.z, point.rest.y); });
    const Stencil foot{.edges = {{{0, -1}, 0}}};
    const Skin wall =
        CopyWithin(work.blank, {.edges = {{{1, 0}, frontZ}, {{-1, 0}, -rearZ}, {{0, 1}, 0.02f}}});
    // The profile starts 0.01 inside the wall, slopes down to a tip 0.022 thick at `reach`, then
    // returns to 0.06 inside. Both roots are buried so that no gap shows along the wall.
    const auto section = [&](const SkinPoint& point) {
        const Vec3 out = Direction(point.normal * Vec3(1, 0, 1));
        const auto at = [&](float outwards, float up, Vec3 normal) {
            return SkinPoint{.position = point.position + out * outwards + kUp * up,
                             .normal = Direction(normal)};
        };
        return std::vector{at(-0.01f, 0.022f, kUp), at(reach, -0.004f, kUp + out * 0.6f),
                           at(reach, -0.026f, out), at(-0.06f, 0.004f, -kUp)};
    };
    for (const auto& [from, to] : CutEdges(wall, foot)) {
        Join(work.parts, FacesOf({section(from), section(to)}, kCarbon));
        for (const SkinPoint& end : {from, to}) {
            const float z = end.position.z;
            // An end gets a cap only if it lies on one of the two limits; those in between need
            // none. The splitter's front limit is 1 m past the nose, so it is capped just at the
            // arch.
            if (std::min(z - rearZ, frontZ - z) > 1e-4f) continue;
            SkinFace cap{section(end), kCarbon};
            for (SkinPoint& point : cap.points) point.normal = {0, 0, z - rearZ < frontZ - z ? -1 : 1};
            work.parts.push_back(std::move(cap));
        }
    }
}

/// The point of the tail that the rear view shows at `at`.
Vec3 OnTail(const BodyShape& shape, Vec2 at) {
    return shape.Bend({at.x * shape.halfWidth, at.y * shape.height, shape.rear});
}

void AddDiffuser(Bodywork& work) {
    const int fins = work.design.addOns.diffuserFins;
    for (int i = 0; i < fins; ++i) {
        // Fins stand in the middle of equal shares of the inner 62% of the half width: three of
        // them come at 0.103, 0.31 and 0.517 of it. None falls on the centre line, where its
        // reflection would coincide with it.
        const Vec3 foot =
            OnTail(work.shape, {0.62f * (static_cast<float>(i) + 0.5f) / static_cast<float>(fins), 0});
        const float bottom = std::max(work.design.body.floor - 0.01f, foot.y - 0.025f);
        const auto side = [&](float x) {
            return std::array{Vec3(x, foot.y + 0.11f, foot.z), Vec3(x, foot.y + 0.09f, foot.z - 0.06f),
                              Vec3(x, bottom, foot.z - 0.035f), Vec3(x, bottom, foot.z + 0.42f)};
        };
        work.trim.Prism(side(foot.x - 0.007f), side(foot.x + 0.007f), kGraphite);
    }
}

void AddExhausts(Bodywork& work, CarModel& model) {
    // In units of the pipe's diameter across, and metres along.
    constexpr std::array kPipe{Vec2(0.38f, 0.02f), Vec2(0.42f, 0), Vec2(0.5f, 0.004f), Vec2(0.5f, 0.16f)};
    // This dark disc, 0.02 inside the mouth, closes the pipe so that one cannot see through it.
    constexpr std::array kSoot{Vec2(0, 0.02f), Vec2(0.4f, 0.02f)};
    MeshBuilder pipe;
    pipe.Lathe(kPipe, 12, kSteel);
    pipe.Lathe(kSoot, 12, kUnlitCoat.finish);

    for (const ExhaustDesign& exhaust : work.design.addOns.exhausts) {
        const Vec3 tip = OnTail(work.shape, exhaust.at) - Vec3(0, 0, 0.055f);
        work.trim.Append(pipe.Data(), glm::translate(tip) * glm::scale(Vec3(exhaust.size, 1)));
        model.exhausts.push_back(tip);
        // A pipe on the centre line is its own reflection and is listed once.
        if (tip.x > 0) model.exhausts.emplace_back(-tip.x, tip.y, tip.z);
    }
}

void AddMirror(Bodywork& work) {
    constexpr int kSides = 10;
    constexpr Vec2 kRadii(0.088f, 0.048f);
    // Each ring's size and its distance ahead of the glass.
    constexpr std::array kRings{Vec2(0.9f, 0), Vec2(1, 0.012f), Vec2(0.92f, 0.05f), Vec2(0.6f, 0.08f),
                                Vec2(0, 0.092f)};
    const float z = ScreenPillarZ(work) - 0.24f;
    const float sillX = work.shape.DeckHalfWidth(z) - work.design.cabin.inset[0];
    const Vec3 root(sillX - 0.02f, work.shape.DeckHeight(sillX, z) + 0.02f, z + 0.03f);
    const Vec3 centre = root + Vec3(0.155f, 0.055f, -0.05f);

    SkinGrid housing;
    std::vector<Vec3> glass;
    // The last column repeats the first so that the housing closes; the glass polygon skips it to
    // avoid a doubled corner.
    for (int side = 0; side <= kSides; ++side) {
        const float angle = 2 * kPi * static_cast<float>(side) / kSides;
        const Vec2 round(std::cos(angle), std::sin(angle));
        // A power below 1 pushes the diagonals out towards a rounded rectangle: at 36 degrees,
        // (0.81, 0.59) becomes (0.87, 0.71) before scaling. `sign` restores what `abs` removed.
        const Vec2 squarish = glm::sign(round) * glm::pow(glm::abs(round), Vec2(0.65f)) * kRadii;
        housing.emplace_back();
        for (const Vec2& ring : kRings) {
            // Shifts back by a quarter of the distance outboard, so the glass turns inwards
            // towards the cabin.
            const Vec3 offset(squarish * ring.x, ring.y - 0.25f * squarish.x * ring.x);
            housing.back().push_back({.position = centre + offset,
                                      .normal = Direction(Vec3(round * ring.x, (ring.y - 0.015f) * 14)),
                                      .rest = {2 * work.shape.halfWidth, 1.3f * work.shape.height, z}});
        }
        if (side < kSides) glass.push_back(housing.back().front().position);
    }
    Join(work.parts, work.Surface(housing, work.design.addOns.mirrors));
    work.trim.Polygon(glass, -engine::kForward, {Color::FromRgba(0x6F7B8AFF), kSteel.surface});

    const auto section = [](Vec3 at) {
        return std::array{at + Vec3(0, 0, 0.03f), at + Vec3(0, 0.014f, 0), at - Vec3(0, 0, 0.025f),
                          at - Vec3(0, 0.014f, 0)};
    };
    work.trim.Prism(section(root), section(centre + Vec3(-0.03f, -0.035f, 0.045f)), kPlasticCoat.finish);
}

void AddRoofRail(Bodywork& work) {
    constexpr int kSteps = 8;
    const CabinDesign& cabin = work.design.cabin;
    const float x = work.shape.DeckHalfWidth(0) - cabin.inset[0] - cabin.lean - 0.09f;
    const auto section = [&](int step) {
        const float z = work.shape.ZAt(std::lerp(cabin.stations[1] + 0.05f, cabin.stations[2] - 0.04f,
                                                 static_cast<float>(step) / kSteps));
        const auto hit = FirstHit(work.roof, {x, 0, z}, -kUp);
        // The first and last sections sink 0.015 below the roof and the others stand 0.04 above
        // it, so the end pieces slope down into the roof. Where nothing is hit, the cabin's
        // nominal height is used.
        const float y = (hit ? hit->position.y : cabin.height) + (step % kSteps == 0 ? -0.015f : 0.04f);
        return std::array{Vec3(x - 0.018f, y, z), Vec3(x, y + 0.016f, z), Vec3(x + 0.018f, y, z),
                          Vec3(x, y - 0.014f, z)};
    };
    for (int step = 0; step < kSteps; ++step) work.trim.Prism(section(step), section(step + 1), kSteel);
}

void AddMudFlaps(Bodywork& work) {
    const BodyDesign& body = work.design.body;
    for (const float axle : {work.shape.axles[0], work.shape.axles[1]}) {
        work.trim.Box(
            {(body.width - body.tireWidth) / 2, body.floor + 0.04f, axle - ArchRadius(work) - 0.012f},
            {body.tireWidth + 0.04f, 0.24f, 0.012f}, kPlasticCoat.finish);
    }
}

}  // namespace

void AddAddOns(Bodywork& work, CarModel& model) {
    const AddOnDesign& addOns = work.design.addOns;
    const Vec2 axles = work.shape.axles;
    // A limit beyond the nose lets the blade wrap round the front to the centre line.
    AddBlade(work, axles[0] + ArchRadius(work), work.shape.front + 1, addOns.splitter);
    AddBlade(work, axles[1] + ArchRadius(work), axles[0] - ArchRadius(work), addOns.skirt);
    AddDiffuser(work);
    AddExhausts(work, model);
    AddMirror(work);
    if (addOns.roofRails) AddRoofRail(work);
    if (addOns.mudFlaps) AddMudFlaps(work);
}

}  // namespace art
