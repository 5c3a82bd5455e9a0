#pragma once

#include <string>

namespace game {

inline constexpr int kRimDesignCount = 44;
inline constexpr int kSpoilerDesignCount = 22;
inline constexpr int kImageSlotCount = 10;
inline constexpr float kSmallestRimInches = 15;
inline constexpr float kLargestRimInches = 22;

/// What the garage sells. Each has parts, which its operations take as a `subIndex`.
enum class CustomizeCategory { PAINT, WHEEL, SKIN, NEON, SPOILER };
enum PaintPart { PAINT_BODY, PAINT_WINDOW, PAINT_RIM, PAINT_CALIPER, PAINT_LAMP_SHADE };
enum WheelPart { WHEEL_RIM_TYPE, WHEEL_RIM_DIAMETER };
enum SkinTool { SKIN_STRIP, SKIN_TRIBAL, SKIN_LOGO, SKIN_DECAL_SLOT, SKIN_LIVERY_SLOT };
enum NeonPart { NEON_LIGHT, NEON_FADE };

/// One car's look. A value: read a copy, and store it back whole.
struct CarSkinData {
    std::string name;

    // Colours are "RRGGBBAA"; gloss and tint run from 0 to 1.
    std::string bodyColor;
    std::string windowColor;
    std::string rimColor;
    std::string caliperColor;
    std::string lampShadeColor;
    float bodyColorGlossy = 0;
    float windowColorTint = 0;
    float rimColorGlossy = 0;
    float caliperColorGlossy = 0;
    float lampShadeColorTint = 0;

    float wheelTireHeight = 0;   ///< Metres; follows from the rim diameter.
    float wheelRimDiameter = 0;  ///< Inches.
    float wheelCaliperScale = 0;
    int wheelRimIndex = 0;

    int vinylSlotIndex = 0;
    int liverySlotIndex = 0;
    int useNeonLight = 0;  ///< 0 or 1.
    int useNeonFade = 0;   ///< 0 or 1.
    std::string neonColor;
    int spoilerIndex = 0;

    bool operator==(const CarSkinData&) const = default;
};

// The names under which a car's pictures are stored.
inline std::string DecalSaveName(const std::string& carName, int slot) {
    return carName + "_decal_" + std::to_string(slot);
}
inline std::string LiverySaveName(const std::string& carName, int slot) {
    return carName + "_livery_" + std::to_string(slot);
}

}  // namespace game
