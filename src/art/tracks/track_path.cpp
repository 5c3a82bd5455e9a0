/*
 * Builds a closed lap from a coarse outline and finds where a place on the ground lies to it. The
 * constructor draws a spline through the outline, then scales, resamples and smooths it in turn
 * before giving the samples to the SampledLoop. After that it moves the start line, and last it
 * files the sample indices by ground cell. That order matters, because the indices count from the
 * start line. Place and Near read the finished loop and change nothing.
 */
#include "art/tracks/track_path.h"

#include <glm/gtx/spline.hpp>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr float kSpacing = 2;
constexpr int kChordsPerLeg = 64;
constexpr int kPlanSmoothing = 12;    ///< Passes; each rounds off what a few samples see.
constexpr int kHeightSmoothing = 60;  ///< Far more, so that crests and dips stay gentle.
constexpr int kScalings = 3;
constexpr long kCurvatureReach = 3;      ///< Samples to either side.
constexpr float kStraight = 1 / 160.0f;  ///< Curvature below which a piece counts as straight.

using Polyline = std::vector<Vec3>;

// Heights are left out, so a climb adds nothing to the length. The modulo brings in the closing
// leg from the last point to the first.
float PlanLength(const Polyline& line) {
    float total = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Vec3 a = line[i];
        const Vec3 b = line[(i + 1) % line.size()];
        total += glm::length(Vec2(b.x - a.x, b.z - a.z));
    }
    return total;
}

Polyline Spline(std::span<const Vec3> outline) {
    const auto at = [&](std::size_t i) { return outline[i % outline.size()]; };
    Polyline dense;
    // Counting from size() keeps i - 1 from passing below zero, and `at` wraps the rest: with 4
    // points, i = 4 runs from outline[0] to outline[1]. A leg leaves out its end point, since the
    // next leg begins with it.
    for (std::size_t i = outline.size(); i < 2 * outline.size(); ++i) {
        for (int j = 0; j < kChordsPerLeg; ++j) {
            dense.push_back(glm::catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                            static_cast<float>(j) / kChordsPerLeg));
        }
    }
    return dense;
}

/// `count` points an equal distance apart along the closed line, measured on the plan.
Polyline Resample(const Polyline& line, int count) {
    const float step = PlanLength(line) / static_cast<float>(count);
    Polyline even;
    // How far into the current leg the next point falls. With a step of 2 and a leg of 3, points
    // land at 0 and 2, and 4 - 3 = 1 is carried into the next leg. A leg of no length is passed
    // over before anything is divided by it.
    float carried = 0;
    // Rounding can leave the walk one point over or short. The count check cuts off a surplus, and
    // a shortfall is filled with the first point, where the closed line ends anyway.
    for (std::size_t i = 0; i < line.size() && std::ssize(even) < count; ++i) {
        const Vec3 a = line[i];
        const Vec3 b = line[(i + 1) % line.size()];
        const float leg = glm::length(Vec2(b.x - a.x, b.z - a.z));
        while (carried < leg && std::ssize(even) < count) {
            even.push_back(glm::mix(a, b, carried / leg));
            carried += step;
        }
        carried -= leg;
    }
    while (std::ssize(even) < count) even.push_back(line.front());
    return even;
}

void Smooth(Polyline& line, int planPasses, int heightPasses) {
    const std::size_t n = line.size();
    for (int pass = 0; pass < std::max(planPasses, heightPasses); ++pass) {
        // Neighbours must come from before this pass. Reading them from `line` would mix in values
        // already blurred and drag the shape along the lap.
        const Polyline was = line;
        for (std::size_t i = 0; i < n; ++i) {
            // Weights of 1, 2 and 1 over 4: a height of 4 between two zeros becomes 2.
            const Vec3 blurred = (was[(i + n - 1) % n] + 2.0f * was[i] + was[(i + 1) % n]) / 4.0f;
            if (pass < planPasses) line[i].x = blurred.x, line[i].z = blurred.z;
            if (pass < heightPasses) line[i].y = blurred.y;
        }
    }
}

}  // namespace

TrackPath::TrackPath(std::span<const Vec3> outline, float wanted, float startShare) {
    Polyline line = Spline(outline);
    // Smoothing cuts corners and so changes the length. The first round does the heavy smoothing;
    // the later ones bring the length back and add a single light pass.
    for (int scaling = 0; scaling < kScalings; ++scaling) {
        const float scale = wanted / PlanLength(line);
        // The height stays as given, so scaling a lap up makes its slopes gentler.
        for (Vec3& point : line) point.x *= scale, point.z *= scale;
        line = Resample(line, std::max(16, static_cast<int>(std::lround(wanted / kSpacing))));
        Smooth(line, scaling == 0 ? kPlanSmoothing : 1, scaling == 0 ? kHeightSmoothing : 1);
    }
    // The length is measured again, because the last smoothing came after the last scaling.
    loop = engine::SampledLoop(line, PlanLength(line), kCurvatureReach);
    const long n = Count();

    // The start line goes on the longest straight, so that the grid and the gantry have room.
    long bestFirst = 0;
    long bestRun = 0;
    for (long first = 0; first < n; ++first) {
        // A run is counted from its first sample, just after a bend, so one that crosses index 0
        // is still measured whole. If there is no bend at all, the start stays at sample 0.
        if (std::abs(Sample(first - 1).curvature) < kStraight) continue;
        long run = 0;
        while (run < n && std::abs(Sample(first + run).curvature) < kStraight) ++run;
        if (run > bestRun) bestRun = run, bestFirst = first;
    }
    const long start = bestFirst + static_cast<long>(startShare * static_cast<float>(bestRun));
    loop.StartAt(start);

    lowest = highest = Sample(0).position.y;
    for (long i = 0; i < n; ++i) {
        const Point& point = Sample(i);
        lowest = std::min(lowest, point.position.y);
        highest = std::max(highest, point.position.y);
        // A plain cast would round towards zero and put x = -1 in the same cell as x = 1; floor
        // gives -1 and 0.
        const auto x = static_cast<int>(std::floor(point.position.x / kCell));
        const auto z = static_cast<int>(std::floor(point.position.z / kCell));
        cells[CellKey(x, z)].push_back(static_cast<int>(i));
    }
}

Vec3 TrackPath::Place(float distance, float across, float up) const {
    const Point point = At(distance);
    return point.position + point.right * across + engine::kUp * up;
}

// `place.y` holds the world's z. Cells are searched in square rings outwards from the one that
// holds the place.
TrackPath::Nearby TrackPath::Near(Vec2 place, float reach) const {
    const auto cx = static_cast<int>(std::floor(place.x / kCell));
    const auto cz = static_cast<int>(std::floor(place.y / kCell));
    const int rings = static_cast<int>(std::ceil(reach / kCell));
    int best = -1;
    // Starting from the reach itself rules out samples beyond it, even when their cell is
    // searched.
    float bestSquared = reach * reach;
    for (int ring = 0; ring <= rings; ++ring) {
        // Once a ring's nearest possible point is farther than the best found, no later ring can win.
        const float ringNear = std::max(0.0f, (static_cast<float>(ring) - 1) * kCell);
        // The place may stand at the very edge of its own cell, so ring 3 is sure to be just 2
        // cells, or 32 m, away.
        if (best >= 0 && ringNear * ringNear > bestSquared) break;
        for (int x = cx - ring; x <= cx + ring; ++x) {
            for (int z = cz - ring; z <= cz + ring; ++z) {
                // Keeps to the border of the square; earlier rings covered the inside.
                if (std::max(std::abs(x - cx), std::abs(z - cz)) != ring) continue;
                const auto found = cells.find(CellKey(x, z));
                if (found == cells.end()) continue;
                for (const int i : found->second) {
                    const Vec3 p = Sample(i).position;
                    const float squared = glm::dot(Vec2(p.x, p.z) - place, Vec2(p.x, p.z) - place);
                    if (squared < bestSquared) bestSquared = squared, best = i;
                }
            }
        }
    }
    // Nothing in reach: `away` keeps its huge default, and the height is midway between the lowest
    // and the highest.
    if (best < 0) return {.height = (lowest + highest) / 2};

    // Between the nearest sample and its neighbours, for a smooth answer.
    const Point& near = Sample(best);
    const Vec2 delta = place - Vec2(near.position.x, near.position.z);
    const Vec2 along = glm::normalize(Vec2(near.forward.x, near.forward.z));
    // Sample 10 at a spacing of 2, with the place 0.6 m further on, gives a distance of 20.6.
    const float shift = std::clamp(glm::dot(delta, along), -Spacing(), Spacing());
    const float distance = static_cast<float>(best) * Spacing() + shift;
    const Point exact = At(distance);
    const Vec2 offset = place - Vec2(exact.position.x, exact.position.z);
    const float side = glm::dot(offset, Vec2(exact.right.x, exact.right.z));
    // fmod keeps the sign of its input, so a place just before the line needs the added lap: -0.5
    // on a lap of 4000 becomes 3999.5.
    return {.distance = std::fmod(distance + Length(), Length()),
            .away = glm::length(offset),
            .side = side < 0 ? -1.0f : 1.0f,
            .height = exact.position.y};
}

}  // namespace art
