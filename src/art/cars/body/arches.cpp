#include "art/cars/body/arches.h"

namespace art {
namespace {

constexpr int kArcSteps = 16;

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

/// The wing as seen through `point` from the side, and from `above` (0 to 1) where it may curve out of sight.
SkinPoint WingAt(const Skin& body, Vec3 point, float above) {
    // At the foot of an arch, or over the top of a low wing, the first try may just miss.
    for (const float nudge : {0.0f, 0.01f, -0.01f, 0.025f, -0.025f, 0.05f, -0.05f}) {
        const auto hit = FirstHit(body, point + engine::kUp * nudge, engine::Direction({-1, -above, 0}));
        if (hit && hit->position.x > point.x * 0.75f) return *hit;
    }
    return {.position = point, .normal = engine::kRight};
}

/// Rows run from the opening out to where the lip sinks into the wing.
SkinGrid Lip(const Bodywork& work, float axle, float radius) {
    const ArchDesign& arch = work.design.arches;
    const auto inner = ArchLine(work.shape, axle, radius);
    const auto outer = ArchLine(work.shape, axle, radius + arch.lipWidth);
    const float flush = work.design.body.width / 2;

    SkinGrid lip;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const SkinPoint edge = WingAt(work.blank, {flush, inner[i].y, inner[i].x}, 0);
        const float above = engine::InverseLerp(0, radius, inner[i].y - work.design.body.wheelRadius);
        const SkinPoint root =
            WingAt(work.blank, {edge.position.x, outer[i].y, outer[i].x}, 0.5f * above * above);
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
    const float innerX = (body.width - body.tireWidth) / 2 - radius;  // Room to steer.

    // The bonnet may lie lower than the top of an arch, so only the sides are cut.
    const auto outboard = std::ranges::partition(
        work.panels, [](const SkinFace& face) { return face.points[0].normal.x < 0.3f; });
    Skin side(outboard.begin(), outboard.end());
    work.panels.erase(outboard.begin(), outboard.end());
    Project(side, [](const SkinPoint& point) { return Vec2(point.position.z, point.position.y); });
    Project(underside, [](const SkinPoint& point) { return Vec2(point.position.z, point.position.x); });

    for (const float axle : {work.shape.axles[0], work.shape.axles[1]}) {
        const SkinGrid lip = Lip(work, axle, radius);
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
