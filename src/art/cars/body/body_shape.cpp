/*
 * Bends a plain box into the lower body and answers where its surface lies. `Bend` moves a rest
 * point by the design's curves, weighted by how near it is to the ends and axles. The deck queries
 * work out the top of the body directly with the same terms, so a change to one must be matched in
 * the other. The two key functions bring surface points and outlines into the same flat
 * coordinates for a view.
 */
#include "art/cars/body/body_shape.h"

namespace art {
namespace {

constexpr float kSweepReach = 1.35f;
constexpr float kTaperReach = 1.0f;
constexpr float kFlareReach = 0.85f;
constexpr float kHaunchReach = 1.15f;
constexpr float kWingOverTire = 0.125f;
constexpr float kLipAllowance = 0.012f;

}  // namespace

// The initialisers read `design`, since `body` has been moved from by then. The widest flare and
// the lip are taken off the half width in advance, so that adding them back comes to the design's
// width.
BodyShape::BodyShape(BodyDesign body)
    : design(std::move(body)),
      front(design.wheelbase / 2 + design.overhang[0]),
      rear(-design.wheelbase / 2 - design.overhang[1]),
      halfWidth(design.width / 2 - std::max(design.flare[0], design.flare[1]) - kLipAllowance),
      height(design.shoulder(0.5f) - design.floor),
      axles(design.wheelbase / 2, -design.wheelbase / 2) {
    const Vec2 overAxles(ShoulderHeight(axles[0]), ShoulderHeight(axles[1]));
    // Raises the haunch where the wing would otherwise stand less than 0.125 above the tyre: a
    // radius of 0.33 under a shoulder of 0.7 needs at least 0.085.
    haunch = glm::max(design.haunch, 2 * design.wheelRadius + kWingOverTire - overAxles);
    endHeights =
        Vec2(design.shoulder(0), design.shoulder(1)) + design.crown / 2 - design.floor - design.floorRise;
}

Vec2 BodyShape::NearAxles(float z, float reach) const {
    const Vec2 away = glm::min(glm::abs(z - axles) / reach, 1.0f);
    return (1.0f - away * away) * (1.0f - away * away);
}

Vec2 BodyShape::NearEnds(float z, float reach) const {
    const Vec2 near = glm::max(1.0f - Vec2(front - z, z - rear) / reach, 0.0f);
    return near * near;
}

float BodyShape::Swell(float across, float z) const {
    const float wings = glm::dot(haunch, NearAxles(z, kHaunchReach)) * glm::smoothstep(0.2f, 0.78f, across);
    const float onBonnet = glm::smoothstep(0.0f, 0.5f, front - z) * glm::smoothstep(-0.4f, 0.4f, z);
    return design.crown * (1 - across * across) + wings + design.bonnet(across) * onBonnet;
}

float BodyShape::FloorHeight(float z) const {
    // 0 at an axle and 1 at the end of its overhang; between the axles both are negative and the
    // floor stays level.
    const Vec2 beyondAxles = Vec2(z - axles[0], axles[1] - z) / design.overhang;
    return design.floor + glm::dot(design.floorRise, glm::smoothstep(Vec2(0), Vec2(1), beyondAxles));
}

Vec3 BodyShape::Bend(Vec3 rest) const {
    const float across = std::abs(rest.x) / halfWidth;
    const float up = rest.y / height;

    const float corner = across * across * (0.6f + 0.4f * across * across);
    const Vec2 setBack =
        (design.sweep * corner + Vec2(design.nose(up), design.tail(up))) * NearEnds(rest.z, kSweepReach);
    const float z = rest.z - setBack[0] + setBack[1];

    // The side's hollows fill out towards the wheels, so that the arches stand upright.
    const Vec2 nearAxles = NearAxles(z, kFlareReach);
    const float upper = glm::smoothstep(0.62f, 1.0f, up);
    const float hollow = design.flank(up) * (1 - 0.75f * (nearAxles[0] + nearAxles[1]) * (1 - upper));
    const float flare = glm::dot(design.flare, nearAxles) * (1 - 0.6f * upper);
    const float side = halfWidth - glm::dot(design.taper, NearEnds(rest.z, kTaperReach)) - hollow + flare;

    // The cube keeps the swell near the top edge: halfway up, an eighth of it counts.
    return {rest.x / halfWidth * side,
            std::lerp(FloorHeight(rest.z), ShoulderHeight(rest.z), up) + up * up * up * Swell(across, z), z};
}

float BodyShape::DeckHalfWidth(float z) const {
    return halfWidth - glm::dot(design.taper, NearEnds(z, kTaperReach)) - design.flank(1);
}

float BodyShape::DeckHeight(float x, float z) const {
    return ShoulderHeight(z) + Swell(std::min(x / DeckHalfWidth(z), 1.0f), z);
}

Vec2 BodyShape::KeyOf(BodyView view, Vec3 rest) const {
    const float up = rest.y / height;
    switch (view) {
        // Adding the distance from the nose unrolls the side round the corner: a point at x = 0.8
        // and 0.3 behind the nose gets 1.1.
        case BodyView::Front: return {rest.x + front - rest.z, up * endHeights[0]};
        case BodyView::Rear: return {rest.x + rest.z - rear, up * endHeights[1]};
        // The nose continues below zero, so an outline can run from the bonnet down over it.
        case BodyView::Bonnet: return {rest.x, (up - 1) * endHeights[0] + front - rest.z};
        case BodyView::Deck: return {rest.x, (up - 1) * endHeights[1] + rest.z - rear};
        case BodyView::Side: break;
    }
    return {rest.z, rest.y};
}

Vec2 BodyShape::KeyOfOutline(BodyView view, Vec2 point) const {
    switch (view) {
        case BodyView::Front: return point * Vec2(halfWidth, endHeights[0]);
        case BodyView::Rear: return point * Vec2(halfWidth, endHeights[1]);
        case BodyView::Bonnet:
        case BodyView::Deck: return {point.x * halfWidth, point.y};
        case BodyView::Side: break;
    }
    return {std::lerp(axles[1], axles[0], point.x), point.y * height};
}

}  // namespace art
