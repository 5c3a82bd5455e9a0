#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"

// What the garage shows and stores, worked out without a scene.
namespace game {

/// The top of the rim-type and spoiler ranges, as their labels count them.
inline constexpr int kLastRimDesign = 43;
inline constexpr int kLastSpoilerDesign = 21;

/// One statistic of the status card: the title at the left and the whole value with its unit at the right
/// of the same line.
std::string StatusLine(std::string_view title, float value, std::string_view unit);

/// The shortest decimal text that reads back as the same float: 18 gives "18", 17.2 gives "17.2".
std::string ShortNumber(float value);

/// Browsing wraps around: past the last car comes the first, and before the first the last.
int WrapCarIndex(int index, int count);

/// A car object's name is its record's name, optionally followed by "(" and anything.
std::string CarNameOfObject(std::string_view objectName);

/// The paint slider's gloss or tint as stored, to the hundredth with halves to even: 0.125 gives 0.12.
float StoredGloss(float sliderValue);
/// "12%".
std::string GlossLabel(float gloss);
/// The rim slider's diameter as stored, to the tenth with halves to even: 17.25 gives 17.2.
float StoredRimInches(float sliderValue);
/// "17.2\"".
std::string InchLabel(float inches);
/// "12/43".
std::string CountLabel(int value, int top);
/// A switch slider's state, 0 or 1.
int StoredSwitch(float sliderValue);

/// "RRGGBBAA", as the garage writes colours into a look.
std::string ColorText(engine::Color color);

}  // namespace game
