// The drawn road and verges are laid in fewer rows than the ground that the cars drive on, where the road
// bends gently: seen from above they still close up, edge to edge and section to section, and the road that
// is drawn stays on the ground that the cars touch, where the tyre marks and shadows lie.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <unordered_map>

#include "art/tracks/track.h"
#include "art/tracks/track_description.h"
#include "art/tracks/track_layout.h"
#include "game/data/rules/map_properties.h"

namespace art {
namespace {

constexpr float kSideways = 0.03f;  ///< Metres that the drawn road's edge may cut inside a bend.
constexpr float kHeight = 0.01f;    ///< Metres up or down; the tyre marks are raised by 8 mm.
constexpr float kLongest = 4.5f;    ///< Metres of road between two drawn rows.
constexpr float kWeld = 0.001f;     ///< Metres apart at which two corners seen from above are the same.
constexpr float kLevel = 1;         ///< Metres up or down within which a triangle is on the same level.

using Triangle = std::array<Vec3, 3>;

Vec2 Plan(Vec3 p) { return {p.x, p.z}; }

std::span<const std::uint32_t> Part(const engine::MeshData& mesh, int part) {
    const std::uint32_t from = part == 0 ? 0 : mesh.submeshEnds[static_cast<std::size_t>(part - 1)];
    return std::span(mesh.indices).subspan(from, mesh.submeshEnds[static_cast<std::size_t>(part)] - from);
}

/// The triangles of a part whose three corners pass `keep`.
template <typename Keep>
std::vector<Triangle> Triangles(const engine::MeshData& mesh, std::span<const std::uint32_t> corners,
                                Keep keep) {
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        if (keep(corners[i]) && keep(corners[i + 1]) && keep(corners[i + 2])) {
            triangles.push_back(
                {mesh.positions[corners[i]], mesh.positions[corners[i + 1]], mesh.positions[corners[i + 2]]});
        }
    }
    return triangles;
}

/// Where a point seen from above lies to a triangle: how far outside it, and the triangle's height there.
struct Over {
    float outside = 1e9f;
    float height = 0;
};

Over Locate(const Triangle& t, Vec2 p) {
    const Vec2 a = Plan(t[0]), b = Plan(t[1]), c = Plan(t[2]);
    const auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
    const float area = cross(b - a, c - a);
    const float u = cross(b - p, c - p) / area;
    const float v = cross(c - p, a - p) / area;
    if (u >= 0 && v >= 0 && 1 - u - v >= 0) return {0, u * t[0].y + v * t[1].y + (1 - u - v) * t[2].y};
    // Outside, or on an edge by a rounding error: the nearest point of the edges.
    Over over;
    for (std::size_t k = 0; k < 3; ++k) {
        const Vec3 from = t[k], to = t[(k + 1) % 3];
        const Vec2 edge = Plan(to) - Plan(from);
        const float along = std::clamp(glm::dot(p - Plan(from), edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        const float outside = glm::distance(p, Plan(from) + edge * along);
        if (outside < over.outside) over = {outside, std::lerp(from.y, to.y, along)};
    }
    return over;
}

/// Triangles by the square of ground under them, to find the one at a point quickly.
class PlanIndex {
public:
    explicit PlanIndex(std::vector<Triangle> all) : triangles(std::move(all)) {
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            Vec2 low(1e9f), high(-1e9f);
            for (const Vec3& p : triangles[i]) low = glm::min(low, Plan(p)), high = glm::max(high, Plan(p));
            for (int x = Cell(low.x - kReach); x <= Cell(high.x + kReach); ++x)
                for (int z = Cell(low.y - kReach); z <= Cell(high.y + kReach); ++z)
                    cells[{x, z}].push_back(i);
        }
    }

    /// The triangle nearest the point seen from above, of those on its level.
    Over Nearest(Vec3 p) const {
        Over best;
        const auto found = cells.find({Cell(p.x), Cell(p.z)});
        if (found == cells.end()) return best;
        for (const std::size_t i : found->second) {
            const Triangle& t = triangles[i];
            if (std::abs(t[0].y - p.y) > kLevel) continue;
            const Over over = Locate(t, Plan(p));
            if (over.outside < best.outside) best = over;
        }
        return best;
    }

private:
    static constexpr float kCell = 4;
    static constexpr float kReach = 0.1f;
    static int Cell(float x) { return static_cast<int>(std::floor(x / kCell)); }

    std::vector<Triangle> triangles;
    std::map<std::pair<int, int>, std::vector<std::size_t>> cells;
};

/// The edges seen from above that only one of the triangles has, where the surface ends or cracks, with
/// the index of that triangle.
std::vector<std::pair<Vec2, std::size_t>> OpenEdgeMiddles(const std::vector<Triangle>& triangles) {
    // Corners closer than `kWeld` are one, found among the neighbouring squares of twice that size.
    std::unordered_map<long long, std::vector<std::size_t>> squares;
    std::vector<Vec2> corners;
    const auto weld = [&](Vec2 p) {
        const auto x = static_cast<long long>(std::floor(p.x / (2 * kWeld)));
        const auto z = static_cast<long long>(std::floor(p.y / (2 * kWeld)));
        const auto key = [](long long x, long long z) { return (x << 32) ^ (z & 0xffffffffLL); };
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dz = -1; dz <= 1; ++dz) {
                const auto found = squares.find(key(x + dx, z + dz));
                if (found == squares.end()) continue;
                for (const std::size_t i : found->second)
                    if (glm::distance(corners[i], p) < kWeld) return i;
            }
        }
        corners.push_back(p);
        squares[key(x, z)].push_back(corners.size() - 1);
        return corners.size() - 1;
    };
    std::map<std::pair<std::size_t, std::size_t>, std::pair<int, std::size_t>> uses;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        const std::array ids{weld(Plan(t[0])), weld(Plan(t[1])), weld(Plan(t[2]))};
        for (std::size_t k = 0; k < 3; ++k) {
            auto& [count, triangle] = uses[std::minmax(ids[k], ids[(k + 1) % 3])];
            ++count, triangle = i;
        }
    }
    std::vector<std::pair<Vec2, std::size_t>> open;
    for (const auto& [edge, use] : uses) {
        if (use.first == 1)
            open.emplace_back((corners[edge.first] + corners[edge.second]) / 2.0f, use.second);
    }
    return open;
}

/// Metres from the middle of the road over the samples [first, last], seen from above.
float Away(const TrackPath& path, Vec2 p, long first, long last) {
    float away = 1e9f;
    for (long i = first; i < last; ++i) {
        const Vec2 a = Plan(path.Sample(i).position), b = Plan(path.Sample(i + 1).position);
        const float along = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        away = std::min(away, glm::distance(p, a + (b - a) * along));
    }
    return away;
}

class EveryTrackRows : public testing::TestWithParam<int> {};

TEST_P(EveryTrackRows, CloseUpAndKeepTheDrawnRoadOnTheGroundThatCarsTouch) {
    const std::string name = fmt::format("track_{}", GetParam());
    const TrackDescription description = ReadTrackDescription(engine::Assets(), name);
    const TrackPath path(description.outline, description.length, description.startShare);
    const Track track = BuildTrack(engine::Assets(), name);
    const float half = description.width / 2;
    const float rim = BarrierOffset(description.width, description.road.runoff) + kVergeBeyond;

    // The verges without the rocks drawn with them, which are neither flat nor face straight up.
    std::vector<Triangle> road, surface;
    std::vector<std::size_t> sectionOf;
    for (std::size_t s = 0; s < track.sections.size(); ++s) {
        const engine::MeshData& mesh = track.sections[s];
        const auto always = [](std::uint32_t) { return true; };
        const auto level = [&](std::uint32_t i) { return mesh.normals[i] == engine::kUp; };
        const auto roadPart = Triangles(mesh, Part(mesh, Track::kRoad), always);
        road.insert(road.end(), roadPart.begin(), roadPart.end());
        for (const auto& part : {roadPart, Triangles(mesh, Part(mesh, Track::kVerge), level)}) {
            surface.insert(surface.end(), part.begin(), part.end());
            sectionOf.insert(sectionOf.end(), part.size(), s);
        }
    }
    // Fewer triangles than the cars' ground at the full rate, or there would be no point.
    EXPECT_LT(surface.size(), track.groundCollider.indices.size() / 3 * 4 / 5);

    // Seen from above, road and verges end only at the verges' outer rim, where the land takes over: no
    // crack between the road and a verge, nor between one section and the next.
    const float share = path.Length() / static_cast<float>(track.sections.size());
    for (const auto& [middle, triangle] : OpenEdgeMiddles(surface)) {
        const float from = static_cast<float>(sectionOf[triangle]) * share;
        const auto first = static_cast<long>(from / path.Spacing()) - 2;
        const float away = Away(path, middle, first, static_cast<long>((from + share) / path.Spacing()) + 2);
        ASSERT_NEAR(away, rim, 0.05f) << "an open edge at " << middle.x << ", " << middle.y << ", "
                                      << path.Near(middle).distance << " m round";
    }

    // No row of the drawn road is longer than the cap, so that its shine, lit at the vertices, stays smooth.
    for (const Triangle& t : road) {
        for (std::size_t k = 0; k < 3; ++k)
            ASSERT_LT(glm::distance(Plan(t[k]), Plan(t[(k + 1) % 3])), std::hypot(kLongest, half / 2));
    }

    // Every corner of the cars' road, and the middle of each of its triangles, lies on the drawn road or
    // within a few centimetres of its edge, and on the drawn road at its height.
    const PlanIndex drawn(road);
    struct Worst {
        float by = 0;
        Vec3 at{0};
    } sideways, height;
    const auto measure = [&](Vec3 p) {
        const Over over = drawn.Nearest(p);
        if (over.outside > sideways.by) sideways = {over.outside, p};
        if (over.outside < kWeld && std::abs(over.height - p.y) > height.by)
            height = {std::abs(over.height - p.y), p};
    };
    const engine::MeshData& ground = track.groundCollider;
    const auto isRoad = [&](std::uint32_t i) { return ground.surfaces[i].gloss > 0; };
    for (std::uint32_t i = 0; i < ground.positions.size(); ++i) {
        if (isRoad(i)) measure(ground.positions[i]);
    }
    for (const Triangle& t : Triangles(ground, ground.indices, isRoad)) measure((t[0] + t[1] + t[2]) / 3.0f);
    EXPECT_LT(sideways.by, kSideways)
        << "off the drawn road " << path.Near(Plan(sideways.at)).distance << " m round";
    EXPECT_LT(height.by, kHeight) << "above or below the drawn road " << path.Near(Plan(height.at)).distance
                                  << " m round";
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrackRows, testing::Range(0, game::kTrackCount));

}  // namespace
}  // namespace art
