/*
 * Checks the conversions between RGB and HSV, then drives a colour picker through code, drags and
 * taps. The Picker fixture builds the prefab and collects each colour that the change event
 * reports, so tests can compare what is shown with what was announced. FieldPoint takes saturation
 * and value and HueBarPoint takes a hue, and both give the screen position to press.
 */
#include "engine/ui/controls/color_picker.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/graphics/label.h"
#include "support/ui_game.h"

namespace engine {
namespace {

// One step of an eight-bit channel, the usual tolerance for colours that pass through bytes.
constexpr float kByte = 1.0f / 255;

void ExpectNear(const Color& actual, const Color& expected, float tolerance = kByte) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(Hsv, ConvertsBothWaysOnATableOfColours) {
    struct Case {
        Color color;
        Hsv hsv;
    };
    // The expected hues follow from the bytes. For FF3D7F red is the largest channel and the
    // spread is 255 - 61 = 194, so the hue is 60 * (61 - 127) / 194 = -20.412, which wraps to
    // 339.588. Greys have no hue and are expected to give 0 for both hue and saturation.
    const Case cases[] = {
        {Color::FromRgba(0xFF0000FF), {0, 1, 1}},
        {Color::FromRgba(0x00FF00FF), {120, 1, 1}},
        {Color::FromRgba(0x0000FFFF), {240, 1, 1}},
        {Color::FromRgba(0xFFFF00FF), {60, 1, 1}},
        {Color::FromRgba(0xFF00FFFF), {300, 1, 1}},
        {Color::FromRgba(0xFF0001FF), {359.7647f, 1, 1}},  // Just short of the wrap.
        {Color::FromRgba(0x808080FF), {0, 0, 128.0f / 255}},
        {Color::FromRgba(0xFFFFFFFF), {0, 0, 1}},
        {Color::FromRgba(0x000000FF), {0, 0, 0}},
        {Color::FromRgba(0xFF3D7FFF), {339.588f, 1 - 61.0f / 255, 1}},
        {Color::FromRgba(0x12C2B4FF), {175.23f, 1 - 18.0f / 194, 194.0f / 255}},
    };
    for (const auto& [color, hsv] : cases) {
        const Hsv found = ToHsv(color);
        EXPECT_NEAR(found.hue, hsv.hue, 0.01) << color.r << " " << color.g << " " << color.b;
        EXPECT_NEAR(found.saturation, hsv.saturation, 1e-4);
        EXPECT_NEAR(found.value, hsv.value, 1e-4);
        // The way back starts from the hue just found, not from the table, and takes alpha
        // separately because Hsv has none.
        ExpectNear(FromHsv(found, 0.5f), color.WithAlpha(0.5f), 1e-5);
    }
}

TEST(Hsv, WrapsAnyHueAndKeepsTheRestInRange) {
    ExpectNear(FromHsv({360, 1, 1}), Color::FromRgba(0xFF0000FF), 1e-6);
    ExpectNear(FromHsv({-120, 1, 1}), Color::FromRgba(0x0000FFFF), 1e-6);
    ExpectNear(FromHsv({840, 1, 1}), Color::FromRgba(0x00FF00FF), 1e-6);
    // Saturation 2 is held to 1 and value -1 to 0, and a value of 0 is black whatever the rest.
    ExpectNear(FromHsv({0, 2, -1}), kBlack, 1e-6);
    // The raw hue is about -0.000006. Adding 360 in float rounds to exactly 360, so the conversion
    // must still bring it below the end of the range.
    EXPECT_LT(ToHsv({1, 0, 1e-7f, 1}).hue, 360);
}

struct Picker : test::UiGame {
    // The default start is red with alpha 0x80, which lets the tests see whether a change of
    // colour disturbs the alpha.
    explicit Picker(std::string_view start = "#FF000080")
        : UiGame(fmt::format("{{prefab: ui/color_picker, with: {{name: picker, color: \"{}\"}}}}", start)) {
        On(picker.onColorChanged, [this](Color color) { heard.push_back(color); });
    }

    // Presses at one point, moves in five equal parts and lifts at the other. The finger number
    // lets a test keep several pointers apart.
    void Drag(Vec2 from, Vec2 to, PointerId finger = 0) {
        Down(from, finger);
        for (int i = 1; i <= 5; ++i) Move(glm::mix(from, to, i / 5.0f), finger);
        Up(to, finger);
    }

    ColorPicker& picker = Get<ColorPicker>("picker");
    std::vector<Color> heard;
};

TEST(ColorPicker, CodeRaisesTheEventOnlyForAColourThatDiffersFromTheShownOne) {
    Picker game;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Color shown = game.picker.CurrentColor();
    ExpectNear(shown, Color::FromRgba(0xFF000080));

    game.picker.SetCurrentColor(shown);
    // 0.3 of a byte step rounds to 0, so the blue channel is the same as the shown one once
    // written in hexadecimal.
    game.picker.SetCurrentColor({1, 0, 0.3f * kByte, shown.a});  // The same in eight hexadecimal digits.
    // Colours that are not finite are ignored: no event comes and the shown colour stays.
    game.picker.SetCurrentColor({nan, 0, 0, 1});
    game.picker.SetCurrentColor({0, std::numeric_limits<float>::infinity(), 0, 1});
    EXPECT_TRUE(game.heard.empty());
    EXPECT_EQ(game.picker.CurrentColor(), shown);

    const Color teal = *Color::FromHex("12C2B4FF");
    game.picker.SetCurrentColor(teal);
    ASSERT_EQ(game.heard.size(), 1u);
    EXPECT_EQ(game.heard[0], teal);
    // Compared exactly, without the byte tolerance, so a colour set from code must come back
    // unchanged.
    EXPECT_EQ(game.picker.CurrentColor(), teal);
    // The text shows six digits and leaves the alpha out.
    EXPECT_EQ(game.Get<Label>("picker/Hex").text, "#12C2B4");

    game.picker.SetCurrentColor(teal);
    EXPECT_EQ(game.heard.size(), 1u);
}

TEST(ColorPicker, DraggingTheRingAndTheHueHandleChangesTheColourAndKeepsItsAlpha) {
    Picker game;
    game.Drag(game.picker.FieldPoint(0.9f, 0.9f), game.picker.FieldPoint(0.5f, 0.5f));
    // Saturation 0.5 and value 0.5 at hue 0 give red 0.5 and the other channels 0.5 * (1 - 0.5) =
    // 0.25.
    ExpectNear(game.picker.CurrentColor(), {0.5f, 0.25f, 0.25f, 128.0f / 255});
    // Changes are announced while the finger moves, not just once at the end.
    EXPECT_GE(game.heard.size(), 2u);
    EXPECT_EQ(game.heard.back(), game.picker.CurrentColor());

    // Past the field's edge the ring stops at it.
    game.Drag(game.picker.FieldPoint(0.5f, 0.5f),
              2.0f * game.picker.FieldPoint(1, 1) - game.picker.FieldPoint(0, 0));
    ExpectNear(game.picker.CurrentColor(), {1, 0, 0, 128.0f / 255});

    game.Drag(game.picker.HueBarPoint(10), game.picker.HueBarPoint(240));
    const Hsv moved = ToHsv(game.picker.CurrentColor());
    EXPECT_NEAR(moved.hue, 240, 2);
    EXPECT_NEAR(moved.saturation, 1, kByte);
    EXPECT_NEAR(game.picker.CurrentColor().a, 128.0f / 255, 1e-6);

    // A tap on the hue bar jumps there.
    game.Tap(game.picker.HueBarPoint(120));
    EXPECT_NEAR(ToHsv(game.picker.CurrentColor()).hue, 120, 2);
}

TEST(ColorPicker, TwoFingersWorkTheFieldAndTheHueBarAtOnce) {
    Picker game("#FF0000FF");
    const Vec2 ring = game.picker.FieldPoint(0.9f, 0.9f);
    const Vec2 handle = game.picker.HueBarPoint(10);
    game.Down(ring, 1);
    game.Down(handle, 2);
    // The moves of both fingers are interleaved, so each control has to follow the pointer that
    // went down on it.
    for (int i = 1; i <= 5; ++i) {
        game.Move(glm::mix(ring, game.picker.FieldPoint(1, 0.5f), i / 5.0f), 1);
        game.Move(glm::mix(handle, game.picker.HueBarPoint(120), i / 5.0f), 2);
    }
    game.Up(game.picker.FieldPoint(1, 0.5f), 1);
    game.Up(game.picker.HueBarPoint(120), 2);
    const Hsv shown = ToHsv(game.picker.CurrentColor());
    EXPECT_NEAR(shown.hue, 120, 2);
    EXPECT_NEAR(shown.value, 0.5f, kByte);
}

TEST(ColorPicker, AGreyKeepsTheHueThatTheFieldShows) {
    Picker game("#0000FFFF");
    // Grey and black have no hue of their own, and ToHsv would give 0, which is red. The picker
    // has to remember 240, or the drag to the full corner would not end on blue.
    game.picker.SetCurrentColor(*Color::FromHex("808080FF"));
    game.picker.SetCurrentColor(kBlack);
    EXPECT_NEAR(game.picker.Shown().hue, 240, 0.01);
    game.Drag(game.picker.FieldPoint(0.5f, 0.5f),
              2.0f * game.picker.FieldPoint(1, 1) - game.picker.FieldPoint(0, 0));
    ExpectNear(game.picker.CurrentColor(), {0, 0, 1, 1});
}

TEST(ColorPicker, ASwatchTapPicksItsColourWithTheAlphaKeptAndMarksIt) {
    Picker game;
    game.Tap("picker/Swatch_4");
    // The colour comes from the swatch and the alpha 0x80 from the start colour.
    ExpectNear(game.picker.CurrentColor(), Color::FromRgba(0xD7192A80));
    ASSERT_EQ(game.heard.size(), 1u);
    EXPECT_TRUE(game.Object("Swatch_4/mark").IsActive());
    EXPECT_FALSE(game.Object("Swatch_3/mark").IsActive());

    game.Tap("picker/Swatch_11");
    ExpectNear(game.picker.CurrentColor(), Color::FromRgba(0x1E7BFF80));
    // The mark moves with the choice, so the earlier swatch loses it.
    EXPECT_FALSE(game.Object("Swatch_4/mark").IsActive());
    EXPECT_TRUE(game.Object("Swatch_11/mark").IsActive());
}

TEST(ColorPicker, WhenSwitchedOffNeitherTapsNorDragsChangeTheColour) {
    Picker game;
    game.picker.interactable = false;
    game.Step();
    game.Tap("picker/Swatch_4");
    game.Drag(game.picker.FieldPoint(0.9f, 0.9f), game.picker.FieldPoint(0.1f, 0.1f));
    game.Drag(game.picker.HueBarPoint(10), game.picker.HueBarPoint(200));
    EXPECT_TRUE(game.heard.empty());
}

TEST(ColorPicker, TheFieldIsRepaintedOnlyWhenTheHueChanges) {
    Picker game;
    // This reference is kept through the test, so a repaint has to write into the same texture for
    // the later checks to see it.
    const Texture& picture = *game.Get<PickerArea>("picker/Field").picture;
    // Row 0 is the top, so this pixel has full saturation and value and shows the pure hue.
    const auto topRight = [&] { return picture.Pixels().At(picture.Pixels().width - 1, 0); };
    EXPECT_EQ(topRight(), (Pixel{255, 0, 0, 255}));

    const std::uint64_t painted = picture.Revision();
    game.Drag(game.picker.FieldPoint(0.9f, 0.9f), game.picker.FieldPoint(0.2f, 0.7f));
    // Moving the ring changes saturation and value but not the hue, so the picture need not be
    // painted again.
    EXPECT_EQ(picture.Revision(), painted);

    game.picker.SetCurrentColor(*Color::FromHex("00FF00FF"));
    EXPECT_EQ(topRight(), (Pixel{0, 255, 0, 255}));
}

}  // namespace
}  // namespace engine
