/*
 * Builds the lamps, grilles and vents into the body's surface. For each feature, `AddFeatures`
 * keys the skins in that feature's view and turns its figure into outlines, and `Fit` handles them
 * one by one. `Fit` opens the panels where needed, takes the matching piece from the uncut blank,
 * and makes rim, lens, walls, layers and floor from it. `Relief` decides how far the floor moves
 * and shrinks. The keys must be projected before the outlines are used, since stencils cut by key.
 */
#include "art/cars/body/features.h"

#include <utility>

#include "art/cars/body/figures.h"

namespace art {
namespace {

using engine::Direction;

/// Smoked, or its own sheen would grey out the lamp behind it.
constexpr Coat kLens{CarModel::kLampShade, {Color::FromRgba(0x999999FF), {}}};
constexpr float kLayerLift = 0.002f;

/// How the floor of a fitting lies against the surface that it was cut from.
class Relief {
public:
    // Needs a piece with at least one face, and keeps a reference to `fitting`, which must outlive
    // it.
    Relief(const Skin& piece, const BodyFitting& fitting) : middle(MiddleOf(piece)), fitting(fitting) {
        engine::Bounds bounds;
        for (const SkinFace& face : piece) {
            for (const SkinPoint& point : face.points) bounds.Enclose(point.position);
        }
        // A piece that touches the centre plane is measured together with its mirror image: x from
        // 0 to 0.4 becomes -0.4 to 0.4, with its middle at 0. Points on the centre line then stay
        // there when the floor shrinks, and the halves still meet.
        if (bounds.min.x < 1e-4f) {  // It goes on in the other half.
            bounds.min.x = -bounds.max.x;
            middle.normal = Direction(middle.normal * Vec3(0, 1, 1));
        }
        middle.position = bounds.Centre();
        // The share of the way to the middle that a point moves, per axis. A bevel of 0.02 on a
        // piece 0.4 wide gives 0.1, so an edge point 0.2 from the middle moves 0.02. The small
        // addend prevents division by zero, the cap stops the floor collapsing, and the last
        // factor fades out movement along the normal.
        shrink = glm::min(2 * fitting.bevel / (bounds.Size() + 1e-4f), 0.5f) *
                 (1.0f - middle.normal * middle.normal);
    }

    SkinPoint Moved(SkinPoint point) const {
        // Every point shifts along the same normal, so the floor keeps the curve of the surface.
        point.position += (middle.position - point.position) * shrink - middle.normal * fitting.depth;
        return point;
    }

    SkinFace Wall(const SkinPoint& from, const SkinPoint& to, int chart) const {
        SkinFace wall{{from, to, Moved(to), Moved(from)}, fitting.wall, chart};
        const Vec3 across =
            Direction(glm::cross(to.position - from.position, wall.points[3].position - from.position));
        const Vec3 inwards = middle.position - from.position;
        // Points along the surface towards the middle for a sunken fitting. A negative depth
        // reverses it, so the sides of a raised fitting face outwards.
        const Vec3 visible = (inwards - middle.normal * glm::dot(inwards, middle.normal)) * fitting.depth;
        for (SkinPoint& point : wall.points) point.normal = glm::dot(across, visible) < 0 ? -across : across;
        // Points 2 and 3 are the ones on the floor, so a sunken wall darkens with depth.
        if (fitting.depth > 0) wall.points[2].shade = wall.points[3].shade = 0.45f;
        return wall;
    }

private:
    SkinPoint middle;
    Vec3 shrink;
    const BodyFitting& fitting;
};

Skin Lifted(Skin skin, float height) {
    for (SkinFace& face : skin) {
        for (SkinPoint& point : face.points) {
            point.position += point.normal * height;
            point.shade = 1;
        }
    }
    return skin;
}

/// The four corners that a fitting's unit square is stretched between: an outline's own, or else its box.
std::array<Vec2, 4> FrameOf(const BodyShape& shape, const BodyFeature& feature, int copy) {
    const BodyFigure& figure = feature.figure;
    std::vector<Vec2> points;
    for (const Vec2& point : figure.points)
        points.push_back(shape.KeyOfOutline(feature.view, point + figure.step * static_cast<float>(copy)));
    // Four corners are used in their own order, so layers follow a slanted outline.
    if (points.size() == 4) return {points[0], points[1], points[2], points[3]};

    engine::Rect box{points[0], points[0]};
    for (const Vec2& point : points) box = {glm::min(box.min, point), glm::max(box.max, point)};
    // A disc has a single point, whose box would otherwise have no size.
    if (points.size() == 1) box = box.Grown(figure.radius);
    return {box.At({0, 0}), box.At({1, 0}), box.At({1, 1}), box.At({0, 1})};
}

void AddLayers(Bodywork& work, const BodyFitting& fitting, const Skin& floor,
               const std::array<Vec2, 4>& frame) {
    const auto place = [&](Vec2 p) {
        return glm::mix(glm::mix(frame[0], frame[1], p.x), glm::mix(frame[3], frame[2], p.x), p.y);
    };
    const float height = glm::distance(place({0.5f, 0}), place({0.5f, 1}));
    float lift = kLayerLift;
    for (const BodyFitting::Layer& layer : fitting.layers) {
        // Raised before use, so the first layer lies 0.004 above the floor and the second 0.006.
        // Surfaces at the same height would flicker.
        lift += kLayerLift;
        for (const Stencil& stencil : StencilsOf(layer.figure, place, height)) {
            Join(work.parts, Coated(Lifted(CopyWithin(floor, stencil), lift), layer.coat));
        }
    }
}

/// Returns the middle of the opening, as the showroom's body has it.
Vec3 Fit(Bodywork& work, const BodyFitting& fitting, Stencil outline, const std::array<Vec2, 4>& frame) {
    // Taken from the blank, a fitting is whole even where it overlaps an earlier one.
    Skin piece = CopyWithin(work.blank, outline);
    // Measured on the showroom's blank at every detail, so that lamp positions do not shift with
    // the mesh.
    const Vec3 middle =
        MiddleOf(work.detail == CarDetail::Showroom ? piece : CopyWithin(work.showroomBlank, outline))
            .position;
    // A raised fitting that is not painted simply stands on the panel, which stays whole beneath
    // it.
    if (fitting.depth >= 0 || fitting.floor.part == CarModel::kPaint) CutOut(work.panels, outline);
    if (fitting.rimWidth > 0) {
        // From here on `outline` is the inner edge of the rim, and the walls below follow it.
        outline = outline.Shrunk(fitting.rimWidth);
        Skin rim = std::exchange(piece, {});
        // Leaves the ring in `rim` and returns the inside, which may be empty when the rim fills
        // the outline.
        piece = CutOut(rim, outline);
        Join(work.parts, Coated(Lifted(std::move(rim), fitting.depth < 0 ? kLayerLift : 0), fitting.rim));
    }
    if (piece.empty()) return middle;
    // Keeps the lens at least 0.012 above the floor: at a depth of 0.005 it is lifted 0.007, and
    // from 0.012 downwards it lies flush.
    if (fitting.hasLens)
        Join(work.parts, Coated(Lifted(piece, std::max(0.0f, 0.012f - fitting.depth)), kLens));

    const Relief relief(piece, fitting);
    for (SkinFace& face : piece) {
        if (fitting.depth != 0) {
            // The walls start from the uncut surface, so they must be built before the face's own
            // points are moved.
            for (const auto& [from, to] : CutEdges({face}, outline))
                work.parts.push_back(relief.Wall(from, to, face.chart));
        }
        for (SkinPoint& point : face.points) point = relief.Moved(point);
    }
    // Layers are copied from the floor, so this must come before the floor is moved into the
    // parts.
    AddLayers(work, fitting, piece, frame);
    Join(work.parts, Coated(std::move(piece), fitting.floor));
    return middle;
}

}  // namespace

void AddFeatures(Bodywork& work, CarModel& model) {
    for (const BodyFeature& feature : work.design.features) {
        const auto keyOf = [&](const SkinPoint& point) { return work.shape.KeyOf(feature.view, point.rest); };
        // Keys are projected again for every feature, as views differ. The showroom's blank needs
        // them only where `Fit` measures on it.
        Project(work.blank, keyOf);
        Project(work.panels, keyOf);
        if (work.detail != CarDetail::Showroom) Project(work.showroomBlank, keyOf);

        const auto outlines = StencilsOf(
            feature.figure, [&](Vec2 point) { return work.shape.KeyOfOutline(feature.view, point); });
        for (int i = 0; i < std::ssize(outlines); ++i) {
            const Vec3 middle = Fit(work, feature.fitting, outlines[i], FrameOf(work.shape, feature, i));
            const std::array pair{middle * Vec3(-1, 1, 1), middle};
            // With several copies, or several features of this name, the last one sets the lamps.
            if (feature.name == "headLamp") model.headLamps = pair;
            if (feature.name == "tailLamp") model.brakeLamps = pair;
        }
    }
}

}  // namespace art
