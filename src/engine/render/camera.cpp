#include "engine/render/camera.h"

#include "engine/scene/loading/scene_fields.h"
#include "engine/scene/world.h"

namespace engine {

Camera* Camera::Main(const World& world) {
    const SceneObject* found = world.Search([](const SceneObject& object) {
        const Camera* camera = object.tag == "MainCamera" ? object.Get<Camera>() : nullptr;
        return camera && camera->IsRunning();
    });
    return found ? found->Get<Camera>() : nullptr;
}

Mat4 Camera::ViewProjection(float aspect) const {
    const Mat4 view = glm::translate(glm::mat4_cast(glm::inverse(Object().Rotation())), -Object().Position());
    return glm::perspective(glm::radians(fieldOfView), aspect, near, far) * view;
}

void Camera::Load(SceneFields& fields) {
    fields.Read("fieldOfView", fieldOfView);
    fields.Read("near", near);
    fields.Read("far", far);
    if (fieldOfView <= 0 || fieldOfView >= 180) fields.Node().Fail("fieldOfView must be between 0 and 180");
    if (near <= 0 || far <= near) fields.Node().Fail("near must be between 0 and far");
}

}  // namespace engine
