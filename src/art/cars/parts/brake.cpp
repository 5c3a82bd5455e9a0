#include "art/cars/parts/brake.h"

#include <array>

#include "art/cars/parts/rims.h"
#include "art/geometry/mesh_builder.h"

// One side is built looking towards +z, with the caliper on +x.
namespace art {
namespace {

constexpr ByDetail kSides{24, 16};
constexpr float kDiscRadius = 0.172f;
constexpr float kDiscFace = 0.009f;

constexpr Finish kPaint{engine::kWhite, {.gloss = 0.8f}};
constexpr Finish kSteel{Color::FromRgba(0x5C5F66FF), {.gloss = 0.45f, .metal = 0.5f}};
constexpr Finish kBell{Color::FromRgba(0x1E1F23FF), {.gloss = 0.3f}};
constexpr Finish kShadow{Color::FromRgba(0x08080AFF), {.gloss = 0}};

Vec3 Polar(float radius, float degrees, float z) {
    return {radius * std::cos(glm::radians(degrees)), radius * std::sin(glm::radians(degrees)), z};
}

MeshData CaliperSide() {
    // Degrees round the disc, and how full the section is there.
    constexpr std::array<Vec2, 9> kStations{
        {{-35, 0}, {-34, 0.65f}, {-26, 0.95f}, {-13, 1}, {0, 1}, {13, 1}, {26, 0.95f}, {34, 0.65f}, {35, 0}}};
    constexpr std::array<Vec2, 6> kSection{
        {{0.032f, 0}, {0.032f, 0.018f}, {0.025f, 0.024f}, {-0.022f, 0.024f}, {-0.03f, 0.018f}, {-0.032f, 0}}};
    constexpr float kMiddleRadius = 0.16f;

    MeshBuilder side;
    const auto pointAt = [&](int column, int row) {
        const float fullness = kStations[column].y;
        return Polar(kMiddleRadius + kSection[row].x * fullness, kStations[column].x,
                     kSection[row].y * std::sqrt(fullness));
    };
    side.Sheet(kStations.size(), kSection.size(), pointAt, engine::kForward, kPaint);
    return side.Take();
}

MeshData DiscSide(CarDetail detail) {
    MeshBuilder side;
    const auto band = [&](Vec2 outer, Vec2 inner, const Finish& finish) {
        side.Lathe(std::array{outer, inner}, kSides(detail), finish);
    };
    band({kRimDiameter / 2, 0.001f}, {kDiscRadius, 0.001f}, kShadow);
    band({kDiscRadius, 0.001f}, {kDiscRadius, kDiscFace}, kBell);
    band({kDiscRadius, kDiscFace}, {0.105f, kDiscFace}, kSteel);
    band({0.105f, kDiscFace}, {0, kDiscFace}, kBell);
    // The disc does not turn, so its only marks are round ones, which look the same at any speed. They are
    // too fine to see from a race's cameras.
    if (detail == CarDetail::Race) return side.Take();
    for (const float groove : {0.127f, 0.15f})
        band({groove + 0.001f, kDiscFace + 0.001f}, {groove - 0.001f, kDiscFace + 0.001f}, kBell);
    return side.Take();
}

}  // namespace

MeshData BuildBrake(CarDetail detail) {
    const Mat4 ontoAxle = glm::mat4_cast(engine::AngleAxis(90, engine::kUp));
    MeshBuilder brake;
    for (const MeshData& side : {CaliperSide(), DiscSide(detail)}) {
        brake.Append(side, ontoAxle);
        if (detail == CarDetail::Showroom) brake.Append(side, kMirrorX * ontoAxle);
        brake.EndSubmesh();
    }
    return brake.Take();
}

}  // namespace art
