/*
 * Lays out where a race happens on a path: centre line, start slots, checkpoints, flag nodes,
 * reset points and the box round it all. Distances count from the start line, and negative ones
 * lie behind it.
 */
#include "art/tracks/track_layout.h"

#include <cmath>

namespace art {
namespace {

constexpr float kLineSpacing = 4;
constexpr float kFirstGate = 25;  ///< Metres past the start line.
constexpr float kGateSpacing = 120;
constexpr int kFewestGates = 6;
constexpr float kResetSpacing = 50;
constexpr float kFrontSlot = 7;  ///< Metres behind the line.
constexpr float kSlotSpacing = 7;
constexpr float kSlotStagger = 0.17f;  ///< Of the width, to either side of the middle.
constexpr float kWorldMargin = 3;
constexpr float kWorldHeadroom = 20;

// The facing is flattened, so it stays level on a slope, while the position keeps the road's
// height.
Placement PlaceAt(const TrackPath& path, float distance, float across = 0) {
    const TrackPath::Point point = path.At(distance);
    return {path.Place(distance, across), engine::Direction(Vec3(point.forward.x, 0, point.forward.z))};
}

}  // namespace

float BarrierOffset(float width, float runoff) { return width / 2 + runoff; }

TrackLayout LayOut(const TrackPath& path, float width, float runoff) {
    TrackLayout layout;
    layout.width = width;
    const float length = path.Length();

    // 1260 m gives 315 points. The last lies one step before the line, so the first isn't
    // repeated.
    const int linePoints = static_cast<int>(std::lround(length / kLineSpacing));
    for (int i = 0; i < linePoints; ++i)
        layout.centreLine.push_back(
            path.At(length * static_cast<float>(i) / static_cast<float>(linePoints)).position);

    for (int i = 0; i < TrackLayout::kStartSlots; ++i) {
        // Even slots stand left, odd ones right: on a 17 m road 2.89 m from the middle, with slot
        // 0 at -7 m and slot 1 at -14 m.
        const float across = (i % 2 == 0 ? -1.0f : 1.0f) * kSlotStagger * width;
        layout.startSlots[static_cast<std::size_t>(i)] =
            PlaceAt(path, -(kFrontSlot + kSlotSpacing * static_cast<float>(i)), across);
    }

    // At least six gates also keep the division by `gates - 1` valid. A 1200 m lap has 10: nine
    // from the loop, about 131 m apart.
    const int gates = std::max(kFewestGates, static_cast<int>(std::lround(length / kGateSpacing)));
    for (int i = 0; i + 1 < gates; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(gates - 1);
        layout.checkpoints.push_back(PlaceAt(path, kFirstGate + share * (length - kFirstGate)));
    }
    // The last gate is the start line itself, where the loop's spacing would end.
    layout.checkpoints.push_back(PlaceAt(path, 0));

    const float flagSpacing = length / TrackLayout::kFlagCount;
    for (int i = 0; i < TrackLayout::kFlagCount; ++i)
        layout.flagNodes.push_back(PlaceAt(path, (static_cast<float>(i) + 0.5f) * flagSpacing));

    const int resets = static_cast<int>(std::lround(length / kResetSpacing));
    for (int i = 0; i < resets; ++i)
        layout.resetPoints.push_back(
            PlaceAt(path, length * static_cast<float>(i) / static_cast<float>(resets)));

    // With a 17 m road and 4 m runoff, the world reaches 15.5 m to either side of each sample.
    const float reach = BarrierOffset(width, runoff) + kWorldMargin;
    for (long i = 0; i < path.Count(); ++i) {
        const TrackPath::Point& point = path.Sample(i);
        for (const float side : {-reach, reach}) {
            const Vec3 edge = point.position + point.right * side;
            layout.world.Enclose(edge - Vec3(0, kWorldMargin, 0));
            layout.world.Enclose(edge + Vec3(0, kWorldHeadroom, 0));
        }
    }
    return layout;
}

}  // namespace art
