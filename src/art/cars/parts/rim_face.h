#pragma once

#include "art/cars/parts/rim_design.h"
#include "art/cars/parts/rims.h"
#include "art/geometry/mesh_builder.h"

namespace art {

/// Where a rim's pieces are built: in millimetres, with the axle on z and the wheel looking towards +z.
class RimFace {
public:
    static constexpr float kRadius = kRimDiameter * 500;

    RimFace(const RimDesign& design, CarDetail detail)
        : detail(detail), shape(design.face), hubRadius(design.hubRadius), edgeRadius(kRadius - design.lip) {}

    /// Where the face meets the lip.
    float EdgeRadius() const { return edgeRadius; }
    float HeightAt(float radius) const {
        const float t = engine::InverseLerp(hubRadius, edgeRadius, radius);
        return shape.bow * 4 * t * (1 - t) - std::lerp(shape.hubDepth, shape.edgeDepth, t);
    }
    Vec3 PointAt(Vec2 point, float sink = 0) const { return {point, HeightAt(glm::length(point)) - sink}; }
    Vec3 NormalAt(Vec2 point) const {
        const float radius = std::clamp(glm::length(point), hubRadius + 1, edgeRadius - 1);
        const float slope = HeightAt(radius + 0.5f) - HeightAt(radius - 0.5f);
        return glm::normalize(Vec3(0, 0, 1) - slope * engine::Direction(Vec3(point, 0)));
    }

    const CarDetail detail;

private:
    RimDesign::Face shape;
    float hubRadius;
    float edgeRadius;
};

/// Adds `count` copies of a piece, evenly spaced round the axle.
void AddAround(MeshBuilder& mesh, const MeshData& piece, int count, float turnDegrees = 0);
void AddSpokes(MeshBuilder& mesh, const RimFace& face, const RimDesign::Spokes& spokes);
void AddPlate(MeshBuilder& mesh, const RimFace& face, const RimDesign::Plate& plate);

}  // namespace art
