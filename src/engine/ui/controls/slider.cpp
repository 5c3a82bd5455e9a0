/*
 * Maps a pointer's place on the track to a value and shows the value through the anchors of the
 * fill and the handle. Changes by pointer and by code both go through `SetValue`, which keeps the
 * rules of the range and emits the signal. `following` says whether moves of the current press set
 * the value.
 */
#include "engine/ui/controls/slider.h"

#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/controls/scroll_view.h"

namespace engine {
namespace {

constexpr float kHandleGrowth = 0.2f;
constexpr float kHandleRate = 25;  ///< 1/s.

}  // namespace

void Slider::SetValue(float newValue) {
    if (std::isnan(newValue)) return;
    // Rounding comes before clamping, so it cannot carry the value out of the range. The bounds
    // are sorted because `min` may exceed `max`, for a slider that runs backwards.
    newValue = std::clamp(wholeNumbers ? std::nearbyint(newValue) : newValue, std::min(min, max),
                          std::max(min, max));
    const bool changed = std::exchange(value, newValue) != newValue;
    // The widgets are updated before the signal, so listeners find them showing the new value.
    ShowValue();
    if (changed) onValueChanged.Emit(value);
}

void Slider::SetRange(float newMin, float newMax) {
    min = newMin;
    max = newMax;
    // Fits the value to the new range: 0.8 becomes 0.5 when the range shrinks to 0 to 0.5, and
    // only such a change emits.
    SetValue(value);
}

Vec2 Slider::ScreenPointOf(float someValue) const {
    return track->ToScreen(track->LocalRect().At({InverseLerp(min, max, someValue), 0.5f}));
}

void Slider::Load(SceneFields& fields) {
    Control::Load(fields);
    fields.Read("min", min);
    fields.Read("max", max);
    fields.Read("value", value);
    fields.Read("wholeNumbers", wholeNumbers);
    fields.Read("readOnly", readOnly);
    // The slider's own widget is the default; `track` is used without a null check, unlike `fill`
    // and `handle`.
    track = &GetWidget();
    fields.Link("track", track);
    fields.Link("fill", fill);
    fields.Link("handle", handle);
}

void Slider::OnLateFrame() {
    Control::OnLateFrame();
    // Repeated each frame, so a value that did not come through `SetValue`, such as a loaded one,
    // is shown too.
    ShowValue();
    if (!handle) return;

    // Held, the handle grows by a fifth; hovered, by up to a tenth, in step with the emphasis.
    const float growth = IsHeld() ? kHandleGrowth : kHandleGrowth / 2 * GetWidget().emphasis.hover;
    Vec3& scale = handle->Object().local.scale;
    scale = glm::mix(scale, Vec3(1 + growth), Approach(kHandleRate, Time().frameSeconds));
}

Emphasis Slider::WantedEmphasis() const {
    // A track that drew in under the finger would change the value; the handle shows the press instead.
    Emphasis emphasis = Control::WantedEmphasis();
    emphasis.press = 0;
    return emphasis;
}

void Slider::OnPress(Vec2 pixel) {
    // In a list the press may be the start of a scroll, which must leave the value alone.
    following = !ScrollView::Around(GetWidget());
    if (following) SetFromPointer(pixel);
}

void Slider::OnMove(Vec2 pixel, bool isDrag) {
    // Once a drag has begun, the value follows for the rest of the press.
    following = following || isDrag;
    if (following) SetFromPointer(pixel);
}

void Slider::OnRelease(Vec2 pixel, bool isInside) {
    // In a list this is where a tap sets the value, since the press itself did not.
    if (following || isInside) SetFromPointer(pixel);
}

void Slider::SetFromPointer(Vec2 pixel) {
    const Rect& range = track->LocalRect();
    // On a track from 0 to 200, an x of 50 with a range of 0 to 10 gives 2.5.
    SetValue(std::lerp(min, max, InverseLerp(range.min.x, range.max.x, track->FromScreen(pixel).x)));
}

void Slider::ShowValue() const {
    const float share = InverseLerp(min, max, value);
    if (fill) fill->anchorMax.x = share;
    if (handle) handle->anchorMin.x = handle->anchorMax.x = share;
}

}  // namespace engine
