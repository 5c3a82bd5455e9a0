#pragma once

#include "engine/render/camera.h"
#include "engine/render/stage.h"

namespace engine {

/// What every mesh shader knows of the viewpoint and the light: the block `Frame` of
/// shaders/common/frame.glsl, field for field, where each is described.
struct FrameUniforms {
    FrameUniforms(const Stage& stage, const Camera& camera, float aspect);

    /// The same view, seen in the mirror.
    FrameUniforms Reflected(const Mirror& mirror) const;

    Mat4 viewProjection;
    Vec4 eye;
    Vec4 viewRight;
    Vec4 viewUp;
    Vec4 towardsSun;
    Vec4 sunlight;
    Vec4 skyLight;
    Vec4 groundLight;
    Vec4 ground;
    Vec4 sky;
    Vec4 horizon;
    Vec4 sunHorizon;
    Vec4 softbox;
    Vec4 fog;
    Vec4 sunFog;
    Vec4 reflection{0, 1, 0, 0};
};

}  // namespace engine
