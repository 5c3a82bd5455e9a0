/*
 * Finds the main camera and builds its matrix from the object's pose and the fields read from the
 * scene. The vertical field of view depends on the window's shape, so it is worked out anew for
 * each aspect.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/loading/scene_fields.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kWidestFieldOfView = 110;  ///< Degrees, however narrow the view.

}  // namespace

Camera* Camera::Main(const World& world) {
    const SceneObject* found = world.Search([](const SceneObject& object) {
        const Camera* camera = object.tag == "MainCamera" ? object.Get<Camera>() : nullptr;
        return camera && camera->IsRunning();
    });
    return found ? found->Get<Camera>() : nullptr;
}

Mat4 Camera::ViewProjection(float aspect) const {
    // Points are first moved by the negated position and then turned by the inverse rotation.
    const Mat4 view = glm::translate(glm::mat4_cast(glm::inverse(Object().Rotation())), -Object().Position());
    return glm::perspective(VerticalFieldOfView(aspect), aspect, near, far) * view;
}

float Camera::VerticalFieldOfView(float aspect) const {
    const float framed = glm::radians(fieldOfView);
    // The negated test also catches NaN, and a zero aspect never reaches the division. A view
    // framed for aspect 2 at 60 degrees opens to about 98 on a square one; at aspect 0.5 it would
    // need 133 and stops at 110.
    if (!(aspect > 0) || aspect >= framedAspect) return framed;
    // The same width as the framed view, so that what stands at its sides stays in sight.
    return std::min(2 * std::atan(std::tan(framed / 2) * framedAspect / aspect),
                    glm::radians(kWidestFieldOfView));
}

void Camera::Load(SceneFields& fields) {
    fields.Read("fieldOfView", fieldOfView);
    fields.Read("framedAspect", framedAspect);
    fields.Read("near", near);
    fields.Read("far", far);
    if (fieldOfView <= 0 || fieldOfView >= 180) fields.Node().Fail("fieldOfView must be between 0 and 180");
    if (near <= 0 || far <= near) fields.Node().Fail("near must be between 0 and far");
    // Written as a negation so that NaN fails too.
    if (!(framedAspect >= 0)) fields.Node().Fail("framedAspect must be 0 or more");
}

}  // namespace engine
