/*
 * Turns pointer positions on a field and a hue bar into hue, saturation and value, and those into
 * a colour rounded to bytes. A PickerArea emits a fraction, which PickOnField or PickHue completes
 * with the parts of `shown` it does not change and hands to Show; code comes in through
 * SetCurrentColor instead. Both paths end in Present, which brings the pictures, handles, preview,
 * text and swatch marks in line before listeners hear of the change. Present does nothing until
 * the first OnEnable has made the pictures.
 */
#include "engine/ui/controls/color_picker.h"

#include <fmt/format.h>

#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace engine {
namespace {

/// Saturation and value shade linearly, so a small picture filtered across the field is exact; hue runs in
/// six straight pieces, which a tall strip keeps sharp at their joins.
constexpr glm::ivec2 kFieldPicture{32, 32};
constexpr glm::ivec2 kHuePicture{2, 192};
/// The handle stops short of the bottom, where the hue would wrap back to the red at the top.
constexpr float kLastHue = 359.9f;

constexpr float kMarkGrowth = 0.25f;
constexpr float kMarkRate = 25;  ///< 1/s.

/// Texel centres of the picture's edges, so filtering blends nothing from beyond them.
Rect EdgeToEdge(const Pixmap& pixels) {
    // For a picture 32 texels wide this is 1/64, so the part shown runs from 0.015625 to 0.984375.
    const Vec2 half = Vec2(0.5f) / Vec2(pixels.width, pixels.height);
    return {half, Vec2(1) - half};
}

bool IsFinite(const Color& color) {
    return std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b) &&
           std::isfinite(color.a);
}

/// The hue and saturation that a colour leaves open are taken from what was shown before.
Hsv Follow(const Hsv& before, const Color& color) {
    Hsv hsv = ToHsv(color);
    if (hsv.saturation <= 0) hsv.hue = before.hue;
    // Black after hue 200 and saturation 0.8 becomes {200, 0.8, 0}, so the ring moves straight
    // down and not into a corner.
    if (hsv.value <= 0) hsv = {before.hue, before.saturation, 0};
    return hsv;
}

Pixmap HueStrip() {
    Pixmap strip(kHuePicture.x, kHuePicture.y);
    for (int y = 0; y < strip.height; ++y) {
        // Dividing by height - 1 puts hue 0 exactly on the first row and 360 on the last.
        const float hue = 360.0f * static_cast<float>(y) / static_cast<float>(strip.height - 1);
        // The last row is the red of the first again, not a hue that has wrapped to 0 early.
        const Pixel pixel = ToPixel(FromHsv({y == strip.height - 1 ? 0 : hue, 1, 1}));
        for (int x = 0; x < strip.width; ++x) strip.At(x, y) = pixel;
    }
    return strip;
}

void GrowWhileHeld(Widget& mark, const PickerArea& area, float seconds) {
    // The target scale is 1.25 while held, and 1.125 when not held with a hover of 1.
    const float growth = area.IsHeld() ? kMarkGrowth : kMarkGrowth / 2 * area.GetWidget().emphasis.hover;
    Vec3& scale = mark.Object().local.scale;
    scale = glm::mix(scale, Vec3(1 + growth), Approach(kMarkRate, seconds));
}

}  // namespace

void PickerArea::Draw(DrawList& list) const {
    if (!picture) return;
    const Rect shown = padding.Inside(Bounds());
    // The revision belongs to the key because PaintField rewrites the same texture in place, which
    // the pointer alone would not show.
    drawn.Draw(list, {shown, picture.get(), picture->Revision(), radius}, [&] {
        if (!shown.IsEmpty()) list.Picture({shown, radius}, picture, EdgeToEdge(picture->Pixels()), kWhite);
    });
}

void PickerArea::Load(SceneFields& fields) {
    Control::Load(fields);
    fields.Read("radius", radius);
    fields.Read("padding", padding);
}

void PickerArea::OnPress(Vec2 pixel) {
    // In a list the press may be the start of a scroll, which must leave the colour alone.
    following = !ScrollView::Around(GetWidget());
    if (following) Pick(pixel);
}

void PickerArea::OnMove(Vec2 pixel, bool isDrag) {
    // Once a drag has begun, later moves keep picking until the next press decides again.
    following = following || isDrag;
    if (following) Pick(pixel);
}

void PickerArea::OnRelease(Vec2 pixel, bool isInside) {
    // A tap inside a scroll view has picked nothing so far, so it picks here, provided it ends on
    // the area.
    if (following || isInside) Pick(pixel);
}

void PickerArea::Pick(Vec2 pixel) {
    const Rect area = padding.Inside(GetWidget().LocalRect());
    const Vec2 local = GetWidget().FromScreen(pixel);
    onPick.Emit({InverseLerp(area.min.x, area.max.x, local.x), InverseLerp(area.min.y, area.max.y, local.y)});
}

Color ColorPicker::CurrentColor() const { return color; }

void ColorPicker::SetCurrentColor(Color newColor) {
    // A NaN never compares equal, so it would get past the test for an unchanged colour below.
    if (!IsFinite(newColor)) return;
    newColor = ToBytePrecision(newColor);
    // Compared after rounding, so a difference too small for a byte raises no signal. Returning
    // here also keeps the hue and saturation from a drag, which would be less exact if worked out
    // again from bytes.
    if (newColor == color) return;
    color = newColor;
    shown = Follow(shown, color);
    Present();
    onColorChanged.Emit(color);
}

Vec2 ColorPicker::FieldPoint(float saturation, float value) const {
    const Widget& area = field->GetWidget();
    return area.ToScreen(area.LocalRect().At({Clamp01(saturation), Clamp01(value)}));
}

Vec2 ColorPicker::HueBarPoint(float hue) const {
    const Widget& bar = hueBar->GetWidget();
    // The reverse of PickHue: hue 90 lies at 0.75 of the bar's height.
    return bar.ToScreen(bar.LocalRect().At({0.5f, 1 - std::clamp(hue, 0.0f, kLastHue) / 360}));
}

void ColorPicker::Load(SceneFields& fields) {
    Control::Load(fields);
    if (fields.Read("color", color)) color = ToBytePrecision(color);
    shown = Follow({}, color);
    fields.Read("swatches", swatches);
    // Rounded like the current colour, so that Present can compare the two exactly.
    for (Color& each : swatches) each = ToBytePrecision(each);
    fields.RequireLink("field", field);
    fields.RequireLink("hueBar", hueBar);
    fields.Link("ring", ring);
    fields.Link("hueHandle", hueHandle);
    fields.Link("swatchGrid", swatchGrid);
    fields.Link("swatch", swatch);
    fields.Link("preview", preview);
    fields.Link("hexLabel", hexLabel);
}

void ColorPicker::OnEnable() {
    Control::OnEnable();
    // True just for the first enabling; otherwise the signals would be connected and the swatches
    // made again each time.
    if (!field->picture) {
        field->picture =
            std::make_shared<Texture>(Pixmap(kFieldPicture.x, kFieldPicture.y), Texture::Filter::Bilinear);
        hueBar->picture = std::make_shared<Texture>(HueStrip(), Texture::Filter::Bilinear);
        field->onPick.Connect(*this, [this](Vec2 fraction) { PickOnField(fraction); });
        hueBar->onPick.Connect(*this, [this](Vec2 fraction) { PickHue(fraction); });
        MakeSwatches();
    }
    Present();
}

void ColorPicker::OnLateFrame() {
    Control::OnLateFrame();
    // The parts follow the picker's own switch; its emphasis already dims them all.
    field->interactable = hueBar->interactable = interactable;
    for (const Ref<SceneObject>& each : swatchObjects) {
        if (Button* button = each ? each->Get<Button>() : nullptr) button->interactable = interactable;
    }
    if (ring) GrowWhileHeld(*ring, *field, Time().frameSeconds);
    if (hueHandle) GrowWhileHeld(*hueHandle, *hueBar, Time().frameSeconds);
}

void ColorPicker::MakeSwatches() {
    if (!swatchGrid || swatch.description.Is(DataNode::Kind::Null)) return;
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        SceneObject& made = GetWorld().loader.Instantiate(swatch, &swatchGrid->Object());
        made.SetName(fmt::format("Swatch_{}", i));
        if (auto* look = made.Get<Image>()) look->color = swatches[i];
        if (auto* button = made.Get<Button>()) {
            // The alpha is read at the click and not when the swatch is made, so it is that of the
            // colour current by then.
            button->onClick.Connect(*this,
                                    [this, pick = swatches[i]] { SetCurrentColor(pick.WithAlpha(color.a)); });
        }
        // Entries are never removed, even when their object is gone, so index i here matches
        // swatches[i] in Present.
        swatchObjects.emplace_back(&made);
    }
}

void ColorPicker::PickOnField(Vec2 fraction) { Show({shown.hue, fraction.x, fraction.y}); }

void ColorPicker::PickHue(Vec2 fraction) {
    // A fraction of 0.25 from the bottom gives hue 270; the very bottom would give 360 and is held
    // at kLastHue.
    Show({std::min((1 - fraction.y) * 360, kLastHue), shown.saturation, shown.value});
}

void ColorPicker::Show(const Hsv& hsv) {
    // Kept as picked and not derived from the rounded colour, so the handles do not jump and a
    // grey keeps its hue.
    shown = hsv;
    const Color picked = ToBytePrecision(FromHsv(hsv, color.a));
    const bool changed = std::exchange(color, picked) != picked;
    // Needed even when the colour is the same: on a grey, dragging the hue bar still moves the
    // handle and repaints the field.
    Present();
    if (changed) onColorChanged.Emit(color);
}

void ColorPicker::PaintField() const {
    Pixmap& pixels = field->picture->Edit();
    for (int y = 0; y < pixels.height; ++y) {
        // The top row has value 1 and the bottom row 0, matching the upward fraction that
        // PickOnField receives.
        const float value = 1 - static_cast<float>(y) / static_cast<float>(pixels.height - 1);
        for (int x = 0; x < pixels.width; ++x) {
            const float saturation = static_cast<float>(x) / static_cast<float>(pixels.width - 1);
            pixels.At(x, y) = ToPixel(FromHsv({shown.hue, saturation, value}));
        }
    }
}

void ColorPicker::Present() {
    if (!field->picture) return;
    // Exact comparison works because paintedHue is a plain copy. Its initial -1 is no hue, so the
    // first call paints the still blank picture.
    if (shown.hue != paintedHue) {
        paintedHue = shown.hue;
        PaintField();
    }
    const Color opaque = color.WithAlpha(1);
    if (ring) {
        // Equal anchors pin the ring to one point of its parent, with saturation across and value
        // up.
        ring->anchorMin = ring->anchorMax = {shown.saturation, shown.value};
        if (auto* look = ring->Object().Get<Image>()) look->color = opaque;
    }
    if (hueHandle) {
        hueHandle->anchorMin.y = hueHandle->anchorMax.y = 1 - std::min(shown.hue, kLastHue) / 360;
        if (auto* look = hueHandle->Object().Get<Image>()) look->color = FromHsv({shown.hue, 1, 1});
    }
    if (preview) preview->color = opaque;
    if (hexLabel)
        hexLabel->text =
            fmt::format("#{:02X}{:02X}{:02X}", ToPixel(color).r, ToPixel(color).g, ToPixel(color).b);
    for (std::size_t i = 0; i < swatchObjects.size(); ++i) {
        SceneObject* made = swatchObjects[i].Get();
        if (!made) continue;
        // Alpha is left out because picking a swatch keeps the current one.
        const bool isCurrent = swatches[i].WithAlpha(1) == opaque;
        for (SceneObject& child : made->Children()) {
            if (child.Name() == "mark") child.SetActive(isCurrent);
        }
    }
}

}  // namespace engine
