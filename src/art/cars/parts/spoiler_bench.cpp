/*
 * Builds the right-hand half of a spoiler in a space of its own and then copies it to both sides
 * of the car. The constructor derives a scale from the seat; Edge, Deck and Foot divide by it, so
 * that Assemble, which multiplies by it, lands the pieces exactly on the bodywork. AddLoft and
 * AddPlate sort each piece by material into one of two builders, and Assemble turns these into
 * submeshes 0 and 1, so it must come after the last piece.
 */
#include "art/cars/parts/spoiler_bench.h"

#include <array>
#include <numeric>

namespace art {
namespace {

using Material = SpoilerDesign::Material;

constexpr float kDesignHalfWidth = 0.7f;
constexpr float kFootSink = 0.006f;
/// A wing that suits a boot would tower over a roof.
constexpr Vec3 kRoofScale{1, 0.6f, 0.85f};

// Paint keeps the default finish, since the car's colour is applied to it later.
Finish FinishOf(Material material) {
    switch (material) {
        case Material::Carbon: return {Color::FromRgba(0x1C1D22FF), {.gloss = 0.7f}};
        case Material::Alloy: return {Color::FromRgba(0xB8BCC6FF), {.gloss = 0.7f, .metal = 0.8f}};
        case Material::Accent: return {Color::FromRgba(0xE0233CFF), {.gloss = 0.9f}};
        case Material::Paint: break;
    }
    return {};
}

Vec3 Middle(const SpoilerBench::Section& section) {
    return std::accumulate(section.begin(), section.end(), Vec3(0)) / static_cast<float>(section.size());
}

/// Square to a section, by the right-hand rule, and as long as twice its area.
Vec3 Area(const SpoilerBench::Section& section) {
    // Sums a fan of triangles around the first point; a unit square gives two cross products of
    // length 1, so 2 in all. Fewer than three points give zero.
    Vec3 area(0);
    for (std::size_t i = 2; i < section.size(); ++i)
        area += glm::cross(section[i - 1] - section[0], section[i] - section[0]);
    return area;
}

}  // namespace

SpoilerBench::SpoilerBench(const SpoilerSeat& seat) : seat(seat) {
    // Only height and depth are scaled, as x is already in metres. A roof with a half-width of
    // 0.77 gives a size of 1.1 and a scale of (1, 0.66, 0.935).
    const float size = std::clamp(seat.halfWidth / kDesignHalfWidth, 0.85f, 1.1f);
    scale = Vec3(1, size, size) * (seat.isRoof ? kRoofScale : Vec3(1));
}

float SpoilerBench::Edge(float x) const {
    constexpr float kMostOfDepth = 0.65f;  // Leaves a foot some room.
    const float out = x / seat.halfWidth;
    // Negative is forward. With the seat's default values and a scale of 1 this is 0 in the
    // middle, -0.02 halfway out and -0.08 at the corner.
    return -std::min(seat.cornerSweep, kMostOfDepth * seat.depth) * out * out / scale.z;
}

float SpoilerBench::Deck(float x, float z) const {
    return seat.heightAt(x, seat.rearZ - z * scale.z) / scale.y;
}

Vec3 SpoilerBench::Foot(float x, float z) const { return {x, Deck(x, z) - kFootSink / scale.y, z}; }

MeshBuilder& SpoilerBench::MeshFor(Material material) { return material == Material::Paint ? painted : bare; }

// Needs at least two sections, because the second tells which way the loft runs, and the first
// one's point count is used for all.
void SpoilerBench::AddLoft(const std::vector<Section>& sections, Material material) {
    MeshBuilder& mesh = MeshFor(material);
    const Finish finish = FinishOf(material);
    const int columns = static_cast<int>(sections.size());
    const int rows = static_cast<int>(sections.front().size());
    // Clamping makes the differences below one-sided at the borders. A repeated point likewise
    // gets a different normal on each copy, which makes the crease.
    const auto at = [&](int column, int row) {
        return sections[std::clamp(column, 0, columns - 1)][std::clamp(row, 0, rows - 1)];
    };
    // Callers may list an outline in either direction; this sign turns the normals outwards.
    const float side = glm::dot(Area(sections[0]), Middle(sections[1]) - Middle(sections[0])) < 0 ? -1 : 1;
    // From the centre line the skin runs on into its mirror image.
    const bool joinsMirror = Middle(sections[0]).x == 0;

    mesh.Grid(columns, rows, [&](int column, int row) {
        Vec3 along = at(column + 1, row) - at(column - 1, row);
        // Leaves the normal without an x part, so it equals its mirror image and no seam shows on
        // the centre line.
        if (column == 0 && joinsMirror) along = engine::kRight;
        const Vec3 around = at(column, row + 1) - at(column, row - 1);
        return Vertex{at(column, row), engine::Direction(side * glm::cross(around, along)), {}, finish};
    });
    for (const int end : {0, columns - 1}) {
        if (end == 0 && joinsMirror) continue;
        // Zipping the outline's two halves together also closes a hollow one.
        const Vec3 normal = engine::Direction(Area(sections[end]) * (end == 0 ? -side : side));
        // Nine points make five pairs: 0 with 8, 1 with 7, and so on to 4 with itself.
        mesh.Grid((rows + 1) / 2, 2, [&](int row, int half) {
            return Vertex{at(end, half == 0 ? row : rows - 1 - row), normal, {}, finish};
        });
    }
}

void SpoilerBench::AddPlate(const Section& outline, float thickness, Material material) {
    const auto shifted = [&](float x) {
        Section face = outline;
        for (Vec3& corner : face) corner.x += x;
        return face;
    };
    MeshFor(material).Prism(shifted(-thickness / 2), shifted(thickness / 2), FinishOf(material));
}

MeshData SpoilerBench::Assemble() const {
    // The bench's z runs backwards and the car's forwards, hence the -1: with `rearZ` at -2 and a
    // scale of 1, a z of 0.1 becomes -2.1.
    const Mat4 ontoCar = glm::scale(glm::translate(Mat4(1), {0, 0, seat.rearZ}), scale * Vec3(1, 1, -1));
    MeshBuilder spoiler;
    for (const MeshBuilder* side : {&painted, &bare}) {
        spoiler.Append(side->Data(), ontoCar);
        spoiler.Append(side->Data(), kMirrorX * ontoCar);
        spoiler.EndSubmesh();
    }
    return spoiler.Take();
}

}  // namespace art
