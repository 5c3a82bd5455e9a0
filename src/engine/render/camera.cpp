#include "engine/render/camera.h"

#include "engine/scene/world.h"

namespace engine {

Camera* Camera::Main(const World& world) {
    const SceneObject* found = world.Search([](const SceneObject& object) {
        const Camera* camera = object.tag == "MainCamera" ? object.Get<Camera>() : nullptr;
        return camera && camera->IsRunning();
    });
    return found ? found->Get<Camera>() : nullptr;
}

}  // namespace engine
