#pragma once

#include <algorithm>
#include <cmath>

#include "art/geometry/mesh_builder.h"

// Small tools that every part of a track uses.
namespace art {

/// Fractal noise of about -1 to 1, from `octaves` layers of gradient noise. `period`, when above 0, makes it
/// repeat every that many units, for pictures that tile.
float Fbm(float x, float y, int octaves, int period = 0, float seed = 0.37f);

inline float SmoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// From light in the space where it adds up to a displayed colour, with a film's shoulder, as the shaders do.
Vec3 ToDisplay(Vec3 light);
inline Vec3 ToLinear(const Color& color) {
    return Vec3(color.r, color.g, color.b) * Vec3(color.r, color.g, color.b);
}
inline Vec3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }
inline Color FromRgb(Vec3 rgb) {
    return {std::clamp(rgb.r, 0.0f, 1.0f), std::clamp(rgb.g, 0.0f, 1.0f), std::clamp(rgb.b, 0.0f, 1.0f), 1};
}
/// The colour scaled, which may brighten it past white only as far as white.
inline Color Shade(const Color& color, float factor) { return FromRgb(Rgb(color) * factor); }

/// A box whose sides lie along `right` and `forward` (level), `size` being its full extent along right, up
/// and forward.
void OrientedBox(MeshBuilder& mesh, Vec3 centre, Vec3 size, Vec3 forward, const Finish& finish);

/// A row of `count` vertical cylinder-like prisms would be too dear; this is one upright prism of `sides`.
void Column(MeshBuilder& mesh, Vec3 base, float radius, float height, int sides, const Finish& finish);

}  // namespace art
