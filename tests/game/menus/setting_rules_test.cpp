/*
 * Checks the rules behind the settings without starting a game: the table of rows, how values are
 * stepped, rounded, stored and read back, and what they turn into once applied. Values go through
 * a real preferences store in a temporary folder, written row by row and then read by ApplyAll
 * into one set of results. The opacity limit and the steering layout are plain calculations and
 * are tested from their arguments alone.
 */
#include "game/menus/setting_rules.h"

#include <gmock/gmock.h>

#include "platform/storage/preferences.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using Side = SteeringLayout::Side;

class SettingRules : public testing::Test {
protected:
    // The key must be in the table, as the row found is dereferenced.
    const SettingRow& Row(std::string_view key) {
        const SettingRow* row = FindSetting(key);
        EXPECT_NE(row, nullptr) << key;
        return *row;
    }
    // An empty store is not the same as the defaults: a missing quality reads as 0, while its
    // default is 1. Tests that apply settings therefore write every row first.
    void StoreDefaults() {
        for (const SettingRow& row : kSettingRows) WriteSetting(preferences, row, row.defaultValue);
    }

    // Declared before the preferences, so the folder exists when the store opens and is removed
    // only after the store has gone.
    test::TempDir folder;
    platform::Preferences preferences{folder / "preferences.db"};
};

TEST_F(SettingRules, EveryRowHasItsOwnKeyAControlNamedLikeItAndADefaultItAccepts) {
    for (const SettingRow& row : kSettingRows) {
        // Comparing addresses also proves that the keys are unique: of two rows with the same key,
        // the lookup could return only one.
        EXPECT_EQ(FindSetting(row.key), &row) << row.key;
        EXPECT_TRUE(row.key.ends_with("_value")) << row.key;
        // Six is the length of "_value", so "graphic_quality_value" leaves "graphic_quality" and
        // its control must be "graphic_quality_button".
        const std::string_view stem = row.key.substr(0, row.key.size() - 6);
        EXPECT_EQ(row.control, std::string(stem) + (row.IsSlider() ? "_slider" : "_button"));
        EXPECT_TRUE(row.Accepts(row.defaultValue)) << row.key;
        EXPECT_NE(row.apply, nullptr) << row.key;
    }
    // A reset writes the language first, as the text manager reads it at the start.
    EXPECT_EQ(kSettingRows.front().key, "other_language_value");
}

TEST_F(SettingRules, AButtonCyclesUpAndBackToZeroWithLabelsByValue) {
    const SettingRow& quality = Row("graphic_quality_value");
    std::vector<std::string> labels;
    // Starts at the default of 1, so the three presses give 2, 0 and 1 and cover the wrap.
    for (int value = 1, press = 0; press < 3; ++press) {
        value = NextValue(quality, value);
        labels.push_back(ValueTextKey(quality.key, value));
    }
    EXPECT_THAT(labels, testing::ElementsAre("graphic_quality_value_2", "graphic_quality_value_0",
                                             "graphic_quality_value_1"));
    // A switch has only two values, so 1 already goes back to 0.
    EXPECT_EQ(NextValue(Row("graphic_show_fps_value"), 1), 0);
    // A stored value past the end also starts again.
    EXPECT_EQ(NextValue(quality, 7), 0);
}

TEST_F(SettingRules, SlidersKeepOneDecimalWithHalvesToTheEvenTenth) {
    // The halves 0.25 and 0.75 are exact in binary, so they are true ties: 2.5 tenths go down to 2
    // and 7.5 go up to 8. Rounding halves away from zero would give 0.3 for the first.
    for (const auto& [moved, stored] : {std::pair{0.27f, 0.3f},
                                        {0.25f, 0.2f},
                                        {0.75f, 0.8f},
                                        {0.04f, 0.0f},
                                        {1.0f, 1.0f},
                                        {-0.25f, -0.2f}}) {
        EXPECT_FLOAT_EQ(RoundToTenth(moved), stored) << moved;
    }
    EXPECT_EQ(TenthText(0.3f), "0.3");
    // A small negative number rounds to zero and must not be written with a minus sign.
    EXPECT_EQ(TenthText(-0.04f), "0.0");
}

TEST_F(SettingRules, AMissingKeyReadsAsZeroAndAnImpossibleValueAsTheDefault) {
    // Zero is a quality that the row accepts, so it is kept and not replaced by the default.
    EXPECT_EQ(ReadSetting(preferences, Row("graphic_quality_value")), 0);
    // Zero is no opacity that the controls may have.
    EXPECT_FLOAT_EQ(ReadSetting(preferences, Row("visual_transui_value")), 0.8f);

    // Each line is impossible in its own way: above the range, below it, a volume past the
    // slider's end, a text where a number belongs, and a fraction for a button. Each one must read
    // as the default of its own row.
    preferences.SetInt("graphic_quality_value", 9);
    preferences.SetInt("gameplay_steer_value", -1);
    preferences.SetFloat("audio_bgm_volume_value", 4.5f);
    preferences.SetString("audio_sfx_volume_value", "loud");
    preferences.SetFloat("other_language_value", 0.5f);
    EXPECT_EQ(ReadSetting(preferences, Row("graphic_quality_value")), 1);
    EXPECT_EQ(ReadSetting(preferences, Row("gameplay_steer_value")), 0);
    EXPECT_FLOAT_EQ(ReadSetting(preferences, Row("audio_bgm_volume_value")), 0.8f);
    EXPECT_FLOAT_EQ(ReadSetting(preferences, Row("audio_sfx_volume_value")), 1.0f);
    EXPECT_EQ(ReadSetting(preferences, Row("other_language_value")), 0);
}

TEST_F(SettingRules, TheDefaultsApplyAsTheGameFirstStarts) {
    StoreDefaults();
    const AppliedSettings applied = ApplyAll(preferences);
    EXPECT_EQ(applied.language, 0);
    EXPECT_EQ(applied.qualityLevel, 2);
    EXPECT_EQ(applied.frameLimit, 60);
    EXPECT_FALSE(applied.showFps);
    EXPECT_FALSE(applied.postProcessing);
    EXPECT_FLOAT_EQ(applied.contrast, 0.1f);
    EXPECT_FLOAT_EQ(applied.transparency, 0.8f);
    EXPECT_FLOAT_EQ(applied.masterDecibels, 0);
    // The music default is 0.8, and 20 times the natural logarithm of 0.8 is about -4.46.
    EXPECT_NEAR(applied.musicDecibels, -4.46f, 0.005f);
    EXPECT_FLOAT_EQ(applied.effectsDecibels, 0);
    // The default resolution is two thirds of the window: 1920 by 1080 becomes 1280 by 720.
    EXPECT_EQ(applied.ResolutionOf(1920, 1080), (AppliedSettings::Size{1280, 720}));
}

TEST_F(SettingRules, EachValueReachesWhatItSets) {
    StoreDefaults();
    // A value stays stored after its check, so the changes add up over the test. Each check
    // therefore reads only a result that belongs to its own key.
    const auto applyWith = [&](std::string_view key, float value) {
        WriteSetting(preferences, Row(key), value);
        return ApplyAll(preferences);
    };
    EXPECT_EQ(applyWith("graphic_resolution_value", 0).ResolutionOf(1920, 1080),
              (AppliedSettings::Size{960, 540}));
    EXPECT_EQ(applyWith("graphic_resolution_value", 2).ResolutionOf(1366, 768),
              (AppliedSettings::Size{1366, 768}));
    // Two thirds of 1366 is 910.67, and the fraction is cut off, not rounded up.
    EXPECT_EQ(applyWith("graphic_resolution_value", 1).ResolutionOf(1366, 768),
              (AppliedSettings::Size{910, 512}));
    EXPECT_EQ(applyWith("graphic_quality_value", 0).qualityLevel, 1);
    EXPECT_EQ(applyWith("graphic_fps_limit_value", 0).frameLimit, 30);
    EXPECT_EQ(applyWith("graphic_fps_limit_value", 1).frameLimit, 45);
    EXPECT_FLOAT_EQ(applyWith("visual_brightness_value", 0.5f).brightness, 0.15f);
    // The sound switch gives a fixed -80, while a music volume of zero goes through the logarithm
    // and comes out lower still.
    EXPECT_FLOAT_EQ(applyWith("audio_sound_value", 0).masterDecibels, -80);
    EXPECT_NEAR(applyWith("audio_bgm_volume_value", 0).musicDecibels, -138.155f, 0.001f);
    EXPECT_EQ(applyWith("other_language_value", 1).language, 1);
    EXPECT_TRUE(applyWith("gameplay_record_replay_value", 1).recordReplay);
}

TEST_F(SettingRules, MotionBlurNeedsBothSwitchesAndARace) {
    StoreDefaults();
    WriteSetting(preferences, Row("visual_motion_blur_value"), 1);
    // The blur's own switch is on but the general effects are still off, so nothing shows yet.
    EXPECT_FALSE(ApplyAll(preferences).MotionBlur(false));
    WriteSetting(preferences, Row("visual_effect_value"), 1);
    EXPECT_TRUE(ApplyAll(preferences).MotionBlur(false));
    // With both switches on, only the argument differs, and true rules the blur out.
    EXPECT_FALSE(ApplyAll(preferences).MotionBlur(true));
}

TEST_F(SettingRules, TheLimitedPartNeverTurnsMoreOpaqueThanHalf) {
    // The limit is a ceiling, not a factor: 0.8 comes down to 0.5, while 0.3 is below it and
    // stays.
    EXPECT_FLOAT_EQ(TransparencyAlpha(0.8f, true), 0.5f);
    EXPECT_FLOAT_EQ(TransparencyAlpha(0.8f, false), 0.8f);
    EXPECT_FLOAT_EQ(TransparencyAlpha(0.3f, true), 0.3f);
    EXPECT_FLOAT_EQ(TransparencyAlpha(0.3f, false), 0.3f);
}

TEST_F(SettingRules, SteeringShowsOneKindAndThePedalsOnTheOtherSide) {
    struct Case {
        int steer, side;
        std::vector<bool> shown;
        Side steering, pedals;
    };
    // Items 0 to 2 are the kinds of steering, item 3 the pedals on the right and item 4 those on
    // the left. Kind 2 on side 1 therefore shows items 2 and 4.
    for (const Case& c : {Case{0, 0, {true, false, false, true, false}, Side::Left, Side::Right},
                          Case{1, 0, {false, true, false, true, false}, Side::Left, Side::Right},
                          Case{2, 1, {false, false, true, false, true}, Side::Right, Side::Left}}) {
        const SteeringLayout layout = PlanSteering(5, c.steer, c.side, 0.6f);
        ASSERT_EQ(layout.items.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(layout.items[i].shown, c.shown[i]) << c.steer << c.side << i;
            // Hidden items are given a side as well, so all of them are placed whichever kind is
            // chosen.
            EXPECT_EQ(layout.items[i].side, i < 3 ? c.steering : c.pedals) << c.steer << c.side << i;
        }
    }
}

TEST_F(SettingRules, SensitivityScalesTheButtonsAndNarrowsTheWheel) {
    // The rate is 10 times the sensitivity and the return 20 times, so 0.6 gives 6 and 12. The
    // wheel turns 720 degrees less 300 times the sensitivity: 540 at 0.6, 420 at 1 and 690 at 0.1.
    const SteeringLayout usual = PlanSteering(5, 0, 0, 0.6f);
    EXPECT_FLOAT_EQ(usual.leftRate, -6);
    EXPECT_FLOAT_EQ(usual.rightRate, 6);
    EXPECT_FLOAT_EQ(usual.returnRate, 12);
    EXPECT_FLOAT_EQ(usual.wheelDegrees, 540);
    EXPECT_FLOAT_EQ(PlanSteering(5, 0, 0, 1.0f).wheelDegrees, 420);
    EXPECT_FLOAT_EQ(PlanSteering(5, 0, 0, 0.1f).wheelDegrees, 690);

    // With fewer items the last keeps its state and the rest are still placed.
    const SteeringLayout few = PlanSteering(2, 1, 0, 0.6f);
    EXPECT_EQ(few.items[0].shown, false);
    EXPECT_EQ(few.items[1].shown, true);
    // With no items at all the plan is simply empty.
    EXPECT_TRUE(PlanSteering(0, 0, 0, 0.6f).items.empty());
}

}  // namespace
}  // namespace game
