#include "game/data/rules/skin_edits.h"

#include <array>
#include <variant>

namespace game {
namespace {

using enum CustomizeCategory;

constexpr int kAnyPart = -1;

struct ColorField {
    CustomizeCategory category;
    int part;
    std::string CarSkinData::*field;
};

struct NumberField {
    CustomizeCategory category;
    int part;
    std::variant<float CarSkinData::*, int CarSkinData::*> field;
    float minimum;
    float maximum;
};

constexpr std::array<ColorField, 6> kColors{{
    {PAINT, PAINT_BODY, &CarSkinData::bodyColor},
    {PAINT, PAINT_WINDOW, &CarSkinData::windowColor},
    {PAINT, PAINT_RIM, &CarSkinData::rimColor},
    {PAINT, PAINT_CALIPER, &CarSkinData::caliperColor},
    {PAINT, PAINT_LAMP_SHADE, &CarSkinData::lampShadeColor},
    {NEON, kAnyPart, &CarSkinData::neonColor},
}};

constexpr std::array<NumberField, 10> kNumbers{{
    {PAINT, PAINT_BODY, &CarSkinData::bodyColorGlossy, 0, 1},
    {PAINT, PAINT_WINDOW, &CarSkinData::windowColorTint, 0, 1},
    {PAINT, PAINT_RIM, &CarSkinData::rimColorGlossy, 0, 1},
    {PAINT, PAINT_CALIPER, &CarSkinData::caliperColorGlossy, 0, 1},
    {PAINT, PAINT_LAMP_SHADE, &CarSkinData::lampShadeColorTint, 0, 1},
    {WHEEL, WHEEL_RIM_TYPE, &CarSkinData::wheelRimIndex, 0, kRimDesignCount - 1},
    {WHEEL, WHEEL_RIM_DIAMETER, &CarSkinData::wheelRimDiameter, kSmallestRimInches, kLargestRimInches},
    {NEON, NEON_LIGHT, &CarSkinData::useNeonLight, 0, 1},
    {NEON, NEON_FADE, &CarSkinData::useNeonFade, 0, 1},
    {SPOILER, kAnyPart, &CarSkinData::spoilerIndex, 0, kSpoilerDesignCount - 1},
}};

template <class Row, std::size_t N>
const Row* FindRow(const std::array<Row, N>& rows, CustomizeCategory category, int part) {
    for (const Row& row : rows) {
        if (row.category == category && (row.part == part || row.part == kAnyPart)) return &row;
    }
    return nullptr;
}

/// Metres. A larger rim takes a lower tyre, so the wheel keeps its size.
float TireHeightFor(float rimInches) { return (kLargestRimInches - rimInches) * 0.09f / 7 + 0.038f; }

}  // namespace

void SetSkinColor(CarSkinData& skin, CustomizeCategory category, int part, std::string color) {
    if (const ColorField* row = FindRow(kColors, category, part)) skin.*row->field = std::move(color);
}

void SetSkinValue(CarSkinData& skin, CustomizeCategory category, int part, float value) {
    const NumberField* row = FindRow(kNumbers, category, part);
    if (!row) return;
    std::visit([&]<class T>(T CarSkinData::*field) { skin.*field = static_cast<T>(value); }, row->field);
    if (category == WHEEL && part == WHEEL_RIM_DIAMETER) skin.wheelTireHeight = TireHeightFor(value);
}

std::string SkinColor(const CarSkinData& skin, CustomizeCategory category, int part) {
    const ColorField* row = FindRow(kColors, category, part);
    return row ? skin.*row->field : "FFFFFFFF";
}

SliderRange SkinRange(const CarSkinData& skin, CustomizeCategory category, int part) {
    const NumberField* row = FindRow(kNumbers, category, part);
    if (!row) return {.maximum = category == PAINT ? 1.0f : 0.0f};
    const float value = std::visit([&](auto field) { return static_cast<float>(skin.*field); }, row->field);
    return {row->minimum, row->maximum, value};
}

}  // namespace game
