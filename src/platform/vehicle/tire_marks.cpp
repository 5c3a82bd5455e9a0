/*
 * Records the path of each tyre as joined segments and turns them into a mesh. Lay stretches a
 * tyre's tip to the newest contact; once that is 0.45 m long, Keep copies it into the ring and the
 * next segment starts from its end. Lift closes a ribbon, and Build draws the ring and the open
 * tips without changing them.
 */
#include "platform/vehicle/tire_marks.h"

#include <utility>

namespace Korvex {
namespace {

using engine::InverseLerp;
using engine::Vec3;

constexpr float kHalfWidth = 0.15f;
constexpr float kSegmentLength = 0.45f;
/// The last shares of a lifetime, and of the ring, over which a mark fades.
constexpr float kFadingAge = 0.5f;
constexpr float kFadingRing = 0.2f;

}  // namespace

void TireMarks::Lay(std::size_t tire, const TireContact& contact, double now) {
    std::optional<Segment>& tip = tips.at(tire);
    if (tip && glm::distance(tip->to.centre, contact.point) > contact.reach) Lift(tire);
    if (!tip) {
        const Edge start{.centre = contact.point, .laid = now};
        // One contact has no direction yet, so both edges start without width. The next Lay then
        // finds a dot product of 0 and gives the first edge its side.
        tip = {start, start};
        return;
    }

    Edge& from = tip->from;
    const Vec3 travel = contact.point - from.centre;
    const Vec3 toSide = engine::Direction(glm::cross(contact.normal, travel), Vec3(0)) * kHalfWidth;
    // A tyre that turns back would otherwise twist its ribbon into a bow.
    if (glm::dot(from.toSide, toSide) <= 0) from.toSide = toSide;
    tip->to = {contact.point, toSide, contact.darkness, from.along + glm::length(travel), now};
    if (glm::length(travel) < kSegmentLength) return;

    Keep(*tip);
    from = tip->to;
}

void TireMarks::Lift(std::size_t tire) {
    std::optional<Segment> tip = std::exchange(tips.at(tire), std::nullopt);
    if (!tip || tip->to.along == tip->from.along) return;
    // The ribbon tapers off instead of ending in a hard edge.
    tip->to.darkness = 0;
    Keep(*tip);
}

void TireMarks::Keep(const Segment& segment) {
    if (segments.size() == kMostSegments) segments.pop_front();
    segments.push_back(segment);
}

void TireMarks::Build(double now, engine::MeshData& mesh) const {
    mesh.positions.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.indices.clear();

    const auto add = [&](const Segment& segment, float opacity) {
        // The newer edge decides, so a segment stays until both its ends have expired.
        if (now - segment.to.laid >= kLifetime) return;
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (const std::uint32_t corner : {0, 2, 1, 1, 2, 3}) mesh.indices.push_back(first + corner);
        for (const Edge& edge : {segment.from, segment.to}) {
            const float lifeLeft = 1 - static_cast<float>(now - edge.laid) / kLifetime;
            const float alpha = edge.darkness * opacity * InverseLerp(0, kFadingAge, lifeLeft);
            for (const float side : {-1.0f, 1.0f}) {
                mesh.positions.push_back(edge.centre + edge.toSide * side);
                mesh.uvs.emplace_back(side, edge.along);
                mesh.colors.push_back(engine::kBlack.WithAlpha(alpha));
            }
        }
    };

    // A full ring starts at 0, so its oldest segment is already invisible when the next one pushes
    // it out. With 1000 segments the count starts at 536, beyond the 307 over which they fade.
    std::size_t untilOverwritten = kMostSegments - segments.size();
    for (const Segment& segment : segments) {
        add(segment, InverseLerp(0, kFadingRing * kMostSegments, static_cast<float>(untilOverwritten++)));
    }
    for (const std::optional<Segment>& tip : tips) {
        if (tip) add(*tip, 1);
    }
}

}  // namespace Korvex
