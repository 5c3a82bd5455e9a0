/*
 * Applies one small turn to both position and rotation each frame, so the object circles the
 * origin's x axis and keeps its orientation relative to it.
 */
#include "game/shell/rotate_sun.h"

#include "engine/scene/loading/scene_fields.h"

namespace game {

void RotateSun::Load(SceneFields& fields) { fields.Read("theta", theta); }

void RotateSun::OnFrame() {
    const Quat turn = engine::AngleAxis(theta, engine::kRight);
    Object().SetPosition(turn * Object().Position());
    Object().SetRotation(turn * Object().Rotation());
}

}  // namespace game
