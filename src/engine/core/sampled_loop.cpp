/*
 * Gives evenly spaced points round a closed line a direction frame and a signed curvature, then
 * answers lookups by sample index or by distance. The constructor works in passes, since
 * directions need the neighbours' positions and curvature needs the neighbours' directions.
 * Wrapping is left to Sample, which the other lookups build on.
 */
#include "engine/core/sampled_loop.h"

#include <algorithm>
#include <cmath>

namespace engine {

SampledLoop::SampledLoop(const std::vector<Vec3>& positions, float length, long curvatureReach)
    : points(positions.size()), length(length) {
    for (std::size_t i = 0; i < positions.size(); ++i) points[i].position = positions[i];
    for (long i = 0; Point & point : points) {
        point.forward = Direction(Sample(i + 1).position - Sample(i - 1).position, kForward);
        point.right = Direction(glm::cross(kUp, point.forward), kRight);
        ++i;
    }
    for (long i = 0; Point & point : points) {
        const Vec3 turn = Sample(i + curvatureReach).forward - Sample(i - curvatureReach).forward;
        // Turn towards the right over the distance it took: with a reach of 2 and a spacing of 5,
        // a turn of 0.2 gives 0.2 / 20 = 0.01. The reach must not be 0.
        point.curvature = glm::dot(turn, point.right) / (2 * static_cast<float>(curvatureReach) * Spacing());
        ++i;
    }
}

const SampledLoop::Point& SampledLoop::Sample(long index) const {
    const long count = Count();
    // The second % brings negatives round: with 10 samples, -1 stays -1, then becomes 9. The loop
    // must not be empty.
    return points[static_cast<std::size_t>((index % count + count) % count)];
}

SampledLoop::Point SampledLoop::At(float distance) const {
    const float place = distance / Spacing();
    const auto index = static_cast<long>(std::floor(place));
    const float t = place - std::floor(place);
    const Point& from = Sample(index);
    const Point& to = Sample(index + 1);
    return {glm::mix(from.position, to.position, t), Direction(glm::mix(from.forward, to.forward, t)),
            Direction(glm::mix(from.right, to.right, t)), std::lerp(from.curvature, to.curvature, t)};
}

void SampledLoop::StartAt(long first) {
    const long count = Count();
    std::rotate(points.begin(), points.begin() + (first % count + count) % count, points.end());
}

}  // namespace engine
