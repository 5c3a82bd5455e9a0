/*
 * Turns raw numbers, names and colours into the text and stored values of the garage, each
 * function working from its arguments alone with no shared state. A label rounds its own input
 * again, so it reads the same whether it gets a slider's raw value or the stored one.
 */
#include "game/garage/garage_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/data/rules/rounding.h"

namespace game {

std::string StatusLine(std::string_view title, float value, std::string_view unit) {
    return fmt::format("<align=left>{}<line-height=0.001><br><align=right>{:.0f}{}", title, Round(value),
                       unit);
}

std::string ShortNumber(float value) {
    // Whole numbers never turn into exponents, however large a best score grows.
    if (value == std::trunc(value) && std::abs(value) < 1e15f) return fmt::format("{:.0f}", value);
    return fmt::format("{}", value);
}

// Any overshoot lands on the nearest wrap, not on a remainder: with 5 cars, 7 gives 0 and -3 gives
// 4. An empty list also gives 0, which is no valid index there.
int WrapCarIndex(int index, int count) {
    if (count <= 0) return 0;
    if (index > count - 1) return 0;
    if (index < 0) return count - 1;
    return index;
}

std::string CarNameOfObject(std::string_view objectName) {
    // Without a "(" `find` gives `npos`, and `substr` then keeps the whole name.
    return std::string(objectName.substr(0, objectName.find('(')));
}

float StoredGloss(float sliderValue) { return RoundToHundredths(sliderValue); }

std::string GlossLabel(float gloss) { return fmt::format("{:.0f}%", Round(gloss * 100)); }

float StoredRimInches(float sliderValue) { return Round(sliderValue * 10) / 10; }

std::string InchLabel(float inches) { return ShortNumber(StoredRimInches(inches)) + '"'; }

std::string CountLabel(int value, int top) { return fmt::format("{}/{}", value, top); }

int StoredSwitch(float sliderValue) { return static_cast<int>(Round(sliderValue)); }

std::string ColorText(engine::Color color) {
    // Clamping first keeps each channel within two hex digits: 1.7 becomes 255, "FF", and 0.5
    // becomes 127.5, rounded to 128, "80".
    const auto channel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b),
                       channel(color.a));
}

}  // namespace game
