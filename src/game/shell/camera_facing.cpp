/*
 * Turns a visible object towards its camera each late frame. While the link is empty it looks up
 * the main camera instead, and turning waits for a later frame.
 */
#include "game/shell/camera_facing.h"

#include "engine/scene/loading/scene_fields.h"

namespace game {

void CameraFacing::Load(SceneFields& fields) { fields.Link("referenceCamera", referenceCamera); }

void CameraFacing::OnCreate() {
    if (!referenceCamera) referenceCamera = engine::Camera::Main(GetWorld());
}

void CameraFacing::OnLateFrame() {
    if (!referenceCamera) {
        referenceCamera = engine::Camera::Main(GetWorld());
    } else if (isRendering) {
        const Vec3 toCamera = referenceCamera->Object().Position() - Object().Position();
        // Dropping y keeps the object upright: an offset of (3, 5, 4) becomes the direction (3, 0,
        // 4).
        Object().SetRotation(engine::LookRotation({toCamera.x, 0, toCamera.z}));
    }
}

}  // namespace game
