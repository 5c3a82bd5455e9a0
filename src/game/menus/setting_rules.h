#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Preferences;
}

namespace game {

/// What a save of the settings hands to the engine and the scene. The rules that fill it need no scene.
struct AppliedSettings {
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    int language = 0;      ///< 1 Indonesian, anything else English.
    int qualityLevel = 2;  ///< The renderer's level, 1 to 3.
    int resolution = 1;    ///< 0 half, 1 two thirds, 2 the whole window.
    int frameLimit = 60;   ///< Frames a second.
    bool showFps = false;

    bool postProcessing = false;
    bool bloom = false;
    float contrast = 0.1f;
    float brightness = 0;  ///< Already scaled for the effect.
    bool postProcessingIsOne = false;
    bool motionBlurChosen = false;

    float transparency = 0.8f;  ///< Opacity of the "TransUI" parts.
    bool recordReplay = false;

    int steer = 0;      ///< 0 buttons, 1 steering wheel, 2 tilt.
    int steerSide = 0;  ///< 0 left, 1 right.
    float sensitivity = 0.6f;

    float masterDecibels = 0;
    float musicDecibels = 0;
    float effectsDecibels = 0;

    /// The menu's showroom stays sharp whatever the player chose.
    bool MotionBlur(bool inMainMenu) const { return !inMainMenu && postProcessingIsOne && motionBlurChosen; }
    /// From the screen's size when the game started.
    Size ResolutionOf(float width, float height) const;
};

/// One of the eighteen settings. A cycling one is a whole number 0..`last` that its button steps through; a
/// slider one is a float with one decimal.
struct SettingRow {
    enum class Kind { Cycle, Slider };

    std::string_view key;      ///< Its preference, and the name of the label that shows it.
    std::string_view control;  ///< The button or slider that edits it.
    Kind kind = Kind::Cycle;
    int last = 1;            ///< Of a cycling setting.
    float min = 0, max = 1;  ///< Of a slider; the scene's slider gets this range.
    float defaultValue = 0;
    void (*apply)(AppliedSettings&, float value) = nullptr;

    bool IsSlider() const { return kind == Kind::Slider; }
    /// A stored value that this setting cannot have.
    bool Accepts(float value) const;
};

/// In the order in which a reset writes them.
extern const std::array<SettingRow, 18> kSettingRows;

/// Null for a key that is no setting.
const SettingRow* FindSetting(std::string_view key);

/// The next value of a cycling setting: up by one, and from the last back to 0.
int NextValue(const SettingRow& row, int value);
/// To the nearest tenth, halves to the even tenth, in single precision.
float RoundToTenth(float value);
/// The text key of a cycling setting's value, such as "graphic_quality_value_2".
std::string ValueTextKey(std::string_view key, int value);
/// With one decimal, as the panel shows a slider's value.
std::string TenthText(float value);

/// A missing key reads as 0; a value that the setting cannot have, 0 included, reads as its default.
float ReadSetting(const platform::Preferences& preferences, const SettingRow& row);
void WriteSetting(platform::Preferences& preferences, const SettingRow& row, float value);

/// Every setting's apply step, on the stored values.
AppliedSettings ApplyAll(const platform::Preferences& preferences);

/// Natural logarithm, so that 0.8 gives -4.46 dB; the floor of 0.001 gives about -138 dB.
float VolumeDecibels(float volume);
float TransparencyAlpha(float value, bool isLimited);
int FrameLimitOf(int value);

/// Which of the "ControlUI" items, sorted by name, are shown and in which corner. The code expects five:
/// the steering buttons, the steering wheel, the tilt panel, then the pedals for either side.
struct SteeringLayout {
    enum class Side { Left, Right };
    struct Item {
        std::optional<bool> shown;  ///< Empty keeps what it was.
        Side side = Side::Left;
    };

    std::vector<Item> items;
    float leftRate = -6, rightRate = 6;  ///< Per second while held.
    float returnRate = 12;               ///< Per second after release.
    float wheelDegrees = 540;            ///< Lock to lock.
};

SteeringLayout PlanSteering(int itemCount, int steer, int side, float sensitivity);

}  // namespace game
