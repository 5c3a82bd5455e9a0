#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

// The engine's everyday vocabulary, which game code uses unqualified.
namespace game {

using engine::Color;
using engine::Component;
using engine::NextFrame;
using engine::Quat;
using engine::Ref;
using engine::Routine;
using engine::SceneFields;
using engine::SceneObject;
using engine::Seconds;
using engine::Task;
using engine::Vec2;
using engine::Vec3;

}  // namespace game
