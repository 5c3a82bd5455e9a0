/*
 * Builds what stands along a track's edges: painted barriers with posts, chevron boards and lamps,
 * plus the plain shapes that stop cars or sense their touch. Most of it is placed by a distance
 * along the path and an offset to its right, multiplied by a `side` of -1 or 1, so the same code
 * serves both sides. BarrierOffset ties the visible faces, the collider, the touch strips and the
 * lamps to one line. The painted picture has four rows, which the faces find again through RowV,
 * so the two must change together.
 */
#include "art/tracks/barriers.h"

#include <array>

#include "art/tracks/track_kit.h"
#include "art/tracks/track_layout.h"

namespace art {
namespace {

constexpr int kPictureWidth = 512;
constexpr int kRowHeight = 64;
constexpr float kPanelRepeat = 32;  ///< Metres of concrete per picture width.
constexpr float kTyreRepeat = 8;
constexpr float kRailRepeat = 4;
constexpr float kTyreHeight = 0.9f;
constexpr float kRailLow = 0.45f;
constexpr float kRailHigh = 0.8f;
constexpr float kConcreteDepth = 0.45f;
constexpr float kTyreDepth = 0.9f;
constexpr long kKindReach = 10;  ///< Samples over which a bend's direction is judged.
// Curvature is one over the radius, so this means bends tighter than 260 m, and the next one bends
// tighter than 70 m.
constexpr float kOutsideCurvature = 1 / 260.0f;
constexpr float kChevronCurvature = 1 / 70.0f;
constexpr long kChevronEvery = 4;
constexpr float kColliderLow = 1.5f;
constexpr float kColliderHigh = 3;
constexpr float kStripInset = 0.25f;
constexpr float kStripLongest = 14;
constexpr float kStripTurn = 0.1f;     ///< Radians along one strip.
constexpr float kLampInside = 1.5f;    ///< Metres from the road's edge to under a lamp's head.
constexpr float kNarrowestRow = 0.5f;  ///< Samples.

constexpr engine::Surface kMatte{.gloss = 0};
const Finish kSteel{Color{0.55f, 0.56f, 0.58f, 1}, kMatte};
const Finish kDarkSteel{Color{0.12f, 0.12f, 0.13f, 1}, kMatte};

// The mean over 21 samples, so that one uneven sample does not switch the kind of barrier. Near
// the start of the track the indices fall below zero, which path.Sample has to accept.
float Average(const TrackPath& path, long i) {
    float sum = 0;
    for (long j = i - kKindReach; j <= i + kKindReach; ++j) sum += path.Sample(j).curvature;
    return sum / (2 * kKindReach + 1);
}

// The product is negative on the outside of a bend. At a curvature of 1/200, side -1 gives -0.005,
// beyond the limit of about -0.0038, and takes the outside kind; side 1 takes the inside kind.
// Straights and gentle bends take the inside kind on both sides.
BarrierKind KindAt(const TrackPath& path, const TrackDescription& track, long i, float side) {
    return side * Average(path, i) < -kOutsideCurvature ? track.road.outside : track.road.inside;
}

// Maps a share of 0 to 1 into one quarter of the picture, with a margin of 4% at each end so that
// texture filtering does not pull in the neighbouring row. Row 0 runs from 0.01 to 0.24, row 2
// from 0.51 to 0.74.
float RowV(int row, float share) { return (static_cast<float>(row) + 0.04f + 0.92f * share) / 4; }

Vec3 Rgb3(const Color& c) { return {c.r, c.g, c.b}; }

engine::Pixel Texel(Vec3 rgb) { return engine::ToPixel(FromRgb(rgb)); }

/// The rows of a barrier over samples [first, last]: its ends, and the verge's rows between them, so that it
/// bends where the verge under it does. A row just inside an end gives way to the end.
std::vector<float> BarrierRows(const TrackPath& path, long first, long last, std::span<const float> rows) {
    const float from = static_cast<float>(first) * path.Spacing();
    const float to = static_cast<float>(last) * path.Spacing();
    const float gap = kNarrowestRow * path.Spacing();
    std::vector<float> distances{from};
    for (const float row : rows) {
        // With samples 2 m apart and a run from 20 m to 40 m, rows between 21 m and 39 m stay.
        // They must come in ascending order, or the face would fold back on itself.
        if (row > from + gap && row < to - gap) distances.push_back(row);
    }
    distances.push_back(to);
    return distances;
}

/// One face of a barrier, a row across it at each of `rows`: `across` and `up` for each of its two edges.
void Face(MeshBuilder& mesh, const TrackPath& path, std::span<const float> rows, float side,
          std::array<Vec2, 2> edge, Vec3 facing, int row, float repeat, const Finish& finish) {
    // The first edge takes the bottom of the picture's row and the second its top, so a front face
    // lists its lower edge first. `side` mirrors both the position and the normal. Here u comes
    // from the distance along the whole track, not from the start of the run, so the picture
    // carries on where two runs or stretches meet.
    mesh.Grid(static_cast<int>(rows.size()), 2, [&](int column, int k) {
        const float distance = rows[static_cast<std::size_t>(column)];
        const TrackPath::Point point = path.At(distance);
        const Vec2 at = edge[static_cast<std::size_t>(k)];
        const Vec3 normal = engine::Direction(point.right * (side * facing.x) + engine::kUp * facing.y);
        return Vertex{point.position + point.right * (side * at.x) + engine::kUp * at.y,
                      normal,
                      {distance / repeat, RowV(row, k == 0 ? 1.0f : 0.0f)},
                      finish};
    });
}

void Barrier(MeshBuilder& walls, MeshBuilder& props, const TrackPath& path, float offset, BarrierKind kind,
             long first, long last, float side, std::span<const float> vergeRows) {
    const Finish white{engine::kWhite, kMatte};
    const std::vector<float> rows = BarrierRows(path, first, last, vergeRows);
    switch (kind) {
        case BarrierKind::Concrete:
        case BarrierKind::Tyres: {
            const bool isTyres = kind == BarrierKind::Tyres;
            const float height = isTyres ? kTyreHeight : kBarrierHeight;
            const float depth = isTyres ? kTyreDepth : kConcreteDepth;
            const int row = isTyres ? 1 : 0;
            const float repeat = isTyres ? kTyreRepeat : kPanelRepeat;
            Face(walls, path, rows, side, {Vec2(offset, 0), Vec2(offset, height)}, {-1, 0, 0}, row, repeat,
                 white);
            // The top and the back share the plain row 3; the painted row is for the face towards
            // the road.
            Face(walls, path, rows, side, {Vec2(offset, height), Vec2(offset + depth, height)}, {0, 1, 0}, 3,
                 repeat, white);
            Face(walls, path, rows, side, {Vec2(offset + depth, height), Vec2(offset + depth, 0)}, {1, 0, 0},
                 3, repeat, white);
            break;
        }
        case BarrierKind::Rail: {
            // The rail is a plate between 0.45 m and 0.8 m, open beneath. Its normal leans up a
            // little, so it is lit partly from above.
            Face(walls, path, rows, side, {Vec2(offset, kRailLow), Vec2(offset, kRailHigh)}, {-1, 0.2f, 0}, 2,
                 kRailRepeat, white);
            Face(walls, path, rows, side, {Vec2(offset + 0.12f, kRailHigh), Vec2(offset + 0.12f, kRailLow)},
                 {1, 0, 0}, 2, kRailRepeat, white);
            // Posts stand at every second sample, 0.13 m to 0.23 m behind the front, just clear of
            // the rail's back at 0.12 m. Stopping before `last` leaves that sample to the run that
            // starts there.
            for (long i = first; i < last; i += 2) {
                const TrackPath::Point point = path.Sample(i);
                OrientedBox(props,
                            point.position + point.right * (side * (offset + 0.18f)) + engine::kUp * 0.4f,
                            {0.1f, 0.8f, 0.1f}, point.forward, kDarkSteel);
            }
            break;
        }
    }
}

void Chevron(MeshBuilder& props, const TrackPath& path, const TrackDescription& track, long i, float side,
             float offset) {
    const TrackPath::Point point = path.Sample(i);
    // Turned towards the cars that come at it.
    const Vec3 facing = engine::Direction(-point.forward - point.right * (side * 0.6f));
    const Vec3 across = glm::cross(engine::kUp, facing);
    // The board spans 1.33 m to 2.17 m above the path, clear of the tallest barrier at 1.1 m.
    const Vec3 centre = point.position + point.right * (side * (offset + 0.2f)) + engine::kUp * 1.75f;
    OrientedBox(props, centre, {0.84f, 0.84f, 0.04f}, facing,
                {track.road.chevron, {.gloss = 0.2f, .glow = 0.25f}});
    // The leg reaches from 0.65 m to 1.35 m, so it ends just inside the board's lower edge.
    OrientedBox(props, centre - engine::kUp * 0.75f, {0.06f, 0.7f, 0.06f}, facing, kSteel);
    const float point_ = side < 0 ? 1.0f : -1.0f;  // The arrow points into the bend.
    const Finish black{Color{0.03f, 0.03f, 0.04f, 1}, kMatte};
    // Two chevrons, each made of a lower and an upper stroke that mirror one another through
    // `half`.
    for (const float shift : {-0.16f, 0.16f}) {
        for (const float half : {-1.0f, 1.0f}) {
            // The board's face is 0.02 m from its centre, so the strokes float 5 mm before it and
            // do not flicker against it.
            const Vec3 front = centre + facing * 0.025f + across * (shift * point_);
            const std::array corners{front + across * (-0.13f * point_) + engine::kUp * (half * 0.02f),
                                     front + across * (0.02f * point_) + engine::kUp * (half * 0.02f),
                                     front + across * (-0.1f * point_) + engine::kUp * (half * 0.3f),
                                     front + across * (-0.25f * point_) + engine::kUp * (half * 0.3f)};
            props.Polygon(corners, facing, black);
        }
    }
}

void LampPost(MeshBuilder& props, const Lamp& lamp, const TrackDescription& track) {
    constexpr float kHeight = 9;
    // Height is left out so that the arm stays level when the foot and the lit point differ in
    // height. The two must lie apart on the ground, or there is no direction to take.
    const Vec3 reach = Vec3(lamp.lit.x - lamp.foot.x, 0, lamp.lit.z - lamp.foot.z);
    const Vec3 towards = engine::Direction(reach);
    // The head hangs over the edge of the road, above the pool of light it throws.
    const float arm = std::max(1.6f, glm::length(reach) - 0.6f);
    // With a reach of 5 m the arm is 4.4 m long, and the head, 0.8 m long, covers 4 m to 4.8 m.
    const Vec3 head = lamp.foot + towards * arm + engine::kUp * kHeight;
    OrientedBox(props, lamp.foot + engine::kUp * (kHeight / 2), {0.16f, kHeight, 0.16f}, towards, kDarkSteel);
    OrientedBox(props, lamp.foot + towards * (arm / 2) + engine::kUp * (kHeight + 0.1f),
                {0.08f, 0.08f, arm + 0.1f}, towards, kDarkSteel);
    OrientedBox(props, head, {0.45f, 0.12f, 0.8f}, towards, kDarkSteel);
    // The glowing panel spans 0.06 m to 0.1 m below the head's centre, so it sits flush against
    // the underside.
    OrientedBox(props, head - engine::kUp * 0.08f, {0.36f, 0.04f, 0.66f}, towards,
                {track.road.lamp, {.gloss = 0, .glow = 4}});
}

}  // namespace

engine::Pixmap PaintBarriers(const RoadDesign& road) {
    engine::Pixmap picture(kPictureWidth, 4 * kRowHeight);
    const Vec3 base = Rgb3(road.barrier);
    const Vec3 stripe = Rgb3(road.barrierStripe);
    for (int y = 0; y < picture.height; ++y) {
        const int row = y / kRowHeight;
        const float v = (static_cast<float>(y % kRowHeight) + 0.5f) / kRowHeight;  // 0 at the top.
        for (int x = 0; x < kPictureWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kPictureWidth;
            const float grime = 0.9f + 0.2f * Fbm(u * 64, v * 2, 3, 64);
            Vec3 c = base;
            if (row == 0) {
                // Eight panels of 4 m. Odd ones take the stripe colour and a block of pale bars,
                // six to a panel's width, which slant away from mid-height; even ones stay in the
                // base colour with a thin band near the top.
                const int panel = static_cast<int>(u * 8);
                const float inside = u * 8 - static_cast<float>(panel);
                if (panel % 2 == 1) {
                    c = stripe;
                    if (v > 0.25f && v < 0.75f && inside > 0.15f && inside < 0.85f &&
                        std::fmod(inside * 6 + std::abs(v - 0.5f) * 1.6f, 1.0f) < 0.45f)
                        c = Vec3(0.9f);
                } else if (v > 0.1f && v < 0.24f) {
                    c = stripe;
                }
                // The lowest 30% darkens to 0.55 at the foot. The joint is one pixel wide: a panel
                // has 64 pixels, whose first centre lies at 0.008 and second at 0.023, either side
                // of 0.012.
                c *= grime * std::lerp(1.0f, 0.55f, SmoothStep(0.7f, 1.0f, v)) *
                     (inside < 0.012f ? 0.3f : 1.0f);
            } else if (row == 1) {
                const float tyre = u * 13;
                const int stack = static_cast<int>(tyre);
                const float across = tyre - static_cast<float>(stack);
                const float band = std::fmod(v * 3, 1.0f);
                // A half circle over each of three tyres, 1 at the middle and 0 at the edges,
                // shades them as round. The max keeps rounding from putting a negative number
                // under the root.
                const float round = std::sqrt(std::max(0.0f, 1 - std::pow(band * 2 - 1, 2.0f)));
                // Even stacks are painted from top to bottom, odd ones on their top tyre alone;
                // the rest is black rubber.
                const bool painted = static_cast<int>(v * 3) == 0 || stack % 2 == 0;
                c = (painted ? (stack % 2 == 0 ? stripe : base) : Vec3(0.05f)) * (0.35f + 0.65f * round);
                c *= across < 0.04f || across > 0.96f ? 0.25f : grime;
            } else if (row == 2) {
                // One and a half waves from top to bottom: bright at the top and at two thirds,
                // dark at one third and at the foot, like a folded rail.
                const float profile = 0.55f + 0.45f * std::cos(v * 2 * engine::kPi * 1.5f);
                c = Vec3(0.6f, 0.62f, 0.66f) * (0.5f + 0.5f * profile) * grime;
                if (std::fmod(u * 2, 1.0f) < 0.02f) c *= 0.4f;
            } else {
                c = base * 0.8f * grime;
            }
            picture.At(x, y) = Texel(c);
        }
    }
    return picture;
}

void BuildBarriers(MeshBuilder& walls, MeshBuilder& props, const TrackPath& path,
                   const TrackDescription& track, Stretch stretch, std::span<const float> rows) {
    const float offset = BarrierOffset(track.width, track.road.runoff);
    // Both ends round down, so stretches that share an end share a sample and leave no gap. With
    // samples 2 m apart, a stretch up to 101 m stops at sample 50, where the next begins.
    const auto first = static_cast<long>(std::floor(stretch.from / path.Spacing()));
    const auto last = static_cast<long>(std::floor(stretch.to / path.Spacing()));
    for (const float side : {-1.0f, 1.0f}) {
        for (long from = first; from < last;) {
            const BarrierKind kind = KindAt(path, track, from, side);
            // Grows the run while the kind stays the same. The next run starts at the sample where
            // this one ends, so walls of two kinds meet.
            long to = from + 1;
            while (to < last && KindAt(path, track, to, side) == kind) ++to;
            Barrier(walls, props, path, offset, kind, from, to, side, rows);
            from = to;
        }
        for (long i = first; i < last; ++i) {
            // Counting in samples of the whole track keeps the boards evenly spaced across
            // stretches. The sign picks the outside of the bend.
            if (i % kChevronEvery == 0 && -side * Average(path, i) > kChevronCurvature)
                Chevron(props, path, track, i, side, offset);
        }
    }
    for (const Lamp& lamp : PlaceLamps(path, track)) {
        const TrackPath::Nearby near = path.Near({lamp.lit.x, lamp.lit.z});
        // The lamps are placed for the whole track and then picked by where their light falls. The
        // far end is excluded, so a lamp on a border belongs to the later stretch.
        if (near.distance >= stretch.from && near.distance < stretch.to) LampPost(props, lamp, track);
    }
}

std::vector<Lamp> PlaceLamps(const TrackPath& path, const TrackDescription& track) {
    std::vector<Lamp> lamps;
    if (track.road.lampEvery <= 0) return lamps;
    const float offset = BarrierOffset(track.width, track.road.runoff) + 1.5f;
    // Rounded down, then spread evenly: 1000 m with a lamp every 60 m gives 16 lamps 62.5 m apart,
    // the first at 31.25 m. A short track still gets one.
    const int count = std::max(1, static_cast<int>(path.Length() / track.road.lampEvery));
    for (int i = 0; i < count; ++i) {
        const float distance = (static_cast<float>(i) + 0.5f) * path.Length() / static_cast<float>(count);
        // On the outside of the bend, where they light the way in.
        const float side = path.At(distance).curvature > 0 ? -1.0f : 1.0f;
        // Lit where the head hangs, a little inside the road's edge.
        lamps.push_back({path.Place(distance, side * offset),
                         path.Place(distance, side * (track.width / 2 - kLampInside))});
    }
    return lamps;
}

engine::MeshData BuildWallCollider(const TrackPath& path, const TrackDescription& track) {
    const float offset = BarrierOffset(track.width, track.road.runoff);
    MeshBuilder mesh;
    for (const float side : {-1.0f, 1.0f}) {
        // One column more than there are samples, so that the span after the last sample is walled
        // too. The wall starts 1.5 m below the path, which leaves no gap where the ground drops
        // away.
        mesh.Grid(path.Count() + 1, 2, [&](int column, int k) {
            const TrackPath::Point& point = path.Sample(column);
            const float up = k == 0 ? -kColliderLow : kColliderHigh;
            return Vertex{point.position + point.right * (side * offset) + engine::kUp * up,
                          -point.right * side,
                          {},
                          {}};
        });
    }
    return mesh.Take();
}

engine::MeshData BuildFence(const engine::Bounds& world) {
    MeshBuilder mesh;
    // Only the height is extended, by 30 m each way; in plan the fence follows the world's own
    // edges.
    const Vec3 low = world.min - Vec3(0, 30, 0);
    const Vec3 high = world.max + Vec3(0, 30, 0);
    const std::array corners{Vec3(low.x, 0, low.z), Vec3(high.x, 0, low.z), Vec3(high.x, 0, high.z),
                             Vec3(low.x, 0, high.z)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec3 a = corners[i];
        const Vec3 b = corners[(i + 1) % corners.size()];
        const std::array face{Vec3(a.x, low.y, a.z), Vec3(b.x, low.y, b.z), Vec3(b.x, high.y, b.z),
                              Vec3(a.x, high.y, a.z)};
        // The facing runs from the wall towards the world's centre, so the walls face inwards.
        mesh.Polygon(face, world.Centre() - (a + b) / 2.0f, {});
    }
    return mesh.Take();
}

std::vector<WallStrip> PlaceWallStrips(const TrackPath& path, const TrackDescription& track) {
    // A strip is 0.4 m across, so this inset puts it 0.05 m to 0.45 m inside the barrier's face,
    // where a car meets it before the wall.
    const float offset = BarrierOffset(track.width, track.road.runoff) - kStripInset;
    std::vector<WallStrip> strips;
    const long n = path.Count();
    for (const float side : {-1.0f, 1.0f}) {
        for (long from = 0; from < n;) {
            long to = from + 1;
            // Extends the strip until the path has turned by 0.1 radians or 14 m is reached. It
            // ends on the first sample that fails the test, so it can overshoot by up to one
            // spacing: samples 4 m apart give 16 m. Starting at `from` + 1 ensures that the loop
            // moves on even in the tightest bend.
            while (to < n &&
                   glm::dot(path.Sample(from).forward, path.Sample(to).forward) > std::cos(kStripTurn) &&
                   static_cast<float>(to - from) * path.Spacing() < kStripLongest)
                ++to;
            const Vec3 a = path.Sample(from).position + path.Sample(from).right * (side * offset);
            const Vec3 b = path.Sample(to).position + path.Sample(to).right * (side * offset);
            const Vec3 along = b - a;
            // Raised by half its height, the strip stands on the line between its ends. The extra
            // 0.3 m makes neighbours overlap where the barrier bends.
            strips.push_back({(a + b) / 2.0f + engine::kUp * 0.8f,
                              engine::Direction(Vec3(along.x, 0, along.z)),
                              {0.4f, 1.6f, glm::length(along) + 0.3f}});
            from = to;
        }
    }
    return strips;
}

}  // namespace art
