/*
 * Builds the surfaces the cars drive on and beside, and paints the pictures they wear. The road,
 * verges, kerbs and start markings are laid out by taking a point of the path at a distance along
 * the lap and stepping sideways from it. Heights keep the layers apart: verges lie slightly below
 * the road, kerbs and paint slightly above. Where surfaces must join without cracks, they have to
 * be built on the same row distances.
 */
#include "art/tracks/road_surface.h"

#include <array>

#include "art/tracks/terrain.h"
#include "art/tracks/track_kit.h"
#include "art/tracks/track_layout.h"
#include "engine/core/random.h"

namespace art {
namespace {

// The picture is painted as if the road were this wide and then stretched to the real width. On a
// 12 m road the line's inset of 0.45 m therefore becomes about 0.32 m.
constexpr float kNominalWidth = 17;
constexpr float kLineInset = 0.45f;  ///< From the road's edge to the middle of its white line.
constexpr float kKerbWidth = 1.1f;
constexpr float kKerbCrest = 0.07f;
constexpr float kKerbEdge = 0.03f;  ///< Over the road, so that the two never fight for the same depth.
constexpr float kKerbBlock = 2;     ///< Metres of one colour.
// Curvature is one over the radius. The inside of a bend gets a kerb below a radius of 95 m, the
// outside only below 48 m. A bend of 80 m has one on its inside alone.
constexpr float kApexCurvature = 1 / 95.0f;
constexpr float kTightCurvature = 1 / 48.0f;
constexpr long kKerbLeadIn = 4;         ///< Samples before and after a bend that still get a kerb.
constexpr float kPaintHeight = 0.035f;  ///< Enough that the paint never flickers through the road far off.

constexpr engine::Surface kMatte{.gloss = 0};

/// The road's cross-section: metres right of the middle.
std::array<float, 7> Columns(float width) {
    // Offsets must rise from left to right, which needs a width above 3.2 m. A 12 m road gives -6,
    // -5.2, -3, 0, 3, 5.2 and 6.
    const float half = width / 2;
    return {-half, -half + 0.8f, -half / 2, 0, half / 2, half - 0.8f, half};
}

/// The verge's cross-section on one side, from the road's edge out.
class Verge {
public:
    static constexpr std::size_t kColumns = 4;

    explicit Verge(const TrackDescription& track)
        : Verge(track.ground, track.width / 2, BarrierOffset(track.width, track.road.runoff)) {}

    Vertex At(const TrackPath& path, float distance, float side, std::size_t column) const {
        const TrackPath::Point point = path.At(distance);
        const Vec3 place =
            point.position + point.right * (side * across[column]) - engine::kUp * kDrop[column];
        // The first two columns wear the run-off's colour and the outer two the land's, so the
        // change is blended across the 1.2 m around the barrier. Texture coordinates come from the
        // world position, so the ground's picture runs on unbroken between neighbouring pieces.
        const Color tint = column < 2 ? ground.runoff : LandColor(ground, {place.x, place.z}, 0, 0, Vec2(0));
        return Vertex{place, engine::kUp, Vec2(place.x, place.z) / kGroundRepeat, {tint, kMatte}};
    }

private:
    Verge(const GroundDesign& ground, float half, float barrier)
        : ground(ground), across{half, barrier - 0.6f, barrier + 0.6f, barrier + kVergeBeyond} {}

    // Metres below the road for the four columns. The first is not zero, so the verge's edge stays
    // under the road's instead of sharing its depth.
    static constexpr std::array kDrop{0.03f, 0.04f, 0.05f, kVergeDrop - 0.04f};

    // A reference, not a copy: the track description must outlive the Verge.
    const GroundDesign& ground;
    std::array<float, kColumns> across;
};

// Follows the road's slope and tilt, unlike the verges, which use plain up. Swapping the two
// arguments would turn the normal over.
Vec3 RoadNormal(const TrackPath::Point& point) {
    return engine::Direction(glm::cross(point.forward, point.right));
}

engine::Pixmap PaintAsphalt() {
    constexpr int kSize = 512;
    // A fixed seed gives the same picture on each run. One number is drawn per pixel, row by row,
    // and used for both shade and gloss.
    engine::Random random(7);
    engine::Pixmap picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize;
            const float v = (static_cast<float>(y) + 0.5f) / kSize;
            const float across = (u - 0.5f) * kNominalWidth;
            const float grain = random.Between(-1, 1);
            float grey = 0.3f * (1 + 0.13f * grain + 0.17f * Fbm(u * 8, v * 8, 4, 8) +
                                 0.14f * Fbm(u * 48, v * 4, 2, 4));
            // Rubber laid down where the cars run, and a darker middle for a drift's line.
            grey *= 1 - 0.22f * std::exp(-std::pow((std::abs(across) - 3.2f) / 1.6f, 2.0f));
            // A crack follows the line where the first noise crosses 0.15, which makes it thin and
            // winding. The second noise masks it, so that only some patches are cracked.
            const float crack = SmoothStep(0.014f, 0, std::abs(Fbm(u * 2, v * 2, 4, 2, 4.4f) - 0.15f)) *
                                SmoothStep(0.05f, 0.3f, Fbm(u * 4, v * 4, 1, 4, 8.1f));
            grey *= 1 - 0.45f * crack;
            const float edge =
                SmoothStep(0.13f, 0.1f, std::abs(std::abs(across) - (kNominalWidth / 2 - kLineInset)));
            // Two dashes to a picture, covering v from 0 to 0.2 and from 0.5 to 0.7.
            const float dash =
                SmoothStep(0.11f, 0.08f, std::abs(across)) * (std::fmod(v * 2, 1.0f) < 0.4f ? 1.0f : 0.0f);
            const float paint =
                std::max(edge, dash) * std::clamp(0.85f + 0.5f * Fbm(u * 64, v * 64, 2, 64), 0.0f, 1.0f);
            const float shade = std::lerp(grey, 0.82f, paint);
            const float gloss =
                (0.55f + 0.14f * grain + 0.2f * Fbm(u * 8, v * 4, 3, 4, 2.2f)) * (1 - 0.6f * crack);
            // Shade fills the first two channels and gloss the third, so this is not a picture to
            // show as plain colour.
            picture.At(x, y) = engine::ToPixel({shade, shade, std::clamp(gloss, 0.0f, 1.0f), 1});
        }
    }
    return picture;
}

engine::Pixmap PaintGround() {
    constexpr int kSize = 256;
    engine::Random random(11);
    engine::Pixmap picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize;
            const float v = (static_cast<float>(y) + 0.5f) / kSize;
            const float shade = std::clamp(
                0.78f + 0.16f * Fbm(u * 8, v * 8, 5, 8) + 0.1f * random.Between(-1, 1), 0.0f, 1.0f);
            picture.At(x, y) = engine::ToPixel({shade, shade, 1, 1});
        }
    }
    return picture;
}

}  // namespace

const engine::Pixmap& AsphaltPicture() {
    // Painted on the first call and kept until the program ends, so the reference stays good and
    // the first caller pays for the painting.
    static const engine::Pixmap picture = PaintAsphalt();
    return picture;
}

const engine::Pixmap& GroundPicture() {
    static const engine::Pixmap picture = PaintGround();
    return picture;
}

void BuildRoad(MeshBuilder& mesh, const TrackPath& path, const TrackDescription& track,
               std::span<const float> rows) {
    const auto columns = Columns(track.width);
    const Finish asphalt{track.road.asphalt, {.gloss = 1}};
    mesh.Grid(static_cast<int>(rows.size()), static_cast<int>(columns.size()), [&](int row, int column) {
        const float distance = rows[static_cast<std::size_t>(row)];
        const TrackPath::Point point = path.At(distance);
        const float across = columns[static_cast<std::size_t>(column)];
        return Vertex{point.position + point.right * across,
                      RoadNormal(point),
                      // Stretched to the road's own width, so that its edge lines lie on every road.
                      {across / track.width + 0.5f, distance / kAsphaltRepeat},
                      asphalt};
    });
}

void BuildVerges(MeshBuilder& mesh, const TrackPath& path, const TrackDescription& track,
                 std::span<const float> rows) {
    const Verge verge(track);
    for (const float side : {-1.0f, 1.0f}) {
        mesh.Grid(static_cast<int>(rows.size()), static_cast<int>(Verge::kColumns), [&](int row, int column) {
            return verge.At(path, rows[static_cast<std::size_t>(row)], side,
                            static_cast<std::size_t>(column));
        });
    }
}

// Lets the verge have fewer rows than the road. The outer three columns use `rows`, while the
// inner edge uses `roadRows` so that it meets the road's edge point for point. Both lists must be
// non-empty and rising, and should start and end together.
void BuildVerges(MeshBuilder& mesh, const TrackPath& path, const TrackDescription& track,
                 std::span<const float> rows, std::span<const float> roadRows) {
    const Verge verge(track);
    constexpr std::size_t kOuter = Verge::kColumns - 1;
    for (const float side : {-1.0f, 1.0f}) {
        // Must be read before the grid is added, as `outer` counts the grid's vertices from here,
        // three to a row.
        const auto first = static_cast<std::uint32_t>(mesh.Data().positions.size());
        mesh.Grid(static_cast<int>(rows.size()), static_cast<int>(kOuter), [&](int row, int column) {
            return verge.At(path, rows[static_cast<std::size_t>(row)], side,
                            static_cast<std::size_t>(column) + 1);
        });
        // The run-off's inner edge, on the road's rows, zipped to its outer edge on the verge's own.
        std::vector<std::uint32_t> inner;
        for (const float distance : roadRows) inner.push_back(mesh.Add(verge.At(path, distance, side, 0)));
        const auto outer = [&](std::size_t row) { return first + static_cast<std::uint32_t>(row * kOuter); };
        // One triangle per pass, stepping along whichever edge has the nearer next row. With road
        // rows 0, 5, 10 and verge rows 0, 10 it takes both road steps first, then the verge's:
        // three triangles. Once one edge is used up, the other goes on alone.
        for (std::size_t i = 0, o = 0; i + 1 < roadRows.size() || o + 1 < rows.size();) {
            if (o + 1 == rows.size() || (i + 1 < roadRows.size() && roadRows[i + 1] <= rows[o + 1])) {
                mesh.Triangle(inner[i], inner[i + 1], outer(o));
                ++i;
            } else {
                mesh.Triangle(inner[i], outer(o + 1), outer(o));
                ++o;
            }
        }
    }
}

void BuildKerbs(MeshBuilder& mesh, const TrackPath& path, const TrackDescription& track, Stretch stretch) {
    const float half = track.width / 2;
    // Both ends are rounded down and `last` is left out, so stretches that share an end neither
    // overlap nor leave a gap. With samples 2 m apart, 0 to 25 covers samples 0 to 11 and the next
    // stretch starts at 12.
    const auto first = static_cast<long>(std::floor(stretch.from / path.Spacing()));
    const auto last = static_cast<long>(std::floor(stretch.to / path.Spacing()));
    const auto wants = [&](long i, float side) {
        for (long j = i - kKerbLeadIn; j <= i + kKerbLeadIn; ++j) {
            // Multiplying by `side` makes curvature positive on the inside of the bend, so one
            // test serves both edges.
            const float curvature = path.Sample(j).curvature * side;
            if (curvature > kApexCurvature || curvature < -kTightCurvature) return true;
        }
        return false;
    };
    for (const float side : {-1.0f, 1.0f}) {
        for (long i = first; i < last; ++i) {
            if (!wants(i, side)) continue;
            const float from = static_cast<float>(i) * path.Spacing();
            // The colour depends on the distance along the lap and not on the stretch, so the
            // pattern carries on from one stretch to the next.
            const bool isStripe = static_cast<long>(std::floor(from / kKerbBlock)) % 2 == 0;
            const Finish finish{isStripe ? track.road.kerbStripe : track.road.kerb, {.gloss = 0.4f}};
            mesh.Grid(2, 3, [&](int row, int column) {
                const float distance = from + static_cast<float>(row) * path.Spacing();
                const TrackPath::Point point = path.At(distance);
                // The kerb starts 5 cm inside the road's edge, so no slit opens between them. Its
                // three columns rise to 3, 7 and 3 cm, and the outer normals lean away from the
                // crest to shade it as rounded.
                const float across = half - 0.05f + static_cast<float>(column) * kKerbWidth / 2;
                const float rise = column == 1 ? kKerbCrest : kKerbEdge;
                const Vec3 normal = engine::Direction(RoadNormal(point) + point.right * side *
                                                                              (column == 0   ? -0.3f
                                                                               : column == 2 ? 0.3f
                                                                                             : 0));
                return Vertex{
                    point.position + point.right * (side * across) + engine::kUp * rise, normal, {}, finish};
            });
        }
    }
}

void PaintStart(MeshBuilder& mesh, const TrackPath& path, const TrackDescription& track) {
    const float half = track.width / 2;
    constexpr float kSquare = 0.6f;
    // Squares are widened to fill the road exactly: 13 m gives 21 of about 0.62 m. The two rows
    // lie from 0.6 m before the line to 0.6 m after it.
    const int squares = static_cast<int>(track.width / kSquare);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < squares; ++i) {
            const Color color = (i + row) % 2 == 0 ? engine::kWhite : Color{0.05f, 0.05f, 0.06f, 1};
            const float a = static_cast<float>(row) * kSquare - kSquare;
            const float x = -half + static_cast<float>(i) * (track.width / static_cast<float>(squares));
            const float w = track.width / static_cast<float>(squares);
            const std::array corners{path.Place(a, x, kPaintHeight), path.Place(a, x + w, kPaintHeight),
                                     path.Place(a + kSquare, x + w, kPaintHeight),
                                     path.Place(a + kSquare, x, kPaintHeight)};
            mesh.Polygon(corners, engine::kUp, {color, kMatte});
        }
    }
    // The grid's boxes: a bar across the front of each slot.
    for (int slot = 0; slot < TrackLayout::kStartSlots; ++slot) {
        const float across = (slot % 2 == 0 ? -1.0f : 1.0f) * 0.17f * track.width;
        // Distances before the line are negative. The first slot's bar is at -4.2 m, the second at
        // -11.2 m, on alternate sides of the middle.
        const float at = -(7 + 7 * static_cast<float>(slot)) + 2.8f;
        const std::array corners{path.Place(at, across - 1.3f, kPaintHeight),
                                 path.Place(at, across + 1.3f, kPaintHeight),
                                 path.Place(at + 0.25f, across + 1.3f, kPaintHeight),
                                 path.Place(at + 0.25f, across - 1.3f, kPaintHeight)};
        mesh.Polygon(corners, engine::kUp, {track.road.paint, kMatte});
    }
}

}  // namespace art
