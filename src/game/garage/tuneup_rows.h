#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/car_data.h"
#include "game/data/rules/tuneup.h"

namespace game {

/// How a value label shows its field. The whole numbers round halves to the even neighbour.
enum class TuneupFormat {
    FIXED,      ///< Two decimals.
    WHOLE,      ///< A whole number.
    KILOGRAMS,  ///< Whole, with " Kg".
    KMH,        ///< From m/s, whole, with " Km/h".
    NEWTONS,    ///< Whole, with " N".
    GRIP,       ///< 11000 minus the value, whole, with " N": more is more slippery, as the garage shows it.
    DEGREES,    ///< Two decimals, with "°".
};

/// One slider of the tune-up screen with the label that shows its value.
struct TuneupRow {
    std::string_view slider;
    std::string_view value;
    TuneupSliderIndex index;
    TuneupFormat format;
    /// The field that the label shows. For the drive force at the slip peak it is the stored, positive one.
    float CarData::*field;
};

/// In the order of the screen. The handbrake's slip has no row: it follows the brakes'.
extern const std::array<TuneupRow, 28> kTuneupRows;

std::string FormatTuneupValue(TuneupFormat format, float value);
/// What the row's label shows for that record.
inline std::string TuneupValueText(const TuneupRow& row, const CarData& car) {
    return FormatTuneupValue(row.format, car.*row.field);
}

}  // namespace game
