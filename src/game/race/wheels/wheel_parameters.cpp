/*
 * Fills a wheel's parameters from named fields, then limits them and derives the radii and edges
 * that the mesh builders use. Read stores values as they come, so WheelStats has to follow it, and
 * follow any later change to an input.
 */
#include "game/race/wheels/wheel_parameters.h"

namespace game {
namespace {

constexpr float kMetresPerInch = 0.0254f;
constexpr int kMinRingSegments = 10;
constexpr int kMinBoltSides = 3;
constexpr int kMaxBoltSides = 50;
constexpr int kMaxShoulderRings = 20;

}  // namespace

// The strings are the keys that the data is looked up by. They must stay as spelt, AmmountOfBolts
// included, even if a member is renamed.
void WheelParameters::Read(engine::FieldReader& fields) {
    fields.Read("RimDiameter", RimDiameter);
    fields.Read("RimWidth", RimWidth);
    fields.Read("RimOffset", RimOffset);
    fields.Read("RimGuardFactor", RimGuardFactor);

    fields.Read("TireCreation", TireCreation);
    fields.Read("OnlyTireCreation", OnlyTireCreation);
    fields.Read("TireWidth", TireWidth);
    fields.Read("TireHeight", TireHeight);
    fields.Read("TireOutsideStep", TireOutsideStep);
    fields.Read("TireSmoothingDetail", TireSmoothingDetail);

    fields.Read("CenterRadius", CenterRadius);
    fields.Read("CenterWidth", CenterWidth);
    fields.Read("CreateBolts", CreateBolts);
    fields.Read("AmmountOfBolts", AmmountOfBolts);
    fields.Read("BoltsGeometry", BoltsGeometry);
    fields.Read("BoltsDiameter", BoltsDiameter);
    fields.Read("BoltsHeight", BoltsHeight);
    fields.Read("BoltsXOffset", BoltsXOffset);
    fields.Read("BoltsRadius", BoltsRadius);
    fields.Read("BoltsRotationOffset", BoltsRotationOffset);

    fields.Read("flipSpokeMesh", flipSpokeMesh);
    fields.Read("ExOneUpDirection", ExOneUpDirection);
    fields.Read("SpokeScale", SpokeScale);
    fields.Read("SpokeAngle", SpokeAngle);
    fields.Read("Frequency", Frequency);
    fields.Read("SpokeFitToCenter", SpokeFitToCenter);

    fields.Read("Detalization", Detalization);
    fields.Read("IsRightWheel", IsRightWheel);
    fields.Read("KeepAllObjectsSeparate", KeepAllObjectsSeparate);
    fields.Read("Optimize", Optimize);
}

// Limits come first because the derived values build on them, and RimRadius comes before the guard
// and tyre radii that add to it. Running it again is harmless, since it derives everything from
// the inputs and not from earlier results.
void WheelParameters::WheelStats() {
    OnlyTireCreation = OnlyTireCreation && TireCreation;
    Detalization = std::clamp(Detalization, kMinRingSegments, kMaxRingSegments);
    BoltsGeometry = std::clamp(BoltsGeometry, kMinBoltSides, kMaxBoltSides);
    Frequency = std::clamp(Frequency, 0, kMaxRingSegments);
    // Zero is a valid choice here: it gives the tyre square shoulders.
    TireSmoothingDetail = std::clamp(TireSmoothingDetail, 0, kMaxShoulderRings);
    AmmountOfBolts = std::max(AmmountOfBolts, 1);

    // A diameter in inches becomes a radius in metres: 20 * 0.0254 / 2 = 0.254.
    RimRadius = RimDiameter * kMetresPerInch / 2;
    // Half the offset is the middle of the rim. An offset of 0.01 and a width of 0.3 put the edges
    // at 0.005 - 0.15 = -0.145 and 0.005 + 0.15 = 0.155.
    RimInsideWidth = RimOffset / 2 - RimWidth / 2;
    RimOutsideWidth = RimOffset / 2 + RimWidth / 2;
    RimGuardRadius = RimRadius + RimGuardFactor;
    // Integer division, so 10 and 11 both give 5. The clamp above keeps this between 5 and 1000.
    CenterDetalization = Detalization / 2;
    TireInsideWidth = RimOffset / 2 - TireWidth / 2;
    TireOutsideWidth = RimOffset / 2 + TireWidth / 2;
    TireRadius = RimRadius + TireHeight;
}

}  // namespace game
