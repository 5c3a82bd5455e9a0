/*
 * Stores pictures as rows of four-byte pixels in one vector, and converts colours to that form.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/color.h"

namespace engine {

/// One sRGB pixel with straight alpha.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

inline Pixel ToPixel(const Color& color) {
    const auto byte = [](float channel) {
        // Clamping first keeps the result within a byte. A channel of 0.5 becomes 127.5, which
        // rounds to 128.
        return static_cast<std::uint8_t>(std::lrint(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

/// A picture in memory. Row 0 is the top one.
struct Pixmap {
    Pixmap() = default;
    Pixmap(int width, int height, Pixel fill = {})
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

    // Coordinates are not checked. In a picture 5 wide, x = 2 and y = 1 give index 7.
    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    int width = 0;
    int height = 0;
    // Holds `width` * `height` pixels, row after row; whoever changes one of the three must keep
    // them in step.
    std::vector<Pixel> pixels;
};

}  // namespace engine
