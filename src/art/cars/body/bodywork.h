#pragma once

#include "art/cars/body/body_shape.h"
#include "art/cars/body/paint_atlas.h"

namespace art {

/// The right half of a car in the making, which each stage of the build adds to.
struct Bodywork {
    Bodywork(const CarDesign& design, CarDetail detail)
        : design(design), detail(detail), shape(design.body) {}

    /// The faces of a grid in any coat; painted ones get their own place in the atlas.
    Skin Surface(const SkinGrid& grid, const Coat& coat) {
        return coat.part == CarModel::kPaint ? atlas.Unroll(grid) : FacesOf(grid, coat);
    }

    const CarDesign& design;
    const CarDetail detail;
    const BodyShape shape;
    PaintAtlas atlas;
    Skin blank;        ///< The lower body as it was before any cut.
    Skin panels;       ///< What is left of it.
    Skin roof;         ///< The cabin, uncut.
    Skin parts;        ///< Every other face.
    MeshBuilder trim;  ///< Solids.
    /// Outside the showroom, the blank as the showroom has it, without paint. The lamps are placed on it, so
    /// that they stand in the same place in every detail: the car's rays start from them.
    Skin showroomBlank;
};

inline constexpr Coat kUnlitCoat{CarModel::kTrim, {Color::FromRgba(0x08080AFF), {.gloss = 0}}};
inline constexpr Coat kPlasticCoat{CarModel::kTrim, {Color::FromRgba(0x1C1D21FF), {.gloss = 0.3f}}};

}  // namespace art
