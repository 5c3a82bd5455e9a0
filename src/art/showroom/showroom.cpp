/*
 * Builds a round hall whose lighting is baked into vertex colours. Decode fills and checks a
 * design, and BuildShowroom hands it to a HallBuilder, which makes the wall with its lights as one
 * mesh and the floor as another. Positions are worked out on the unrolled wall, in metres round
 * and up, and OnWall bends them into the circle. Neon gives the hue at a place for wall, tubes,
 * skirting and floor alike, so their colours agree.
 */
#include "art/showroom/showroom.h"

#include "art/geometry/mesh_builder.h"
#include "engine/core/field_reader.h"

namespace art {
namespace {

using engine::kPi;
using engine::kUp;

// Must stay even: the floor uses half of it, and the skirting light takes every second column.
constexpr int kColumnsPerTube = 6;
// Rows are closer together near the floor, where the glow changes fastest, because colours are
// only blended between vertices.
constexpr std::array kWallHeights{0.0f, 0.15f, 0.4f, 0.8f, 1.4f, 2.0f, 2.6f, 3.2f, 3.9f, 4.8f, 6.5f, 9.0f};
// The last ring lies beyond the wall, so no gap shows at the foot: with a radius of 11 it reaches
// 11.22.
constexpr std::array kFloorRings{0.0f, 0.55f, 0.75f, 0.87f, 0.95f, 1.02f};  // Shares of the radius.
constexpr float kSkirtingHeight = 0.13f;
constexpr float kTubeFoot = 0.4f;
constexpr float kStandOff = 0.08f;  // From the wall to what is mounted on it.

/// From a tube's middle outwards. Its edge fades out, so it is smooth at any quality level.
struct GlowBand {
    float offset;
    float whiteness;
    float alpha;
};
constexpr std::array<GlowBand, 5> kGlowBands{
    {{0, 0.8f, 1}, {0.014f, 0.7f, 1}, {0.045f, 0, 0.7f}, {0.11f, 0, 0.16f}, {0.3f, 0, 0}}};
constexpr int kCapPoints = 5;

float Share(int part, int whole) { return static_cast<float>(part) / static_cast<float>(whole); }

// The sum is not clamped here, and the light's own alpha is ignored.
Color Lit(Color base, Color light, float amount) {
    return {base.r + light.r * amount, base.g + light.g * amount, base.b + light.b * amount, 1};
}

/// Places are given as (metres round the wall, height).
class HallBuilder {
public:
    // Keeps a reference, so the design must outlive the builder.
    explicit HallBuilder(const ShowroomDesign& design) : design(design) {}

    MeshData Hall() const {
        MeshBuilder builder;
        builder.Grid(columns + 1, kWallHeights.size(), [&](int column, int row) {
            const Vec2 place(Around(column), kWallHeights[row]);
            return OnWall(place, 0, WallColor(place));
        });
        builder.EndSubmesh();
        for (int tube = 0; tube < design.tubes; ++tube) AddTube(builder, tube);
        AddSkirtingLight(builder);
        builder.EndSubmesh();
        return builder.Take();
    }

    MeshData Floor() const {
        MeshBuilder builder;
        builder.Grid(design.tubes * 2 + 1, kFloorRings.size(), [&](int column, int ring) {
            // Two columns for each tube; the last lands on a full turn and closes the circle.
            const float around = Around(column * kColumnsPerTube / 2);
            const float inset = design.radius * (1 - kFloorRings[ring]);
            // The spill fades with the distance from the wall: 4.95 m in, it is 0.2 * exp(-2.97),
            // or about 0.01.
            const Color spill = Lit(engine::kBlack, Neon(around), 0.2f * std::exp(-inset * 0.6f));
            // Only the position is taken from OnWall. The normal stays at the default, straight
            // up, so the floor's triangles face upwards.
            return Vertex{.position = OnWall({around, 0}, inset, {}).position, .finish = {spill}};
        });
        return builder.Take();
    }

private:
    float Around(int column) const { return circumference * Share(column, columns); }

    Vertex OnWall(Vec2 place, float inset, Color color) const {
        // Arc length over radius is the angle, starting at +z and turning towards +x. The normal
        // points inwards, so the wall is visible from inside the hall.
        const float angle = place.x / design.radius;
        const Vec3 outward(std::sin(angle), 0, std::cos(angle));
        return {.position = outward * (design.radius - inset) + kUp * place.y,
                .normal = -outward,
                .finish = {color}};
    }

    Color Neon(float around) const {
        // Twice the angle gives two full waves round the hall, which also makes the colours meet
        // at the seam.
        const float wave = std::sin(2 * around / design.radius);
        return Mix(design.neon[0], design.neon[1], glm::smoothstep(-0.6f, 0.6f, wave));
    }

    /// Its foot and its top. Any whole number names a tube, counting on round the hall.
    std::array<Vec2, 2> TubeEnds(int tube) const {
        // The height wave repeats four times a turn. By default lengths run from 0.6 to 1 times
        // 3.2 m, so tops lie between 2.32 and 3.6 m.
        const float around = Around(tube * kColumnsPerTube);
        const float length =
            (design.tubeHeight - kTubeFoot) * (0.8f + 0.2f * std::cos(4 * around / design.radius));
        const Vec2 foot(around, kTubeFoot);
        return {foot, foot + Vec2(design.tubeLean, 1) * length};
    }

    Color WallColor(Vec2 place) const {
        float glow = 0.2f * std::exp(-place.y * 2.2f);
        const int nearest = static_cast<int>(place.x / Around(kColumnsPerTube));
        // Numbers below 0 or past the last tube stand at unrolled positions beyond the seam, so
        // distances need no wrapping.
        for (int tube = nearest - 2; tube <= nearest + 2; ++tube) {
            const auto [foot, top] = TubeEnds(tube);
            // The projection onto the tube as a share of its length; clamped below, it makes
            // places past an end measure to that end.
            const float along = glm::dot(place - foot, top - foot) / glm::dot(top - foot, top - foot);
            const float distance = glm::distance(place, glm::mix(foot, top, engine::Clamp01(along)));
            glow += 0.15f / (1 + 2.2f * distance * distance);
        }
        // Full colour up to 2 m, then down to black at the top row, so the wall has no visible
        // upper edge.
        const float dimming = 1 - glm::smoothstep(2.0f, kWallHeights.back(), place.y);
        return Mix(engine::kBlack, Lit(design.wall, Neon(place.x), glow), dimming);
    }

    Vertex Glow(Vec2 place, const GlowBand& band, float brightness) const {
        const Color color = Mix(Neon(place.x), engine::kWhite, band.whiteness);
        return OnWall(place, kStandOff, color.WithAlpha(band.alpha * brightness));
    }

    void AddTube(MeshBuilder& builder, int tube) const {
        const std::array ends = TubeEnds(tube);
        const Vec2 along = glm::normalize(ends[1] - ends[0]);
        const Vec2 across(along.y, -along.x);
        // Each band goes round the tube like a running track: a half circle at the foot, and one at the top.
        builder.Grid(kGlowBands.size(), 2 * kCapPoints + 1, [&](int column, int row) {
            const GlowBand& band = kGlowBands[column];
            // Rows 0 to 4 go round the foot and 5 to 9 round the top; row 10 wraps to the foot at
            // angle 0, repeating row 0 to close the loop.
            const int end = row / kCapPoints % 2;
            const float angle = kPi * (Share(row % kCapPoints, kCapPoints - 1) + static_cast<float>(end));
            const Vec2 outward = across * std::cos(angle) - along * std::sin(angle);
            return Glow(ends[end] + outward * band.offset, band, 1);
        });
    }

    void AddSkirtingLight(MeshBuilder& builder) const {
        // One sheet below the line and one above. Scaled by 0.4, the widest band reaches 0.12 m,
        // just short of the floor from a height of 0.13.
        for (const float side : {-0.4f, 0.4f}) {
            builder.Grid(columns / 2 + 1, kGlowBands.size(), [&](int column, int row) {
                const GlowBand& band = kGlowBands[row];
                return Glow({Around(column * 2), kSkirtingHeight + band.offset * side}, band, 0.55f);
            });
        }
    }

    const ShowroomDesign& design;
    // Initialised from `design`, so it must be declared after it; the functions above rely on it
    // for a full turn.
    int columns = design.tubes * kColumnsPerTube;
    float circumference = 2 * kPi * design.radius;
};

}  // namespace

void Decode(const engine::DataNode& node, ShowroomDesign& out) {
    engine::FieldReader fields(node);
    fields.Read("radius", out.radius);
    fields.Read("tubes", out.tubes);
    fields.Read("tubeHeight", out.tubeHeight);
    fields.Read("tubeLean", out.tubeLean);
    fields.Require("wall", out.wall);
    fields.Require("neon", out.neon);
    fields.Finish();
    if (out.radius <= 0 || out.tubes < 3) node.Fail("a showroom needs a radius and at least 3 tubes");
}

ShowroomModel BuildShowroom(const ShowroomDesign& design) {
    const HallBuilder builder(design);
    return {builder.Hall(), builder.Floor()};
}

}  // namespace art
