/*
 * Turns each request into a Tween whose step function writes a scale, rotation, colour or
 * position, and hands it to the tween list of the object's world. The functions that show an
 * object set its small starting scale before activating it, and those that hide it deactivate it
 * once the shrinking is complete. Nothing here cancels an earlier tween, so two that write the
 * same property both keep writing.
 */
#include "game/shell/animate.h"

#include "engine/scene/world.h"

namespace game::Animate {
namespace {

using engine::Ease;
using engine::Tween;

constexpr float kBounceStartScale = 0.01f;
constexpr float kColorSeconds = 0.2f;
constexpr float kMoveDistance = 120;

void Play(SceneObject& obj, Tween tween) { obj.GetWorld().tweens.Start(obj, std::move(tween)); }

/// Scales from `from`, or without one from whatever the scale is when the tween begins.
Tween Scaling(SceneObject& obj, std::optional<Vec3> from, Vec3 to, float t, Ease ease) {
    // An absent start is filled in at the first step and kept in the lambda, which is why it is
    // mutable. A delayed tween thus starts from the scale of that moment, not of the call.
    const auto step = [&obj, from, to](float progress) mutable {
        if (!from) from = obj.local.scale;
        // glm::mix does not clamp, so an ease that overshoots carries the scale past its target
        // and back.
        obj.local.scale = glm::mix(*from, to, progress);
    };
    return {.seconds = t, .ease = ease, .onStep = step};
}

void Show(SceneObject& obj) {
    obj.local.scale = Vec3(kBounceStartScale);
    obj.SetActive(true);
}

Tween Hiding(SceneObject& obj, float t, Ease ease) {
    Tween tween = Scaling(obj, std::nullopt, Vec3(0), t, ease);
    tween.onComplete = [&obj] { obj.SetActive(false); };
    return tween;
}

}  // namespace

void Scale(engine::Widget& rect, Vec2 scale, float t, Ease ease) {
    Play(rect.Object(), Scaling(rect.Object(), std::nullopt, Vec3(scale, 0), t, ease));
}

void Scale(SceneObject& obj, Vec3 scale, Vec3 scaleTo, float t, Ease ease) {
    // Applied at once, so that the old scale is not seen before the first step.
    obj.local.scale = scale;
    Play(obj, Scaling(obj, scale, scaleTo, t, ease));
}

void ScaleLoop(SceneObject& obj, Vec3 scale, Vec3 scaleTo, float t, Ease ease) {
    obj.local.scale = scale;
    Tween tween = Scaling(obj, scale, scaleTo, t, ease);
    tween.pingPong = true;
    Play(obj, std::move(tween));
}

void RotateZ(engine::Widget& rect, float to, float t, Ease ease) {
    SceneObject& obj = rect.Object();
    // The start angle is read at the call, not at the first step. Angles are blended as plain
    // numbers: from 170 to -170 the object turns 340 degrees back through 0, not 20 onwards. Each
    // step replaces the whole rotation, so a tilt about x or y is lost.
    const auto step = [&obj, to, from = glm::degrees(glm::roll(obj.local.rotation))](float progress) {
        obj.local.rotation = engine::AngleAxis(std::lerp(from, to, progress), engine::kForward);
    };
    Play(obj, {.seconds = t, .ease = ease, .onStep = step});
}

void ScaleBounce(SceneObject& obj, float t, bool isActive) {
    // Hiding starts from the present scale, so an object caught halfway through popping in shrinks
    // from there.
    if (!isActive) return Play(obj, Hiding(obj, t, Ease::InBack));
    Show(obj);
    Play(obj, Scaling(obj, Vec3(kBounceStartScale), Vec3(1), t, Ease::OutBack));
}

void ScaleBounceDelay(SceneObject& obj, float t, bool isActive) {
    Tween tween = isActive ? Scaling(obj, Vec3(kBounceStartScale), Vec3(1), t, Ease::OutCirc)
                           : Hiding(obj, t, Ease::InCirc);
    // The delay and the animation each last `t`: with 0.3 the change is complete after 0.6
    // seconds.
    tween.delay = t;
    if (isActive) {
        // Kept inactive through the delay; onStart then shows it at the small starting scale.
        obj.SetActive(false);
        tween.onStart = [&obj] { Show(obj); };
    }
    Play(obj, std::move(tween));
}

void Color(SceneObject& obj, engine::Image& image, engine::Color currColor, engine::Color toColor,
           float /*t*/) {
    const auto step = [target = Ref(&image), currColor, toColor](float progress) {
        // The alpha is taken from the image at each step, so a fade running alongside is not
        // overwritten.
        if (target) target->color = Mix(currColor, toColor, progress).WithAlpha(target->color.a);
    };
    Play(obj, {.seconds = kColorSeconds, .onStep = step});
}

void Move(SceneObject& obj, float t, bool isActive) {
    // Moving by steps lets two moves overlap and still add up.
    const auto step = [widget = Ref(obj.Get<engine::Widget>()), isActive,
                       done = 0.0f](float progress) mutable {
        // The steps add up to the full 120 because progress ends at 1. If OutBack reaches 1.1, the
        // widget has moved 132 and the later steps take 12 back. The object must have a Widget.
        widget->position.y += (progress - done) * (isActive ? -kMoveDistance : kMoveDistance);
        done = progress;
    };
    Play(obj, {.seconds = t, .ease = isActive ? Ease::OutBack : Ease::InBack, .onStep = step});
}

}  // namespace game::Animate
