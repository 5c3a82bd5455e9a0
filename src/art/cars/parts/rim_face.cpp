/*
 * Shapes one spoke or one sector of a plate on the curved face of a rim, then repeats it round the
 * axle. A spoke's path becomes stations, each station gets a cross-section, and strips join the
 * matching points of successive sections. A plate's sector starts as a square that is bent into
 * polar coordinates, with a rounded window inside it. Both ask RimFace for heights and normals, so
 * they follow the face whatever its depth and bow.
 */
#include "art/cars/parts/rim_face.h"

namespace art {
namespace {

using engine::Direction;
using engine::kPi;

// How far a spoke's walls reach below its top; a window's wall goes half as deep.
constexpr float kThickness = 22;
constexpr float kBevel = 4;
constexpr ByDetail kPlateSegments{42, 28};  // At most, round a plate's edge.

/// A spoke's cross-section from left to right, as (aside, height).
std::vector<Vec2> SectionOutline(RimDesign::Section section, float width) {
    // The number of points depends on the section alone and not on the width, since BuildSpoke
    // joins stations point by point. Height 0 is the spoke's top. A flat spoke 20 wide has a bevel
    // of 4 and runs (-11, -22), (-10, -4), (-6, 0), (6, 0), (10, -4), (11, -22).
    const float edge = width / 2;
    // A quarter of the width at most, so that a narrow spoke keeps half of its width between the
    // bevels.
    const float bevel = std::min(kBevel, width / 4);
    const float top = edge - bevel;
    // Adds a foot on either side, 1 mm further out than the crown, so that the walls lean
    // slightly.
    const auto walled = [edge](std::vector<Vec2> crown) {
        crown.insert(crown.begin(), Vec2(-edge - 1, -kThickness));
        crown.emplace_back(edge + 1, -kThickness);
        return crown;
    };
    switch (section) {
        using enum RimDesign::Section;
        case Flat: return walled({{-edge, -bevel}, {-top, 0}, {top, 0}, {edge, -bevel}});
        case Ridge: return walled({{-edge, -edge / 2}, {0, 0}, {edge, -edge / 2}});
        case Channel: return walled({{-edge, 0}, {-top, 0}, {0, -edge / 2}, {top, 0}, {edge, 0}});
        case Blade: return walled({{-edge, 0}, {-top, 0}, {edge, -std::min(edge, kThickness / 2)}});
        case Round: break;
    }
    return {{-edge, -edge * 1.5f}, {-edge / 2, 0}, {edge / 2, 0}, {edge, -edge * 1.5f}};
}

Vec3 Bezier(std::vector<Vec3> points, float t) {
    // Each pass blends neighbours and drops the last point until one is left. Two points give a
    // straight line. The list is overwritten, which is why it is taken by value, and it must not
    // be empty.
    for (; points.size() > 1; points.pop_back()) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) points[i] = glm::mix(points[i], points[i + 1], t);
    }
    return points.front();
}

/// Points along the upright spoke as (x, y, width), close enough together to follow the face.
std::vector<Vec3> Stations(const RimDesign::Spokes& spokes) {
    constexpr int kCurveSteps = 5;
    constexpr float kLongestStep = 90;
    std::vector<Vec3> path;
    // Turns radius and distance aside into x and y for a spoke that points up: radius 100 with 60
    // aside becomes (60, 80). The decoder's check keeps the root real.
    for (const Vec3& point : spokes.path)
        path.emplace_back(point.y, std::sqrt(point.x * point.x - point.y * point.y), point.z);

    std::vector<Vec3> stations{path.front()};
    const auto divide = [&](const std::vector<Vec3>& curve, int steps) {
        // Starts at 1 because the curve's first point is already there as the end of the previous
        // piece.
        for (int i = 1; i <= steps; ++i)
            stations.push_back(Bezier(curve, static_cast<float>(i) / static_cast<float>(steps)));
    };
    if (spokes.curved) {
        divide(path, kCurveSteps);
        return stations;
    }
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float length = glm::distance(Vec2(path[i - 1]), Vec2(path[i]));
        // A piece of 200 mm gets three steps of about 67, so that it bends with the face instead
        // of cutting through it.
        divide({path[i - 1], path[i]}, 1 + static_cast<int>(length / kLongestStep));
    }
    return stations;
}

MeshData BuildSpoke(const RimFace& face, const RimDesign::Spokes& spokes) {
    const std::vector<Vec3> stations = Stations(spokes);
    const int last = static_cast<int>(stations.size()) - 1;
    std::vector<std::vector<Vec2>> outlines;
    for (const Vec3& station : stations) outlines.push_back(SectionOutline(spokes.section, station.z));

    // Each facet has vertices of its own, so that the edges between them stay crisp.
    MeshBuilder spoke;
    for (std::size_t facet = 0; facet + 1 < outlines.front().size(); ++facet) {
        spoke.Grid(last + 1, 2, [&](int i, int side) {
            // Taken from the station before to the one after, so the section at a bend is set
            // between the directions of both pieces. At the ends it falls back on the single
            // neighbour.
            const Vec3 along = stations[std::min(i + 1, last)] - stations[std::max(i - 1, 0)];
            const Vec3 right = Direction({along.y, -along.x, 0});
            const Vec2 corner = outlines[i][facet + side];
            const Vec2 point = Vec2(stations[i]) + Vec2(right) * corner.x;
            // The same for both sides of the strip, which gives the facet one normal before the
            // crown is added.
            const Vec2 across = outlines[i][facet + 1] - outlines[i][facet];
            const Vec3 normal = Direction(face.NormalAt(point) * across.x - right * across.y);
            // A slight crown lets a highlight travel over the facet instead of flashing on and off.
            const Vec3 crown = right * (side == 0 ? -0.1f : 0.1f);
            return Vertex{face.PointAt(point, spokes.sink - corner.y), Direction(normal + crown), {}, {}};
        });
    }
    return spoke.Take();
}

/// A walk round the square from (-1, -1) to (1, 1), anticlockwise, in `4 * perSide` steps.
Vec2 OnSquare(int step, int perSide) {
    // Step 0 is (1, -1) and the walk first climbs the right side; a quarter turn for each finished
    // side does the rest. With two steps a side, step 3 is (1, 0) turned once, which is (0, 1).
    Vec2 point(1, 2 * static_cast<float>(step % perSide) / static_cast<float>(perSide) - 1);
    for (int side = 0; side < step / perSide; ++side) point = {-point.y, point.x};
    return point;
}

/// One sector of a plate: a frame from its border in to the window, then the window's sloping wall.
MeshData BuildSector(const RimFace& face, const RimDesign::Plate& plate) {
    // Rims with many windows spend less on each: in the showroom 5 windows get 6 steps a side, 10
    // get 4 and 30 get 2.
    const int perSide = std::clamp(kPlateSegments(face.detail) / plate.count, 2, 6);
    const int steps = 4 * perSide;
    // Maps y from -1 to 1 onto the radii, and x onto the angle from the upright. With 5 sectors
    // and an opening of 1, x runs from 0 to 72 degrees about a middle at 36. Twist depends on the
    // radius alone, so the borders of neighbouring sectors still meet.
    const auto place = [&](Vec2 unit, Vec2 radii, Vec2 opening) {
        const float outwards = (unit.y + 1) / 2;
        const float radius = std::lerp(radii.x, radii.y, outwards);
        // Windows lie between the places of the spokes of the same count.
        const float angle =
            (1 + unit.x * std::lerp(opening.x, opening.y, outwards)) * kPi / static_cast<float>(plate.count) +
            glm::radians(plate.twist) * engine::InverseLerp(plate.band.x, plate.band.y, radius);
        return radius * Vec2(std::sin(angle), std::cos(angle));
    };
    const auto window = [&](int step) {
        const Vec2 square = OnSquare(step % steps, perSide);
        // Divides by a norm whose power is 2 / roundness. The corner (1, 1) moves to 0.71 on both
        // axes at roundness 1, and only to 0.97 at 0.1.
        const Vec2 powers = glm::pow(glm::abs(square), Vec2(2 / plate.roundness));
        return place(square / std::pow(powers.x + powers.y, plate.roundness / 2), plate.window,
                     plate.opening);
    };

    MeshBuilder sector;
    // One column more than there are steps repeats the first and closes the loop.
    sector.Grid(steps + 1, 2, [&](int step, int row) {
        const Vec2 point =
            row == 0 ? place(OnSquare(step % steps, perSide), plate.band, Vec2(1)) : window(step);
        return Vertex{face.PointAt(point, plate.sink), face.NormalAt(point), {}, {}};
    });
    sector.Grid(steps + 1, 2, [&](int step, int row) {
        // From the previous point to the next; adding steps - 1 goes back by one without a
        // negative remainder. The outline runs anticlockwise, so the left of this direction is the
        // window's inside.
        const Vec2 along = window(step + 1) - window(step + steps - 1);
        const Vec3 inwards = Direction({-along.y, along.x, 0});
        const Vec2 edge = window(step);
        if (row == 0)
            return Vertex{face.PointAt(edge, plate.sink), Direction(inwards + face.NormalAt(edge) * 1.5f)};
        return Vertex{face.PointAt(edge + Vec2(inwards) * kBevel, plate.sink + kThickness / 2), inwards};
    });
    return sector.Take();
}

}  // namespace

void AddAround(MeshBuilder& mesh, const MeshData& piece, int count, float turnDegrees) {
    // A count of zero adds nothing, as with a lip that has no rivets.
    for (int i = 0; i < count; ++i) {
        const float degrees = turnDegrees + 360 * static_cast<float>(i) / static_cast<float>(count);
        mesh.Append(piece, glm::mat4_cast(engine::AngleAxis(degrees, engine::kForward)));
    }
}

void AddSpokes(MeshBuilder& mesh, const RimFace& face, const RimDesign::Spokes& spokes) {
    const MeshData spoke = BuildSpoke(face, spokes);
    MeshBuilder group;
    group.Append(spoke);
    // Mirrored while the spoke still points up, so the copy lies across the spoke's own centre
    // line. The count is then one of pairs: 5 give 10 bars.
    if (spokes.paired) group.Append(spoke, kMirrorX);
    AddAround(mesh, group.Data(), spokes.count, spokes.turn);
}

void AddPlate(MeshBuilder& mesh, const RimFace& face, const RimDesign::Plate& plate) {
    AddAround(mesh, BuildSector(face, plate), plate.count, plate.turn);
}

}  // namespace art
