/*
 * Makes the bolts of a wheel as one mesh. A single bolt is shaped upright, either from an external
 * mesh or from `Cone`, then scaled and laid along the axle. `BuildBolts` copies it to each point
 * of a circle and computes the normals at the end, over the joined result.
 */
#include "game/race/wheels/bolts.h"

#include "game/race/wheels/mesh_joining.h"
#include "game/race/wheels/rings.h"
#include "game/race/wheels/smooth_normals.h"

namespace game {
namespace {

using engine::MeshData;
using engine::Vec2;
using engine::Vec3;

constexpr float kSmoothingAngle = 30;

void AddVertex(MeshData& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
}

void AddCapVertices(MeshData& mesh, float y, float radius, Vec3 normal, int sides) {
    AddVertex(mesh, {0, y, 0}, normal, Vec2(0.5f));
    for (int k = 1; k <= sides; ++k) {
        const Vec2 out = UnitCircle(360 * Fraction(k, sides));
        AddVertex(mesh, {radius * out.x, y, radius * out.y}, normal, 0.5f + 0.5f * out);
    }
}

std::vector<std::uint32_t> ConeTriangles(std::uint32_t sides) {
    // The layout follows the order in which `Cone` adds vertices. With 6 sides, the bottom cap
    // takes 0 to 6, centre first, the top cap 7 to 13, and the side pairs start at 14, upper
    // vertex before lower. The caps wind in opposite directions so that both face outwards.
    const std::uint32_t top = sides + 1;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t k = 1; k <= sides; ++k) indices.insert(indices.end(), {0, k, k % sides + 1});
    for (std::uint32_t k = 1; k <= sides; ++k)
        indices.insert(indices.end(), {top + k % sides + 1, top + k, top});
    for (std::uint32_t side = 0; side < sides; ++side) {
        const std::uint32_t pair = 2 * (top + side);
        indices.insert(indices.end(), {pair + 2, pair + 1, pair, pair + 2, pair + 3, pair + 1});
    }
    return indices;
}

}  // namespace

engine::Mesh Cone(float height, float bottomRadius, float topRadius, int sides) {
    MeshData data;
    AddCapVertices(data, 0, bottomRadius, -engine::kUp, sides);
    AddCapVertices(data, height, topRadius, engine::kUp, sides);
    // One pair more than there are sides, so that u can reach 1 at the seam; the modulo puts that
    // last pair exactly on the first.
    for (int side = 0; side <= sides; ++side) {
        const Vec2 around = UnitCircle(360 * Fraction(side % sides, sides));
        const Vec3 out{around.x, 0, around.y};
        AddVertex(data, topRadius * out + height * engine::kUp, out, {Fraction(side, sides), 1});
        AddVertex(data, bottomRadius * out, out, {Fraction(side, sides), 0});
    }
    data.indices = ConeTriangles(static_cast<std::uint32_t>(sides));

    engine::Mesh mesh(std::move(data));
    mesh.name = "Generated Bolts";
    return mesh;
}

MeshData BuildBolts(const WheelParameters& wheel) {
    const float side = wheel.IsRightWheel ? -1 : 1;
    MeshData shape = wheel.ExternalBoltMesh ? wheel.ExternalBoltMesh->Data()
                                            : Cone(1, 0.5f, 0.5f, wheel.BoltsGeometry).Data();
    for (Vec3& v : shape.positions) {
        v *= Vec3(wheel.BoltsDiameter, wheel.BoltsHeight, wheel.BoltsDiameter);
        // Lays y along the axle. Since `side` flips two axes together, this is a pure turn on
        // either side of the car, and the triangles keep facing outwards.
        v = {side * v.y, v.x, -side * v.z};
    }

    std::vector<Vec3> centres =
        CirclePoints(wheel.BoltsRadius, side * wheel.BoltsXOffset, wheel.AmmountOfBolts);
    // `CirclePoints` ends by repeating its first point, which would put a second bolt inside the
    // first.
    centres.pop_back();
    const engine::Quat turn = engine::AngleAxis(wheel.BoltsRotationOffset, engine::kRight);
    MeshData bolts;
    for (const Vec3& centre : centres) {
        MeshData bolt = shape;
        // Only the centre is turned about the axle; the bolt itself keeps its orientation.
        for (Vec3& v : bolt.positions) v += turn * centre;
        AppendMesh(bolts, bolt);
    }
    // The positions were turned and scaled above but the normals were not, so the copied ones no
    // longer fit.
    bolts.normals = RecalculateSmoothNormals(bolts.positions, bolts.indices, kSmoothingAngle);
    return bolts;
}

}  // namespace game
