#include "engine/core/hsv.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegreesPerSector = 60;

float WrapDegrees(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, and a tiny negative angle plus 360 rounds to 360 itself.
    const float positive = wrapped < 0 ? wrapped + 360 : wrapped;
    return positive >= 360 ? 0 : positive;
}

}  // namespace

Hsv ToHsv(const Color& color) {
    const float high = std::max({color.r, color.g, color.b});
    const float low = std::min({color.r, color.g, color.b});
    const float span = high - low;
    Hsv hsv{.hue = 0, .saturation = high > 0 ? span / high : 0, .value = high};
    if (span <= 0) return hsv;

    float sector = 0;
    if (high == color.r) {
        sector = (color.g - color.b) / span;
    } else if (high == color.g) {
        sector = 2 + (color.b - color.r) / span;
    } else {
        sector = 4 + (color.r - color.g) / span;
    }
    hsv.hue = WrapDegrees(sector * kDegreesPerSector);
    return hsv;
}

Color FromHsv(const Hsv& hsv, float alpha) {
    const float sector = WrapDegrees(hsv.hue) / kDegreesPerSector;
    const float saturation = std::clamp(hsv.saturation, 0.0f, 1.0f);
    const float value = std::clamp(hsv.value, 0.0f, 1.0f);
    // Each channel is full value in its own third of the wheel and slopes down to the grey floor outside it.
    const auto channel = [&](float offset) {
        const float k = std::fmod(offset + sector, 6.0f);
        const float slope = std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
        return value * (1 - saturation * slope);
    };
    return {channel(5), channel(3), channel(1), alpha};
}

Color ToBytePrecision(const Color& color) {
    const auto step = [](float channel) {
        return std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255) / 255;
    };
    return {step(color.r), step(color.g), step(color.b), step(color.a)};
}

}  // namespace engine
