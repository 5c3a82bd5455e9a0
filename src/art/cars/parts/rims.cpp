/*
 * Builds a rim out of overlapping pieces in one mesh, in millimetres with the axle on z, and
 * converts it at the end. The lip and the hub are turned from profiles, while spokes, plates and
 * rings follow the same RimFace between them. FitToWheel must come last, since it changes the
 * units and the axis and pulls stray points inside the wheel.
 */
#include "art/cars/parts/rims.h"

#include <array>

#include "art/cars/parts/design_list.h"
#include "art/cars/parts/rim_face.h"

namespace art {
namespace {

constexpr float kRadius = RimFace::kRadius;
// Multiples of four, so that the lip reaches the full diameter on both axes.
constexpr ByDetail kLipSides{36, 24};
constexpr ByDetail kHubSides{15, 10};

/// Turns a profile of (radius, height), given from the outside in, with a sharp edge at each of its points.
void AddTurned(MeshBuilder& mesh, const std::vector<Vec2>& profile, int sides, Vec3 origin = Vec3(0)) {
    MeshBuilder piece;
    // Lathing each pair of points by itself keeps normals from being blended across the points.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        piece.Lathe(std::span(profile).subspan(i, 2), sides, {});
    mesh.Append(piece.Data(), glm::translate(Mat4(1), origin));
}

void AddNut(MeshBuilder& mesh, Vec3 base, float radius, float height, int sides = 6) {
    // Starts 2 mm below its base so that no gap shows beneath it, and ends in a shallow point.
    AddTurned(mesh, {{radius, -2}, {radius * 0.9f, height}, {0, height + 1}}, sides, base);
}

void AddLip(MeshBuilder& mesh, const RimDesign& design, const RimFace& face) {
    constexpr float kSteppedFrom = 20;
    const float edge = face.EdgeRadius();
    // At this radius the bow has no effect, so the floor is simply the edge depth below zero: -6
    // by default.
    const float floor = face.HeightAt(edge);
    const int sides = kLipSides(face.detail);
    mesh.Lathe(std::array<Vec2, 3>{{{kRadius, -2}, {kRadius - 3, 0}, {kRadius - 8, -1}}}, sides, {});

    // Begins where the rounded lip ends. The decoder's least lip of 8 mm puts the face's edge at
    // this very radius, so the profile still runs inwards.
    std::vector<Vec2> dish{{kRadius - 8, -1}};
    // The step stands half way across the lip but at most 13 mm from the face: 10 for a lip of 20,
    // 13 for one of 70.
    if (design.lip >= kSteppedFrom) dish.emplace_back(edge + std::min(13.0f, design.lip / 2), floor + 1);
    dish.insert(dish.end(), {{edge - 2, floor + 0.5f}, {edge - 3, floor - 18}});
    AddTurned(mesh, dish, sides);

    MeshBuilder rivet;
    rivet.Lathe(std::array<Vec2, 2>{{{5, 0}, {0, 5}}}, 4, {});
    MeshBuilder placed;
    placed.Append(rivet.Data(), glm::translate(Mat4(1), {0, edge + 5, floor}));
    AddAround(mesh, placed.Data(), design.rivets);
}

void AddLugs(MeshBuilder& mesh, int count, float radius, float height) {
    MeshBuilder lug;
    // Starts at the bottom, opposite an unturned spoke, so five lugs fall half way between five
    // spokes, at 36 degrees and so on.
    AddNut(lug, {0, -radius, height}, 8, 9);
    AddAround(mesh, lug.Data(), count);
}

void AddHub(MeshBuilder& mesh, const RimDesign& design, const RimFace& face) {
    const float radius = design.hubRadius;
    const int sides = kHubSides(face.detail);
    const Vec3 centre(0, 0, face.HeightAt(0) + 1);
    // Heights in these profiles count from the centre, just above the face. The skirt added in
    // front starts 14 mm lower, so that the boss rises out of the face.
    const auto addBoss = [&](std::vector<Vec2> profile) {
        profile.insert(profile.begin(), {{radius + 5, -14}, {radius, 0}});
        AddTurned(mesh, profile, sides, centre);
    };
    const auto addDome = [&](float size, float height) {
        // Lathed straight into the mesh without an origin, so it needs the absolute height.
        const float z = centre.z;
        mesh.Lathe(std::array<Vec2, 3>{{{size, z}, {size * 0.7f, z + height * 0.8f}, {0, z + height}}}, sides,
                   {});
    };
    switch (design.hub) {
        using enum RimDesign::Hub;
        case Lugs:
            addBoss({{radius - 6, 0}, {radius - 12, -7}, {25, -7}, {22, 0}});
            addDome(22, 5);
            // The lugs stand on the sunken floor, 7 mm down, near its middle: a hub of 66 has its
            // floor from 54 to 25 and its lugs at 40.
            AddLugs(mesh, design.lugs, (radius + 14) / 2, centre.z - 7);
            break;
        case CentreLock:
            addBoss({{radius - 7, 0}, {28, -9}});
            // The six-sided nut has to cover the boss's opening of 28 even at its flats, which lie
            // 33 * cos 30 = 28.6 from the axle.
            AddTurned(mesh, {{33, -9}, {30, 10}, {19, 11}, {15, 0}, {0, 0}}, 6, centre);
            break;
        case Dome:
            addBoss({{radius * 0.5f, 0}});
            // Slightly wider than the opening that the boss leaves at half the radius, so that the
            // two overlap.
            addDome(radius * 0.55f, 18);
            AddLugs(mesh, design.lugs, radius * 0.77f, centre.z);
            break;
        case Cover:
            addBoss({{radius - 8, 4}, {38, 5}, {34, -1}, {0, -1}});
            AddNut(mesh, centre, 28, 11);
            break;
        case Spinner: {
            addBoss({{26, 8}});
            AddNut(mesh, centre, 31, 22, sides);
            MeshBuilder ear;
            ear.Blob(centre + Vec3(0, 42, 17), {20, 66, 14}, 0.8f, {}, 6);
            AddAround(mesh, ear.Data(), 3);
            break;
        }
    }
}

void AddRing(MeshBuilder& mesh, const RimFace& face, float radius, float width) {
    // Each point takes the face's height at its own radius, so the bead follows the slope; its
    // feet are sunk by 2 mm.
    const auto at = [&](float r, float lift) { return Vec2(r, face.HeightAt(r) + lift); };
    mesh.Lathe(std::array{at(radius + width / 2, -2), at(radius, 4), at(radius - width / 2, -2)},
               kLipSides(face.detail), {});
}

/// Trims whatever pokes out of the wheel, and turns the rest onto the x axis, in metres.
MeshData FitToWheel(const MeshData& built) {
    MeshBuilder wheel;
    for (std::size_t i = 0; i < built.positions.size(); ++i) {
        const Vec3 point = built.positions[i];
        const Vec3 normal = built.normals[i];
        // Points within the rim are only scaled, while one beyond the radius is drawn back to the
        // edge along its own direction.
        const Vec2 unit = Vec2(point) / std::max(kRadius, glm::length(Vec2(point)));
        // Depth grows along +x from the lip's edge: a z of -22 becomes 0.022, and whatever stands
        // above zero is flattened to 0. Swapping the axes with one sign changed is a pure
        // rotation, so triangles keep their winding.
        wheel.Add(
            {Vec3(std::clamp(-point.z / 1000, 0.0f, kRimDepth), Vec2(unit.y, unit.x) * kRimDiameter / 2.0f),
             {-normal.z, normal.y, normal.x},
             unit / 2.0f + 0.5f,
             {}});
    }
    // Vertices were added one for one and in order, so the old indices still fit.
    for (std::size_t i = 0; i < built.indices.size(); i += 3)
        wheel.Triangle(built.indices[i], built.indices[i + 1], built.indices[i + 2]);
    return wheel.Take();
}

}  // namespace

MeshData BuildRim(const engine::Assets& assets, int index, CarDetail detail) {
    // An index outside the list throws here, before anything is built.
    const auto design = ReadDesign(assets, "cars/parts/rims.yaml", index).As<RimDesign>();
    const RimFace face(design, detail);
    MeshBuilder mesh;
    AddLip(mesh, design, face);
    AddHub(mesh, design, face);
    for (const auto& spokes : design.spokes) AddSpokes(mesh, face, spokes);
    for (const auto& plate : design.plates) AddPlate(mesh, face, plate);
    for (const Vec2& ring : design.rings) AddRing(mesh, face, ring.x, ring.y);
    return FitToWheel(mesh.Data());
}

}  // namespace art
