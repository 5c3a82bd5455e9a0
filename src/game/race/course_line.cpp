/*
 * Turns a ring of points into an evenly sampled closed line and finds where on it a position lies.
 * Trace lays a Catmull-Rom curve through the points as short chords, the constructor resamples
 * those at equal distances into the loop, and Locate searches its samples.
 */
#include "game/race/course_line.h"

#include <glm/gtx/spline.hpp>

namespace game {
namespace {

constexpr float kSampleSpacing = 1;
constexpr float kLongestLeg = 10'000;
constexpr long kCurvatureReach = 3;  ///< Samples to either side.
constexpr long kSearchReach = 20;

/// The closed curve through the points as short chords, with its first point again at the end.
std::vector<Vec3> Trace(std::span<const Vec3> points) {
    if (points.size() < 3) throw std::invalid_argument("a course needs at least three points");
    const auto at = [&](std::size_t i) { return points[i % points.size()]; };

    std::vector<Vec3> chords;
    // Starting one lap in keeps i - 1 from going below zero; the modulo in `at` brings each index
    // back onto the ring.
    for (std::size_t i = points.size(); i < 2 * points.size(); ++i) {
        const float leg = glm::distance(at(i), at(i + 1));
        // Written as a negation so that a NaN distance is refused too.
        if (!(leg > 0 && leg < kLongestLeg)) {
            throw std::invalid_argument("a course's points must be apart, by less than 10 km");
        }
        // A 10 m leg gives 21 chords. Its end, t = 1, is left to the next leg's first point.
        const int count = 1 + static_cast<int>(2 * leg / kSampleSpacing);
        for (int j = 0; j < count; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(count);
            chords.push_back(glm::catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), t));
        }
    }
    chords.push_back(chords.front());
    return chords;
}

}  // namespace

CourseLine::CourseLine(std::span<const Vec3> points) {
    const std::vector<Vec3> chords = Trace(points);
    std::vector<float> distances{0};
    float length = 0;
    for (std::size_t i = 1; i < chords.size(); ++i) {
        distances.push_back(length += glm::distance(chords[i - 1], chords[i]));
    }

    std::vector<Vec3> samples(1 + static_cast<std::size_t>(length / kSampleSpacing));
    // The spacing is fitted so that whole steps close the loop: 100.5 m gives 101 samples about
    // 0.995 m apart.
    const float spacing = length / static_cast<float>(samples.size());
    for (std::size_t i = 0, chord = 0; i < samples.size(); ++i) {
        const float distance = static_cast<float>(i) * spacing;
        while (distances[chord + 1] < distance) ++chord;
        samples[i] = glm::mix(chords[chord], chords[chord + 1],
                              engine::InverseLerp(distances[chord], distances[chord + 1], distance));
    }
    loop = engine::SampledLoop(samples, length, kCurvatureReach);
}

float CourseLine::Locate(Vec3 position, std::optional<float> near) const {
    const long first = near ? std::lround(*near / loop.Spacing()) - kSearchReach : 0;
    const long count = near ? 2 * kSearchReach + 1 : loop.Count();
    // Near the start the range can begin below 0, so the loop's indices have to wrap.
    const long nearest = std::ranges::min(std::views::iota(first, first + count), {}, [&](long i) {
        return glm::distance(loop.Sample(i).position, position);
    });

    // How far the position lies past the nearest sample along the line, which refines the answer
    // to less than one spacing's step.
    const float beyond = glm::dot(position - loop.Sample(nearest).position, loop.Sample(nearest).forward);
    const float distance =
        static_cast<float>(nearest) * loop.Spacing() + std::clamp(beyond, -loop.Spacing(), loop.Spacing());
    // Wraps the result: on a 100 m line, -0.5 becomes 99.5.
    return distance - loop.Length() * std::floor(distance / loop.Length());
}

}  // namespace game
