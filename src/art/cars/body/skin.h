#pragma once

#include <optional>
#include <vector>

#include "art/cars/body/stencil.h"
#include "art/cars/car_model.h"

// The right half of a car while it is being shaped: loose convex faces, which stencils can cut exactly.
namespace art {

/// A finish, and the submesh that it is drawn with.
struct Coat {
    CarModel::Part part = CarModel::kPaint;
    Finish finish;
};

struct SkinPoint {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec3 rest{0};  ///< Where it was before the body was bent into shape; see `BodyShape`.
    Vec2 key{0};   ///< Where stencils find it; see `Project`.
    Vec2 uv{0};    ///< Metres within its face's chart.
    float shade = 1;
};

struct SkinFace {
    std::vector<SkinPoint> points;
    Coat coat;
    int chart = 0;  ///< Of the `PaintAtlas`; only paint has one.
};

using Skin = std::vector<SkinFace>;

/// Points in columns of equal length.
using SkinGrid = std::vector<std::vector<SkinPoint>>;

/// Gives each point the normal of the surface through its neighbours. `outward` is any direction on the
/// visible side of the grid's middle.
void SmoothNormals(SkinGrid& grid, Vec3 outward);
Skin FacesOf(const SkinGrid& grid, const Coat& coat, int chart = 0);

/// Sets every point's key.
template <class KeyOf>
void Project(Skin& skin, KeyOf keyOf) {
    for (SkinFace& face : skin) {
        for (SkinPoint& point : face.points) point.key = keyOf(point);
    }
}

/// What lies within the stencil.
Skin CopyWithin(const Skin& skin, const Stencil& stencil);
/// The same, leaving a hole.
Skin CutOut(Skin& skin, const Stencil& stencil);
/// The pairs of points between which a piece that was cut with `stencil` ends.
std::vector<std::array<SkinPoint, 2>> CutEdges(const Skin& piece, const Stencil& stencil);

Skin Coated(Skin skin, const Coat& coat);
void Join(Skin& skin, Skin more);
/// The area-weighted middle of the skin, with its mean normal.
SkinPoint MiddleOf(const Skin& skin);
/// Where a line that comes from far away along `direction`, and passes through `through`, first meets the
/// skin.
std::optional<SkinPoint> FirstHit(const Skin& skin, Vec3 through, Vec3 direction);

}  // namespace art
