#pragma once

#include "engine/core/field_reader.h"
#include "engine/render/mesh.h"

namespace game {

/// The most segments of a ring, and the most copies of a spoke or a bolt.
inline constexpr int kMaxRingSegments = 2000;

/// What a wheel's shape is generated from. The axle is x; lengths are in metres and angles in degrees.
struct WheelParameters {
    /// Reads every parameter but the meshes, by its own name.
    void Read(engine::FieldReader& fields);
    /// Brings the parameters within their limits and works out the derived values. The builders need it
    /// to have run.
    void WheelStats();

    float RimDiameter = 20;  ///< Inches.
    float RimWidth = 0.3f;
    float RimOffset = 0.01f;        ///< The plain disc's x. Rim and tyre move by half of it.
    float RimGuardFactor = 0.015f;  ///< The height of the flanges.

    bool TireCreation = false;
    bool OnlyTireCreation = false;
    float TireWidth = 0.295f;
    float TireHeight = 0.1f;
    float TireOutsideStep = 0;    ///< How far each bead sits in from the rim's edge.
    int TireSmoothingDetail = 6;  ///< Rings in each shoulder.

    float CenterRadius = 0.01f;
    float CenterWidth = 0.01f;

    bool CreateBolts = true;
    int AmmountOfBolts = 5;
    int BoltsGeometry = 5;  ///< Sides of a generated bolt.
    float BoltsDiameter = 0.001f;
    float BoltsHeight = 0.1f;
    float BoltsXOffset = 0.05f;
    float BoltsRadius = 0.05f;  ///< Of the circle that they stand on.
    float BoltsRotationOffset = 10;
    engine::MeshPtr ExternalBoltMesh{};  ///< Of unit size, standing along y.

    engine::MeshPtr ExternalSpokesMesh{};  ///< A complete set, centred on the axle. It replaces the hub too.
    bool flipSpokeMesh = false;

    engine::MeshPtr ExternalOneSpokeMesh{};  ///< Repeated round the axle, when there is no complete set.
    engine::Vec3 ExOneUpDirection{0, 1, 0};  ///< Euler angles, applied before the scale.
    engine::Vec3 SpokeScale{1};
    engine::Vec2 SpokeAngle{0};  ///< About z, then about y.
    int Frequency = 10;          ///< The number of copies.
    bool SpokeFitToCenter = true;

    int Detalization = 10;  ///< Segments of a ring.
    bool IsRightWheel = false;
    bool KeepAllObjectsSeparate = true;  ///< Else all but the tyre become one mesh.
    bool Optimize = false;               ///< Works out bounds during the rebuild, not at the next draw.

    // Derived. A "width" is the x of an edge: inside towards -x, outside towards +x.
    float RimRadius = 0;
    float RimInsideWidth = 0;
    float RimOutsideWidth = 0;
    float RimGuardRadius = 0;
    int CenterDetalization = 0;
    float TireInsideWidth = 0;
    float TireOutsideWidth = 0;
    float TireRadius = 0;
};

}  // namespace game
