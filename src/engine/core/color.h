#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// An sRGB colour with straight alpha; every channel runs from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// From 0xRRGGBBAA.
    static constexpr Color FromRgba(std::uint32_t value) {
        const auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 255) / 255; };
        return {channel(24), channel(16), channel(8), channel(0)};
    }

    /// Reads RRGGBB or RRGGBBAA, with or without a leading '#'. Other counts of up to eight digits fill
    /// RRGGBBAA from the right. Empty for anything else.
    static std::optional<Color> FromHex(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kTransparent{0, 0, 0, 0};

constexpr Color Mix(const Color& from, const Color& to, float t) {
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

}  // namespace engine
