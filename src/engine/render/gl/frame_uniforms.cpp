/*
 * Packs the camera's view and the stage's light into vectors of four for the shaders, with the
 * time, the fog's density and the like in spare fourth parts. Reflected derives a mirror's view
 * from a finished set.
 */
#include "engine/render/gl/frame_uniforms.h"

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Keeps the division below finite: a horizon height of 0 gives 1 / 0.01 = 100.
constexpr float kLowestHorizon = 0.01f;

Vec4 Pack(const Radiance& light, float extra = 0) { return {light.Linear(), extra}; }

Vec4 Pack(const Color& color, float extra = 0) { return {color.r, color.g, color.b, extra}; }

}  // namespace

FrameUniforms::FrameUniforms(const Stage& stage, const Camera& camera, float aspect)
    : viewProjection(camera.ViewProjection(aspect)),
      eye(camera.Object().Position(), camera.Time().now),
      viewRight(camera.Object().Rotation() * kRight, 0),
      viewUp(camera.Object().Rotation() * kUp, 0),
      towardsSun(stage.towardsSun, 0),
      sunlight(Pack(stage.sunlight)),
      skyLight(Pack(stage.atmosphere.skyLight)),
      groundLight(Pack(stage.atmosphere.groundLight)),
      ground(Pack(stage.atmosphere.ground)),
      sky(Pack(stage.atmosphere.sky)),
      horizon(Pack(stage.atmosphere.horizon, 1 / std::max(stage.atmosphere.horizonHeight, kLowestHorizon))),
      sunHorizon(Pack(stage.atmosphere.sunHorizon)),
      softbox(Pack(stage.atmosphere.softbox)),
      fog(Pack(stage.atmosphere.fog, stage.atmosphere.fogDensity)),
      sunFog(Pack(stage.atmosphere.sunFog)) {}

FrameUniforms FrameUniforms::Reflected(const Mirror& mirror) const {
    const float height = mirror.Object().Position().y;
    // Takes y to 2 * height - y: with the mirror at 1, a point at 3 lands at -1. It also reverses
    // the winding of triangles on the screen.
    const Mat4 flip = Transform{.position = {0, 2 * height, 0}, .scale = {1, -1, 1}}.Matrix();

    FrameUniforms seen = *this;
    seen.viewProjection = viewProjection * flip;
    seen.eye.y = 2 * height - eye.y;
    // The fourth part of these directions is 0, so the flip turns them but its shift does not
    // apply.
    seen.viewRight = flip * viewRight;
    seen.viewUp = flip * viewUp;
    seen.reflection = {height, mirror.strength, mirror.fade, 0};
    return seen;
}

}  // namespace engine
