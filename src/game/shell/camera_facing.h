#pragma once

#include "engine/render/camera.h"
#include "game/prelude.h"

namespace game {

/// Turns its object about the vertical to face a camera, for as long as it is in view.
///
/// Fields: `referenceCamera`, by default the main one.
class CameraFacing final : public Component {
private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnBecameVisible() override { isRendering = true; }
    void OnBecameInvisible() override { isRendering = false; }
    void OnLateFrame() override;

    Ref<engine::Camera> referenceCamera;
    bool isRendering = false;
};

}  // namespace game
