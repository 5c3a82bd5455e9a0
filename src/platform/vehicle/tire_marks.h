#pragma once

#include <array>
#include <deque>
#include <optional>

#include "engine/core/mesh_data.h"

namespace Korvex {

/// Where a tyre touches the ground in one frame, in the world.
struct TireContact {
    engine::Vec3 point{0};
    engine::Vec3 normal = engine::kUp;
    float darkness = 0;  ///< From 0 to 1.
    float reach = 0;     ///< The farthest that it can have come since the last frame, short of a teleport.
};

/// The rubber that one car has left: a ribbon behind each tyre, in a ring of segments that overwrites the
/// oldest. Marks fade with age, and before they are overwritten.
class TireMarks {
public:
    static constexpr std::size_t kTires = 4;
    static constexpr std::size_t kMostSegments = 1536;
    static constexpr float kLifetime = 40;  ///< Seconds.

    /// Call it every frame, or `Lift`. The ribbon ends exactly at the contact.
    void Lay(std::size_t tire, const TireContact& contact, double now);
    /// Ends the ribbon, so that the next contact starts a new one.
    void Lift(std::size_t tire);

    /// Replaces `mesh` with a quad for each segment. u runs from -1 to 1 across it; v counts metres.
    void Build(double now, engine::MeshData& mesh) const;

private:
    /// A cut across a ribbon.
    struct Edge {
        engine::Vec3 centre{0};
        engine::Vec3 toSide{0};  ///< Zero until the ribbon has a direction.
        float darkness = 0;
        float along = 0;
        double laid = 0;
    };

    struct Segment {
        Edge from;
        Edge to;
    };

    void Keep(const Segment& segment);

    /// The end of a ribbon that is being laid, which stretches until it is long enough for the ring.
    std::array<std::optional<Segment>, kTires> tips;
    std::deque<Segment> segments;  ///< Oldest first.
};

}  // namespace Korvex
