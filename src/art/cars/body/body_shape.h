#pragma once

#include "art/cars/body/car_design.h"

namespace art {

/// The lower body is a box with rounded edges, bent by the design's curves. "Rest" coordinates are those of
/// the unbent box, with y = 0 at its floor; outlines are drawn there, so that they follow the body's lines.
class BodyShape {
public:
    explicit BodyShape(BodyDesign design);

    Vec3 Bend(Vec3 rest) const;
    /// The height of the bonnet or boot lid, leaving aside the rounding of its edges.
    float DeckHeight(float x, float z) const;
    /// Half the width of the top of the body, leaving aside the flares.
    float DeckHalfWidth(float z) const;
    float FloorHeight(float z) const;
    float ZAt(float station) const { return std::lerp(front, rear, station); }

    /// A rest point as a view sees it, in metres.
    Vec2 KeyOf(BodyView view, Vec3 rest) const;
    /// A point of an outline, in the same metres.
    Vec2 KeyOfOutline(BodyView view, Vec2 point) const;

    const BodyDesign design;
    const float front;  ///< z of the nose.
    const float rear;
    const float halfWidth;  ///< Of the box.
    const float height;     ///< Of the box.
    const Vec2 axles;       ///< z, front and rear.

private:
    float ShoulderHeight(float z) const { return design.shoulder(engine::InverseLerp(front, rear, z)); }
    /// For each axle: 1 beside it, falling to 0 at `reach`.
    Vec2 NearAxles(float z, float reach) const;
    /// For each end: 1 there, falling to 0 at `reach`.
    Vec2 NearEnds(float z, float reach) const;
    float Swell(float across, float z) const;

    Vec2 haunch;
    Vec2 endHeights;
};

}  // namespace art
