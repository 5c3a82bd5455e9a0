#pragma once

#include <vector>

#include "art/cars/parts/spoiler_design.h"
#include "art/cars/spoiler_seat.h"
#include "art/geometry/mesh_builder.h"

namespace art {

/// Where a spoiler is put together. Pieces are built for the right-hand side only, in a space that hides
/// which car they are for: x runs across the car in metres, y up, and z backwards from the seat's trailing
/// edge, both in the design's own measure. The seat must outlive the bench.
class SpoilerBench {
public:
    /// The outline of a solid where a plane cuts it.
    using Section = std::vector<Vec3>;

    explicit SpoilerBench(const SpoilerSeat& seat);

    float HalfWidth() const { return seat.halfWidth; }
    bool IsRoof() const { return seat.isRoof; }
    /// How far forward of the trailing edge a foot may stand.
    float Depth() const { return seat.depth / scale.z; }
    /// The z of the trailing edge, which curves forward towards the corners.
    float Edge(float x) const;
    /// The height of the bodywork.
    float Deck(float x, float z) const;
    /// The point just under the paint, so that what stands there shows no gap.
    Vec3 Foot(float x, float z) const;

    /// A smooth skin over sections of equally many points, creased where a point is repeated, and with a flat
    /// cap at each end.
    void AddLoft(const std::vector<Section>& sections, SpoilerDesign::Material material);
    /// A convex outline, thickened across the car.
    void AddPlate(const Section& outline, float thickness, SpoilerDesign::Material material);

    /// Both sides, in the car's space.
    MeshData Assemble() const;

private:
    MeshBuilder& MeshFor(SpoilerDesign::Material material);

    const SpoilerSeat& seat;
    Vec3 scale;
    MeshBuilder painted;
    MeshBuilder bare;
};

}  // namespace art
