#pragma once

#include "engine/core/color.h"

namespace engine {

/// A colour as hue, saturation and value, the way a picker lays it out.
struct Hsv {
    bool operator==(const Hsv&) const = default;

    float hue = 0;         ///< Degrees in [0, 360); meaningless for a grey.
    float saturation = 0;  ///< 0 to 1; meaningless for black.
    float value = 0;       ///< 0 to 1.
};

/// The hue of a grey comes out as 0, and the saturation of black as 0.
Hsv ToHsv(const Color& color);
/// Any hue is wrapped into [0, 360); saturation and value are kept within 0..1.
Color FromHsv(const Hsv& hsv, float alpha = 1);

/// Each channel rounded to the nearest of 256 steps, as eight hexadecimal digits would hold it.
Color ToBytePrecision(const Color& color);

}  // namespace engine
