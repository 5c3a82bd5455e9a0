#include "art/cars/body/arches.h"

namespace art {
namespace {

constexpr int kArcSteps = 16;
constexpr float kSteeringRoom = 0.33f;  ///< Inboard of the middle of the tyre.

/// An arch in z and y, from the floor behind the wheel to the floor ahead of it.
std::vector<Vec2> ArchLine(const BodyShape& shape, float axle, float radius) {
    const auto foot = [&](float z) { return Vec2(z, shape.FloorHeight(z) + 0.004f); };
    std::vector<Vec2> line{foot(axle - radius)};
    for (int step = 0; step <= kArcSteps; ++step) {
        const float angle = engine::kPi * static_cast<float>(step) / kArcSteps;
        const Vec2 point =
            Vec2(axle, shape.design.wheelRadius) + radius * Vec2(-std::cos(angle), std::sin(angle));
        line.emplace_back(point.x, std::max(point.y, foot(point.x).y + 0.01f));
    }
    line.push_back(foot(axle + radius));
    return line;
}

/// The body's side at a point in z and y, or just below where the point is above the wing.
SkinPoint SideAt(const Skin& side, Vec2 point, float fallbackX) {
    for (const float shift : {0.0f, 0.01f, -0.01f, 0.03f, -0.03f, -0.06f}) {
        if (const auto hit = FirstHit(side, {0, point.y + shift, point.x}, -engine::kRight)) return *hit;
    }
    return {.position = {fallbackX, point.y, point.x}, .normal = engine::kRight};
}

/// Rows run from the opening out to where the lip sinks into the wing.
SkinGrid Lip(const Bodywork& work, const Skin& side, float axle, float radius) {
    const ArchDesign& arch = work.design.arches;
    const auto inner = ArchLine(work.shape, axle, radius);
    const auto outer = ArchLine(work.shape, axle, radius + arch.lipWidth);
    const float flush = work.design.body.width / 2;

    SkinGrid lip;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const SkinPoint edge = SideAt(side, inner[i], flush);
        const SkinPoint root = SideAt(side, outer[i], flush);
        // Over the tyre the lip reaches for the car's full width; lower down it follows the body in.
        const float overTire = engine::InverseLerp(0.4f, 1.7f, inner[i].y / work.design.body.wheelRadius);
        const float x =
            std::max(std::lerp(edge.position.x, flush - 0.012f, 0.8f * overTire), edge.position.x) +
            arch.lipHeight;
        const auto at = [&](float outwards, float height) {
            SkinPoint point = edge;
            const Vec2 place = glm::mix(inner[i], Vec2(root.position.z, root.position.y), outwards);
            point.position = {height, place.y, place.x};
            point.rest = glm::mix(edge.rest, root.rest, outwards);
            return point;
        };
        lip.push_back(
            {at(-0.04f, x - 0.008f), at(0.04f, x), at(0.42f, x - 0.002f), at(1, root.position.x - 0.002f)});
    }
    SmoothNormals(lip, engine::kRight);
    return lip;
}

Skin Liner(const BodyShape& shape, const SkinGrid& lip, float axle, float innerX) {
    const Vec3 hub(innerX, shape.design.wheelRadius, axle);
    SkinGrid tunnel;
    SkinFace wall{.points = {}, .coat = kUnlitCoat};
    for (const auto& column : lip) {
        const Vec3 edge = column.front().position;
        const Vec3 inwards = engine::Direction((hub - edge) * Vec3(0, 1, 1));
        const auto under = [&](float x) {
            return SkinPoint{.position = {x, std::min(edge.y, shape.DeckHeight(x, edge.z) - 0.05f), edge.z},
                             .normal = inwards};
        };
        tunnel.push_back(
            {{.position = edge, .normal = inwards}, under(edge.x - shape.design.tireWidth), under(innerX)});
        wall.points.push_back({.position = under(innerX).position, .normal = engine::kRight});
    }
    Skin liner = FacesOf(tunnel, kUnlitCoat);
    liner.push_back(std::move(wall));
    return liner;
}

}  // namespace

void AddArches(Bodywork& work, Skin& underside) {
    const BodyDesign& body = work.design.body;
    const float radius = body.wheelRadius + work.design.arches.gap;
    const float innerX = (body.width - body.tireWidth) / 2 - kSteeringRoom;

    // The bonnet may lie lower than the top of an arch, so only the sides are cut.
    const auto outboard = std::ranges::partition(
        work.panels, [](const SkinFace& face) { return face.points[0].normal.x < 0.3f; });
    Skin side(outboard.begin(), outboard.end());
    work.panels.erase(outboard.begin(), outboard.end());
    Project(side, [](const SkinPoint& point) { return Vec2(point.position.z, point.position.y); });
    Project(underside, [](const SkinPoint& point) { return Vec2(point.position.z, point.position.x); });

    for (const float axle : {work.shape.axles[0], work.shape.axles[1]}) {
        const SkinGrid lip = Lip(work, side, axle, radius);
        Join(work.parts, work.Surface(lip, work.design.arches.coat));
        Join(work.parts, Liner(work.shape, lip, axle, innerX));

        // The lip hides the cut, so a coarse one will do.
        const auto line = ArchLine(work.shape, axle, radius + 0.012f);
        Stencil opening;
        for (std::size_t i = 1; i + 3 < line.size(); i += 2) opening.KeepLeftOf(line[i + 2], line[i]);
        opening.KeepLeftOf(line[1], line[0]);
        opening.KeepLeftOf(line.back(), line[line.size() - 2]);
        CutOut(side, opening);
        CutOut(underside, Stencil::Stroke({axle, innerX + radius / 2}, {axle, body.width}, 2 * radius));
    }
    Join(work.panels, std::move(side));
}

}  // namespace art
