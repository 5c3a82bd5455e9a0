#pragma once

#include "engine/core/easing.h"
#include "engine/ui/graphics/image.h"
#include "game/prelude.h"

/// Short animations of the interface. Each returns at once, takes `t` seconds and ends with its object.
namespace game::Animate {

/// From its present scale.
void Scale(engine::Widget& rect, Vec2 scale, float t, engine::Ease ease);
void Scale(SceneObject& obj, Vec3 scale, Vec3 scaleTo, float t, engine::Ease ease);
/// Back and forth without end.
void ScaleLoop(SceneObject& obj, Vec3 scale, Vec3 scaleTo, float t, engine::Ease ease);
/// `to` is in degrees.
void RotateZ(engine::Widget& rect, float to, float t, engine::Ease ease);

/// Pops an object in, or shrinks it away and deactivates it.
void ScaleBounce(SceneObject& obj, float t, bool isActive);
/// The same without the overshoot, after a delay of `t`.
void ScaleBounceDelay(SceneObject& obj, float t, bool isActive);

/// Changes an image's red, green and blue, always over 0.2 seconds.
void Color(SceneObject& obj, engine::Image& image, engine::Color currColor, engine::Color toColor, float t);
/// Slides a widget 120 units down (`isActive`) or up.
void Move(SceneObject& obj, float t, bool isActive);

}  // namespace game::Animate
