/*
 * Holds the table of settings and the arithmetic that turns stored values into ones the game can
 * use, without touching any scene object. Each row joins a storage key to its control, range and
 * default, and carries a function that writes the value into AppliedSettings. ApplyAll passes
 * every row through ReadSetting, which swaps a refused value for the default, so those functions
 * need no checks of their own. PlanSteering works apart from the table, on plain numbers.
 */
#include "game/menus/setting_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/storage/preferences.h"

namespace game {
namespace {

using Kind = SettingRow::Kind;
using A = AppliedSettings;

// The slider runs from -1 to 1, so the brightness handed on lies between -0.3 and 0.3.
constexpr float kBrightnessScale = 0.3f;
// Volumes are raised to this floor before the logarithm, which has no finite value at zero.
constexpr float kQuietestVolume = 0.001f;
constexpr float kMutedDecibels = -80;
constexpr float kLimitedOpacity = 0.5f;

}  // namespace

// clang-format off
const std::array<SettingRow, 18> kSettingRows{{
    {"other_language_value", "other_language_button", Kind::Cycle, 1, 0, 1, 0,
        [](A& a, float v) { a.language = int(v); }},
    {"graphic_quality_value", "graphic_quality_button", Kind::Cycle, 2, 0, 1, 1,
        [](A& a, float v) { a.qualityLevel = int(v) + 1; }},
    {"graphic_resolution_value", "graphic_resolution_button", Kind::Cycle, 2, 0, 1, 1,
        [](A& a, float v) { a.resolution = int(v); }},
    {"graphic_fps_limit_value", "graphic_fps_limit_button", Kind::Cycle, 2, 0, 1, 2,
        [](A& a, float v) { a.frameLimit = FrameLimitOf(int(v)); }},
    {"graphic_show_fps_value", "graphic_show_fps_button", Kind::Cycle, 1, 0, 1, 0,
        [](A& a, float v) { a.showFps = v != 0; }},
    {"visual_effect_value", "visual_effect_button", Kind::Cycle, 1, 0, 1, 0,
        [](A& a, float v) { a.postProcessing = v != 0; a.postProcessingIsOne = v == 1; }},
    {"visual_bloom_value", "visual_bloom_button", Kind::Cycle, 1, 0, 1, 0,
        [](A& a, float v) { a.bloom = v != 0; }},
    {"visual_motion_blur_value", "visual_motion_blur_button", Kind::Cycle, 1, 0, 1, 0,
        [](A& a, float v) { a.motionBlurChosen = v != 0; }},
    {"visual_contrast_value", "visual_contrast_slider", Kind::Slider, 0, -0.5f, 0.5f, 0.1f,
        [](A& a, float v) { a.contrast = v; }},
    {"visual_brightness_value", "visual_brightness_slider", Kind::Slider, 0, -1, 1, 0,
        [](A& a, float v) { a.brightness = v * kBrightnessScale; }},
    {"visual_transui_value", "visual_transui_slider", Kind::Slider, 0, 0.2f, 1, 0.8f,
        [](A& a, float v) { a.transparency = v; }},
    {"gameplay_record_replay_value", "gameplay_record_replay_button", Kind::Cycle, 1, 0, 1, 0,
        [](A& a, float v) { a.recordReplay = v != 0; }},
    {"gameplay_steer_value", "gameplay_steer_button", Kind::Cycle, 2, 0, 1, 0,
        [](A& a, float v) { a.steer = int(v); }},
    {"gameplay_steer_position_value", "gameplay_steer_position_button", Kind::Cycle, 1, 0, 1, 0,
        [](A& a, float v) { a.steerSide = int(v); }},
    {"gameplay_steer_sensivity_value", "gameplay_steer_sensivity_slider", Kind::Slider, 0, 0.1f, 1, 0.6f,
        [](A& a, float v) { a.sensitivity = v; }},
    {"audio_sound_value", "audio_sound_button", Kind::Cycle, 1, 0, 1, 1,
        [](A& a, float v) { a.masterDecibels = v != 0 ? 0 : kMutedDecibels; }},
    {"audio_bgm_volume_value", "audio_bgm_volume_slider", Kind::Slider, 0, 0, 1, 0.8f,
        [](A& a, float v) { a.musicDecibels = VolumeDecibels(v); }},
    {"audio_sfx_volume_value", "audio_sfx_volume_slider", Kind::Slider, 0, 0, 1, 1,
        [](A& a, float v) { a.effectsDecibels = VolumeDecibels(v); }},
}};
// clang-format on

AppliedSettings::Size AppliedSettings::ResolutionOf(float width, float height) const {
    // For 1920 by 1080, choice 0 gives 960 by 540, choice 1 gives 1280 by 720, and 2 keeps the
    // full size.
    switch (resolution) {
        case 0: return {int(std::floor(width * 0.5f)), int(std::floor(height * 0.5f))};
        case 1: return {int(std::floor(width - width / 3)), int(std::floor(height - height / 3))};
        default: return {int(width), int(height)};
    }
}

bool SettingRow::Accepts(float value) const {
    if (!std::isfinite(value)) return false;
    // The slack admits a float that lies a hair outside the range, since tenths such as 0.1 have
    // no exact binary form.
    if (IsSlider()) return value >= min - 1e-4f && value <= max + 1e-4f;
    // With last at 2, the value 1 passes, while 1.5, 3 and -1 are refused.
    return value == std::floor(value) && value >= 0 && value <= float(last);
}

// Compares the storage key, not the control's name. Null means that the name is no setting, which
// UpdateUISettings uses to recognise captions.
const SettingRow* FindSetting(std::string_view key) {
    const auto found = std::ranges::find(kSettingRows, key, &SettingRow::key);
    return found == kSettingRows.end() ? nullptr : &*found;
}

// With last at 2 the steps run 0, 1, 2, 0; a value beyond last also returns to 0.
int NextValue(const SettingRow& row, int value) { return value < row.last ? value + 1 : 0; }

// A value that is already a tenth comes back unchanged, which StoreSliderSetting relies on when
// the slider echoes it.
float RoundToTenth(float value) { return std::nearbyint(value * 10.0f) / 10.0f; }

std::string ValueTextKey(std::string_view key, int value) { return fmt::format("{}_{}", key, value); }

std::string TenthText(float value) {
    // "-0.0" would look like a fault.
    const float tenth = RoundToTenth(value);
    // For example, -0.04 rounds to negative zero, which equals 0 and is therefore printed from a
    // plain 0.
    return fmt::format("{:.1f}", tenth == 0 ? 0.0f : tenth);
}

float ReadSetting(const platform::Preferences& preferences, const SettingRow& row) {
    // A value of another type reads as NaN or -1, which no setting accepts.
    float value = 0;
    if (preferences.HasKey(row.key)) {
        value = row.IsSlider() ? preferences.GetFloat(row.key, NAN) : float(preferences.GetInt(row.key, -1));
    }
    // A stored 7 in a setting whose last is 2 yields the default; the stored value itself is not
    // corrected.
    return row.Accepts(value) ? value : row.defaultValue;
}

// The type written has to match the getter that ReadSetting uses for the same kind, or the value
// would be refused when read back.
void WriteSetting(platform::Preferences& preferences, const SettingRow& row, float value) {
    if (row.IsSlider()) {
        preferences.SetFloat(row.key, value);
    } else {
        preferences.SetInt(row.key, int(value));
    }
}

AppliedSettings ApplyAll(const platform::Preferences& preferences) {
    AppliedSettings applied;
    // No two rows write the same field, so the order of the table does not affect the result.
    for (const SettingRow& row : kSettingRows) row.apply(applied, ReadSetting(preferences, row));
    return applied;
}

float VolumeDecibels(float volume) { return 20 * std::log(std::clamp(volume, kQuietestVolume, 1.0f)); }

// With the limit, 0.8 becomes 0.5 while 0.3 stays 0.3; without it the value passes unchanged.
float TransparencyAlpha(float value, bool isLimited) {
    return isLimited && value >= kLimitedOpacity ? kLimitedOpacity : value;
}

int FrameLimitOf(int value) {
    switch (value) {
        case 0: return 30;
        case 1: return 45;
        default: return 60;
    }
}

// With five items, steer 1 and side 0, item 1 is shown and items 0 and 2 are hidden, all three on
// the left; item 3 is shown and item 4 hidden, both on the right.
SteeringLayout PlanSteering(int itemCount, int steer, int side, float sensitivity) {
    using Side = SteeringLayout::Side;
    SteeringLayout layout;
    const int n = std::max(itemCount, 0);
    layout.items.resize(std::size_t(n));
    // Stops short of the last item, whose visibility stays unset unless a line below decides it.
    for (int i = 0; i + 1 < n; ++i) layout.items[std::size_t(i)].shown = false;
    if (steer >= 0 && steer < n) layout.items[std::size_t(steer)].shown = true;

    const Side steering = side == 0 ? Side::Left : Side::Right;
    const Side other = side == 0 ? Side::Right : Side::Left;
    for (int i = 0; i < n; ++i) layout.items[std::size_t(i)].side = i < n - 2 ? steering : other;
    // Items 3 and 4 are alternatives, one for each steering side, and these lines override what
    // was set above. The count is tested first because a scene may have fewer items.
    if (n > 3) layout.items[3].shown = side == 0;
    if (n > 4) layout.items[4].shown = side != 0;

    // A sensitivity of 0.6 gives rates of -6 and 6, and a return rate of 12, twice as fast.
    layout.leftRate = -10 * sensitivity;
    layout.rightRate = 10 * sensitivity;
    layout.returnRate = 20 * sensitivity;
    // Higher sensitivity means less turning of the wheel: 0.6 gives 540 degrees and 1 gives 420.
    layout.wheelDegrees = std::clamp(720 - 300 * sensitivity, 420.0f, 720.0f);
    return layout;
}

}  // namespace game
