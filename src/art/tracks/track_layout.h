#pragma once

#include <array>
#include <vector>

#include "art/tracks/track_path.h"
#include "engine/core/mesh_data.h"

namespace art {

/// A spot on the road's surface, facing the way round (level).
struct Placement {
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
};

/// Where the race's pieces go. Distances along the lap start at the start/finish line.
struct TrackLayout {
    static constexpr int kFlagCount = 12;
    static constexpr int kStartSlots = 4;

    std::vector<Vec3> centreLine;  ///< Closed, in driving order, about 4 m apart; the first is not repeated.
    float width = 17;              ///< Between the road's edges.
    std::array<Placement, kStartSlots> startSlots;  ///< Behind the line; slot 0 in front.
    /// Gates across the road in driving order. The first is just after the start line; the last is the
    /// start/finish line itself.
    std::vector<Placement> checkpoints;
    std::vector<Placement> flagNodes;    ///< Round the lap, in order.
    std::vector<Placement> resetPoints;  ///< On the middle of the road, 40 to 60 m apart.
    engine::Bounds world;                ///< Everything that a car can reach.
};

/// Metres from the middle of the road to the face of a barrier.
float BarrierOffset(float width, float runoff);

TrackLayout LayOut(const TrackPath& path, float width, float runoff);

}  // namespace art
